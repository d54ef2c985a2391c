#include "app/UpgradeProgress.h"

#include <QApplication>
#include <QVBoxLayout>

UpgradeProgress::~UpgradeProgress() {
    if (window_)
        QApplication::restoreOverrideCursor();
}

ProgressCallback UpgradeProgress::Callback() {
    return [this](const std::string& text) { Show(text); };
}

void UpgradeProgress::Show(const std::string& text) {
    if (!window_) {
        window_ = std::make_unique<QWidget>(nullptr, Qt::Dialog);
        window_->setObjectName(QStringLiteral("upgradeProgress"));
        window_->setWindowTitle(QStringLiteral("Stratana"));
        label_ = new QLabel(window_.get());
        label_->setObjectName(QStringLiteral("upgradeProgressText"));
        // Wide enough for the longest step, so that the window keeps its size.
        label_->setMinimumWidth(
            label_->fontMetrics().horizontalAdvance(QStringLiteral("Update läuft. Bitte etwas "
                                                                   "Geduld...")) *
            3 / 2);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(24, 18, 24, 18);
        layout->addWidget(label_);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    label_->setText(QString::fromStdString(text));
    window_->show();
    // The upgrade keeps the program busy: let the window paint, but take no input.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
