#include "exchange/ui/ArchiveFileDialogs.h"

#include "exchange/ArchiveFiles.h"
#include "exchange/LevellingLevels.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kArchiveSuffix = QStringLiteral("stx");

// Qt's own file dialog, large enough for its columns and the path.
void SetArchiveFilters(QFileDialog& dialog, const char* archiveFilter) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const int charWidth = dialog.fontMetrics().averageCharWidth();
    dialog.resize(charWidth * 150, dialog.fontMetrics().lineSpacing() * 30);
    // The places on the left and the columns of the details view show their texts whole
    // (the widgets are found by the names Qt gives them).
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({charWidth * 18, charWidth * 100});
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int column = 1; column < details->header()->count(); ++column)
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    dialog.setDefaultSuffix(kArchiveSuffix);
    // "*" rather than "*.*": on this system a file name need not contain a dot.
    dialog.setNameFilters({QString::fromUtf8(archiveFilter), QStringLiteral("Alle Dateien (*)")});
}

} // namespace

CArchiveSaveDialog::CArchiveSaveDialog(const std::string& projectName, QWidget* parent)
    : QFileDialog(parent) {
    setObjectName(QStringLiteral("archiveSaveDialog"));
    setWindowTitle(QStringLiteral("Baumaßnahme exportieren"));
    SetArchiveFilters(*this, "Exportdatei (*.stx)");
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The export asks its own question before it replaces a file.
    setOption(QFileDialog::DontConfirmOverwrite);
    selectFile(QString::fromStdString(ArchiveFileName(projectName)));
}

CArchiveOpenDialog::CArchiveOpenDialog(QWidget* parent, Mode mode)
    : QFileDialog(parent), mode_(mode) {
    setAcceptMode(QFileDialog::AcceptOpen);
    if (mode == Mode::Levelling) {
        setObjectName(QStringLiteral("levellingOpenDialog"));
        setWindowTitle(QStringLiteral("Nivellement importieren"));
        SetArchiveFilters(*this, "Importdatei (*.d66)");
        setDefaultSuffix(QStringLiteral("d66"));
        setFileMode(QFileDialog::ExistingFiles);
        setLabelText(QFileDialog::Accept, QStringLiteral("Importieren"));
    } else {
        setObjectName(QStringLiteral("archiveOpenDialog"));
        setWindowTitle(QStringLiteral("Baumaßnahme importieren"));
        SetArchiveFilters(*this, "Importdatei (*.stx)");
        setFileMode(QFileDialog::ExistingFile);
    }

    auto* panel = new QWidget(this);
    auto* caption = new QLabel(QStringLiteral("Vorschau"), panel);
    preview_ = new QPlainTextEdit(panel);
    preview_->setObjectName(QStringLiteral("archivePreview"));
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Fixed pitch, so that the second address lines stand under the first.
    QFont fixed(QStringLiteral("Liberation Mono"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(font().pointSizeF());
    preview_->setFont(fixed);
    preview_->setMinimumWidth(preview_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(caption);
    column->addWidget(preview_);
    // Qt's own dialog lays itself out on a grid: the preview takes a column of its own.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    else
        layout()->addWidget(panel);
    // The file name field holds the selected file, whether it was clicked, typed or chosen
    // by selectFile(); the list's current item alone would miss the last two.
    if (auto* fileName = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(fileName, &QLineEdit::textChanged, this, [this](const QString& name) {
            ShowPreview(name.isEmpty() ? QString() : directory().absoluteFilePath(name));
        });
    else
        connect(this, &QFileDialog::currentChanged, this, &CArchiveOpenDialog::ShowPreview);
}

void CArchiveOpenDialog::ShowPreview(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        preview_->clear();
        return;
    }
    const std::string file = QFile::encodeName(path).toStdString();
    std::string text;
    if (mode_ == Mode::Levelling) {
        // The first lines are all the preview shows; a large file is read no further.
        QFile survey(path);
        if (survey.open(QIODevice::ReadOnly))
            text = LevellingFilePreviewText(survey.read(64 * 1024).toStdString());
    } else {
        text = ArchivePreviewTextOfFile(file);
    }
    preview_->setPlainText(
        QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
