/*
 * Builds the about dialog: a label with the program version, one with the build date from the
 * compiler's __DATE__, and an OK button that accepts the dialog, stacked one below the other.
 */
#include "app/AboutBox.h"

#include "base/Printf.h"
#include "base/ProgramInfo.h"
#include "capture/ui/DialogSupport.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

CAboutBox::CAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("Info über Stratana"));
    auto* version =
        new QLabel(QString::fromStdString(Printf("Stratana Version %s", kProgramVersion)), this);
    version->setObjectName(QStringLiteral("versionText"));
    auto* date = new QLabel(
        QString::fromStdString(Printf("Versions-Datum:  %s", BuildDateText(__DATE__).c_str())),
        this);
    date->setObjectName(QStringLiteral("dateText"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The box is as wide as its title ("Info über Stratana") needs.
    buttons->setMinimumWidth(TitleBarWidth(*this) -
                             2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addWidget(date);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so the buttons' minimum width sets
    // its width and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
