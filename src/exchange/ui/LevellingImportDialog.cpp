/*
 * Builds and runs the modal dialog that sets up a levelling import for one lot. The top shows the
 * lot's scheme and station range next to the same values for the data read. Below it, each of the
 * eight levels has an editable import code and six counts, one per position column. "Daten
 * auswählen" first takes the codes, then reads the chosen files into list_ and shows their
 * statistics. "Importieren" closes the dialog only when every code is a whole number.
 * RunLevellingImport then hands the list, its codes and the file date to ImportLevelling.
 */
#include "exchange/ui/LevellingImportDialog.h"

#include "base/Prompter.h"
#include "base/ui/WaitCursor.h"
#include "exchange/LevellingImport.h"
#include "exchange/LevellingLevels.h"
#include "exchange/ui/ArchiveFileDialogs.h"
#include "exchange/ui/FileChooser.h"
#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace {

QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}

QLineEdit* ReadOnly(const QString& text = {}) {
    auto* field = new QLineEdit(text);
    field->setReadOnly(true);
    return field;
}

// A read-only field wide enough for any station text ("9999 + 999").
QLineEdit* StationField(const QString& text = {}) {
    // The width comes from the sample text in the field's current font, so it grows with the font
    // size.
    QLineEdit* field = ReadOnly(text);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("9999 + 9999")));
    return field;
}

class LevellingDialog : public QDialog {
public:
    LevellingDialog(Prompter& prompter, const CBauleistung& lot, const std::string& scheme,
                    QWidget* parent)
        : QDialog(parent), prompter_(prompter), lot_(lot), format_(StationFormatOf(lot)) {
        setObjectName(QStringLiteral("levellingDialog"));
        setWindowTitle(QStringLiteral("Liste der Ebenen"));
        // These codes fill the fields below; TakeCodes writes the edited values back into the same
        // array.
        list_.codes = DialogLevelCodes(lot, ProgramLevelCodes());
        auto* layout = new QVBoxLayout(this);
        // Never smaller than its contents: the two-line level label stays whole.
        layout->setSizeConstraint(QLayout::SetMinimumSize);

        auto* top = new QHBoxLayout;
        auto* lotBox = new QGroupBox(QStringLiteral("Bauleistung"));
        auto* lotGrid = new QGridLayout(lotBox);
        lotGrid->addWidget(new QLabel(QStringLiteral("Schema \"Lage zur Achse\" :")), 0, 0);
        lotGrid->addWidget(ReadOnly(ToQ(scheme)), 0, 1, 1, 3);
        lotGrid->addWidget(new QLabel(QStringLiteral("Stationierung [km]  Anfang:")), 1, 0);
        lotGrid->addWidget(StationField(ToQ(DialogStationText(lot.Station_Anfang, format_))), 1, 1);
        lotGrid->addWidget(new QLabel(QStringLiteral("Ende:")), 1, 2);
        lotGrid->addWidget(StationField(ToQ(DialogStationText(lot.Station_Ende, format_))), 1, 3);
        top->addWidget(lotBox);
        auto* dataBox = new QGroupBox(QStringLiteral("Ausgewählte Daten"));
        auto* dataGrid = new QGridLayout(dataBox);
        dataGrid->addWidget(new QLabel(QStringLiteral("Schema \"Lage zur Achse\" :")), 0, 0);
        dataScheme_ = ReadOnly();
        dataScheme_->setObjectName(QStringLiteral("dataScheme"));
        dataGrid->addWidget(dataScheme_, 0, 1, 1, 3);
        dataGrid->addWidget(new QLabel(QStringLiteral("Stationierung [km]  Anfang:")), 1, 0);
        dataStart_ = StationField();
        dataStart_->setObjectName(QStringLiteral("dataStart"));
        dataGrid->addWidget(dataStart_, 1, 1);
        dataGrid->addWidget(new QLabel(QStringLiteral("Ende:")), 1, 2);
        dataEnd_ = StationField();
        dataEnd_->setObjectName(QStringLiteral("dataEnd"));
        dataGrid->addWidget(dataEnd_, 1, 3);
        top->addWidget(dataBox);
        layout->addLayout(top);

        auto* hint = new QLabel(QStringLiteral(
            "Bitte prüfen sie die Liste der Ebenen für den Import der Schichten und selektieren "
            "sie alle Dateien für den Import im nächsten Dialog.\n\nDie Import Codes für die "
            "Ebenen bis zur Zielhöhe müssen in aufsteigender Reihenfolge sein."));
        hint->setWordWrap(true);
        layout->addWidget(hint);

        auto* levels = new QGridLayout;
        levels->addWidget(new QLabel(QStringLiteral("Import Code:")), 0, 1);
        levels->addWidget(new QLabel(QStringLiteral("Statistik:")), 0, 2, 1, 6, Qt::AlignCenter);
        levels->addWidget(new QLabel(QStringLiteral("Lage:")), 1, 0, Qt::AlignRight);
        // The six position cells sit in row 1, columns 2 to 7, above the six count columns of each
        // level row.
        for (int entry = 0; entry < 6; ++entry) {
            positions_[entry] = ReadOnly();
            positions_[entry]->setObjectName(QStringLiteral("position%1").arg(entry));
            levels->addWidget(positions_[entry], 1, 2 + entry);
        }
        for (int row = 0; row < 8; ++row) {
            // The rows show the levels in kLevelDialogOrder, but the widgets are stored by level
            // index. For example, if row 0 shows level 3, its field is codes_[3], named "code3",
            // so codes_[level] always matches list_.codes[level].
            const int level = kLevelDialogOrder[static_cast<size_t>(row)];
            auto* label = new QLabel(QString::fromUtf8(kLevelLabels[static_cast<size_t>(level)]));
            levels->addWidget(label, 2 + row, 0);
            auto* code = new QLineEdit(QString::number(list_.codes[static_cast<size_t>(level)]));
            code->setObjectName(QStringLiteral("code%1").arg(level));
            // The validator still lets through intermediate text such as an empty field or a lone
            // "-", so TakeCodes checks again.
            code->setValidator(new QIntValidator(code));
            // A disabled field is still read by TakeCodes, so its shown code is stored too.
            code->setEnabled(LevelEditable(lot, level));
            code->setMaximumWidth(80);
            codes_[static_cast<size_t>(level)] = code;
            levels->addWidget(code, 2 + row, 1);
            for (int entry = 0; entry < 6; ++entry) {
                auto* count = ReadOnly(QStringLiteral("0"));
                count->setObjectName(QStringLiteral("count%1_%2").arg(level).arg(entry));
                count->setMaximumWidth(70);
                count->setAlignment(Qt::AlignRight);
                counts_[static_cast<size_t>(level)][static_cast<size_t>(entry)] = count;
                levels->addWidget(count, 2 + row, 2 + entry);
            }
        }
        layout->addLayout(levels);
        layout->addWidget(new QLabel(QStringLiteral(
            "Prüfen sie nach de Auswählen der Dateien, das für alle Schichten der Baumassnahme "
            "Daten vorhanden sind.")));

        auto* buttons = new QDialogButtonBox;
        auto* choose =
            buttons->addButton(QStringLiteral("&Daten auswählen"), QDialogButtonBox::ActionRole);
        choose->setObjectName(QStringLiteral("chooseButton"));
        auto* import =
            buttons->addButton(QStringLiteral("&Importieren"), QDialogButtonBox::AcceptRole);
        import->setObjectName(QStringLiteral("importButton"));
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("cancelButton"));
        connect(choose, &QPushButton::clicked, this, &LevellingDialog::ChooseFiles);
        // Accepted goes through Import rather than accept, so invalid codes keep the dialog open.
        connect(buttons, &QDialogButtonBox::accepted, this, &LevellingDialog::Import);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }

    const d66Liste& List() const { return list_; }
    int32_t FileDate() const { return fileDate_; }

private:
    // The codes of the fields; false (message shown, focus on the field) for one that holds
    // no whole number.
    bool TakeCodes() {
        // Stops at the first bad field; the levels before it have already been written into
        // list_.codes.
        for (size_t level = 0; level < codes_.size(); ++level) {
            bool whole = false;
            // Trimming accepts " 12 "; an empty field gives whole == false.
            const int value = codes_[level]->text().trimmed().toInt(&whole);
            if (!whole) {
                prompter_.Show("Der Import Code muss eine ganze Zahl sein.", MessageIcon::Warning);
                codes_[level]->setFocus();
                codes_[level]->selectAll();
                return false;
            }
            list_.codes[level] = value;
        }
        return true;
    }

    void ChooseFiles() {
        // The codes are taken first because list_, codes included, is passed to
        // ReadLevellingFiles.
        if (!TakeCodes())
            return;
        CArchiveOpenDialog dialog(this, CArchiveOpenDialog::Mode::Levelling);
        const QStringList files = file_chooser::ChooseFiles(dialog);
        // With no files chosen, the previous statistics and file date stay as they were.
        if (files.isEmpty())
            return;
        WaitCursor wait;
        std::vector<std::string> paths;
        for (const QString& file : files)
            paths.push_back(file.toStdString());
        // Each read replaces the file date kept from any earlier read.
        fileDate_ = ReadLevellingFiles(paths, list_, prompter_);
        ShowStatistics();
    }

    void ShowStatistics() {
        // Without a scheme text for this position count, the field keeps its previous text.
        if (const auto scheme = SchemeTextForPositions(list_.positionCount))
            dataScheme_->setText(ToQ(*scheme));
        // The stored stations are divided by 1e6 to match the scale of the lot's own stations; for
        // example, 1500000 is shown as 1.5.
        dataStart_->setText(ToQ(DialogStationText(list_.smallestStation / 1e6, format_)));
        dataEnd_->setText(ToQ(DialogStationText(list_.largestStation / 1e6, format_)));
        for (size_t level = 0; level < counts_.size(); ++level)
            for (size_t entry = 0; entry < 6; ++entry)
                counts_[level][entry]->setText(QString::number(list_.cells[level][entry].count));
        // Positions from positionCount onward are blanked, so a later read with fewer positions
        // leaves no stale values.
        for (size_t entry = 0; entry < 6; ++entry)
            positions_[entry]->setText(static_cast<int>(entry) < list_.positionCount
                                           ? QString::number(list_.positions[entry].value)
                                           : QString());
    }

    void Import() {
        if (TakeCodes())
            accept();
    }

    Prompter& prompter_;
    const CBauleistung& lot_;
    StationFormat format_;
    d66Liste list_;
    int32_t fileDate_ = 0;
    std::array<QLineEdit*, 8> codes_{};
    std::array<std::array<QLineEdit*, 6>, 8> counts_{};
    std::array<QLineEdit*, 6> positions_{};
    QLineEdit* dataScheme_ = nullptr;
    QLineEdit* dataStart_ = nullptr;
    QLineEdit* dataEnd_ = nullptr;
};

} // namespace

bool RunLevellingImport(CDb& db, Prompter& prompter, int32_t lotId, QWidget* parent) {
    CBauleistung lot;
    // An unknown lot ends the import before any dialog is shown.
    if (!GetLot(db, lotId, lot))
        return false;
    LevellingDialog dialog(prompter, lot, LzaText(db, lot.LZA_ID), parent);
    // A cancel, or files that gave no points, ends without importing.
    if (dialog.exec() != QDialog::Accepted || dialog.List().points.empty())
        return false;
    WaitCursor wait;
    const auto result =
        ImportLevelling(db, lotId, dialog.List(), dialog.List().codes, dialog.FileDate());
    // True only for the Imported outcome; every other outcome counts as no import.
    return result.outcome == LevellingImportResult::Outcome::Imported;
}
