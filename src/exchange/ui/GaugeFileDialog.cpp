/*
 * Adds a preview area to a non-native open dialog for one existing file: a preview button, a place
 * combo box and a read-only monospace text area below the standard grid. Preview reads the
 * selected file up to a size limit, parses its readings into readings_ and fills the combo box
 * with their place entries. Choosing an entry marks that place in readings_ and shows the
 * selection text. Choice hands back the readings only if the preview was made for the path that is
 * finally selected. ChooseGaugeFile runs the dialog modally.
 */
#include "exchange/ui/GaugeFileDialog.h"

#include "base/DurableFiles.h"
#include "base/Files.h"
#include "exchange/GaugePlaces.h"
#include "exchange/InputFiles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The text area shows CR LF line ends as single line breaks.
QString AreaText(const std::string& text) {
    // Only CR LF pairs are replaced, so "a\r\nb" becomes "a\nb"; a lone CR or LF stays as it is.
    return QString::fromStdString(text).replace("\r\n", "\n");
}

} // namespace

GaugeFileDialog::GaugeFileDialog(QWidget* parent)
    : QFileDialog(parent, "MIT Daten importieren"), previewButton_(new QPushButton("Vorschau")),
      places_(new QComboBox), text_(new QPlainTextEdit) {
    // The extension area needs the dialog's own widgets, not the desktop's.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setDefaultSuffix("mit");
    setNameFilters({"Messwerte (*.mit)", "Alle Dateien (*.*)"});
    setLabelText(QFileDialog::Accept, "Importieren");

    previewButton_->setObjectName("previewButton");
    places_->setObjectName("placeCombo");
    // Stays disabled until a preview has parsed a gauge file, so no place can be chosen without
    // readings.
    places_->setEnabled(false);
    places_->setMinimumContentsLength(16);
    text_->setObjectName("previewText");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setMinimumHeight(120);
    QFont fixed("Courier New");
    // The style hint picks another fixed-width face when Courier New is not installed, so columns
    // in the file still line up.
    fixed.setStyleHint(QFont::Monospace);
    text_->setFont(fixed);

    auto* extension = new QWidget(this);
    auto* row = new QHBoxLayout;
    row->addWidget(previewButton_);
    row->addWidget(new QLabel("Ort:"));
    row->addWidget(places_);
    row->addStretch();
    auto* column = new QVBoxLayout(extension);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(text_);
    // The extension takes a new row under the dialog's own grid and spans all its columns; with
    // any other layout it is never added.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(extension, grid->rowCount(), 0, 1, grid->columnCount());

    resize(760, 560);
    connect(previewButton_, &QPushButton::clicked, this, &GaugeFileDialog::Preview);
    connect(places_, &QComboBox::currentIndexChanged, this, &GaugeFileDialog::ChoosePlace);
}

QString GaugeFileDialog::SelectedPath() const {
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void GaugeFileDialog::Preview() {
    const QString path = SelectedPath();
    std::string bytes;
    // A file above the limit previews as a file of the wrong kind.
    if (path.isEmpty() ||
        ReadFileBounded(path.toStdString(), kDeviceFileSizeLimit, bytes) != BoundedRead::Ok)
        bytes.clear();
    // Clearing and refilling the box would fire currentIndexChanged and run ChoosePlace on stale
    // readings. The blocker lasts to the end of Preview, which is why the first place is selected
    // by hand below.
    const QSignalBlocker blocker(places_);
    places_->clear();
    // Reset before the format check, so a failed preview leaves nothing for Choice to pick up.
    readings_.clear();
    previewPath_.clear();
    if (!IsGaugeFile(bytes)) {
        places_->setEnabled(false);
        text_->setPlainText(AreaText(kGaugeWrongFormatPreview));
        return;
    }
    readings_ = ReadGaugeReadings(bytes);
    previewPath_ = path;
    text_->setPlainText(AreaText(GaugeFilePreviewText(bytes)));
    for (const auto& entry : GaugePlaceEntries(readings_))
        places_->addItem(QString::fromStdString(entry));
    // Every reading is imported until a place is chosen: the box says so.
    SelectGaugePlace(readings_, 0);
    places_->setCurrentIndex(0);
    places_->setEnabled(true);
}

void GaugeFileDialog::ChoosePlace(int entry) {
    // The box reports -1 when it is empty; it must not be cast to size_t.
    if (entry < 0)
        return;
    SelectGaugePlace(readings_, static_cast<size_t>(entry));
    text_->setPlainText(AreaText(GaugeSelectionText(readings_)));
}

GaugeFileChoice GaugeFileDialog::Choice() const {
    GaugeFileChoice choice;
    choice.path = SelectedPath();
    // A preview of another file than the one finally chosen does not count.
    if (!previewPath_.isEmpty() && previewPath_ == choice.path) {
        choice.previewed = true;
        choice.readings = readings_;
    }
    return choice;
}

std::optional<GaugeFileChoice> ChooseGaugeFile(QWidget* parent) {
    GaugeFileDialog dialog(parent);
    // A cancel gives nullopt; an accepted dialog gives its Choice.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}
