/*
 * Edits one measurement sheet of the current lot. The header holds the station range, five
 * measuring-system and counter-pole combos and the device type; model_ serves a grid of values;
 * the footer holds the check, remarks, place, dates and calibration. Open loads a session, and
 * FillHeader writes the session's sheet into the controls and into the grid's own copy. TakeHeader
 * copies the controls back before SaveSheet stores session and grid together. filling_ marks
 * programmatic filling so that change signals do not set modified_.
 */
#include "capture/ui/SheetEditorView.h"

#include "base/ui/DateEdit.h"
#include "base/ui/WaitCursor.h"
#include "capture/ui/DialogSupport.h"
#include "capture/ui/SheetGridView.h"
#include "persistence/CDb.h"
#include "persistence/SheetAccess.h"
#include "reports/PrintSetup.h"
#include "reports/SheetDocument.h"
#include "reports/qt/ReportPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

SheetEditorView::SheetEditorView(CDb& db, Prompter& prompter, ReportPrinter& printer,
                                 std::function<bool()> saveDatabase, QWidget* parent)
    : QWidget(parent), db_(db), prompter_(prompter), printer_(printer),
      saveDatabase_(std::move(saveDatabase)), model_(this) {
    setObjectName(QStringLiteral("sheetEditor"));
    BuildLayout();
    // Grid edits made while filling_ is set are not counted as changes.
    connect(&model_, &SheetGridModel::edited, this, [this] {
        if (!filling_)
            SetModified();
    });
    connect(&model_, &SheetGridModel::unreadableValue, this,
            [this] { emit statusMessage(QString::fromUtf8(kUnreadableValueNotice)); });
}

void SheetEditorView::BuildLayout() {
    auto* layout = new QVBoxLayout(this);

    auto* header = new QGroupBox(QStringLiteral("Auswahl der Messsystematik und des Gegenpols"));
    auto* headerLayout = new QGridLayout(header);
    auto* stations = new QHBoxLayout;
    stations->addWidget(new QLabel(QStringLiteral("Station:")));
    stationStart_ = new QLineEdit;
    stationStart_->setObjectName(QStringLiteral("stationStart"));
    stationEnd_ = new QLineEdit;
    stationEnd_->setObjectName(QStringLiteral("stationEnd"));
    for (QLineEdit* edit : {stationStart_, stationEnd_}) {
        edit->setMaximumWidth(110);
        AcceptStationsOnly(*edit);
    }
    stations->addWidget(stationStart_);
    stations->addWidget(new QLabel(QStringLiteral("-")));
    stations->addWidget(stationEnd_);
    stations->addStretch();
    headerLayout->addLayout(stations, 0, 0, 1, 6);
    headerLayout->addWidget(new QLabel(QStringLiteral("Messsystematik:")), 1, 0);
    headerLayout->addWidget(new QLabel(QStringLiteral("Gegenpol:")), 2, 0);
    // Columns are 0-based here and 1-based in the sheet, so combo index `column` serves sheet
    // column column+1, named system1 to system5 and counterPole1 to counterPole5.
    for (int column = 0; column < 5; ++column) {
        systems_[column] = new QComboBox;
        systems_[column]->setObjectName(QStringLiteral("system%1").arg(column + 1));
        counterPoles_[column] = new QComboBox;
        counterPoles_[column]->setObjectName(QStringLiteral("counterPole%1").arg(column + 1));
        headerLayout->addWidget(systems_[column], 1, column + 1);
        headerLayout->addWidget(counterPoles_[column], 2, column + 1);
        connect(systems_[column], &QComboBox::activated, this,
                [this, column] { OnMeasuringSystemChosen(column + 1); });
        // activated is sent only when the user chooses an entry, so these handlers need no
        // filling_ guard. The textChanged and dateChanged handlers below also fire when FillHeader
        // sets values, so they do.
        connect(counterPoles_[column], &QComboBox::activated, this, [this] { SetModified(); });
    }
    headerLayout->addWidget(new QLabel(QStringLiteral("Gerätetyp, Gerätename, letze Kalibrierung")),
                            3, 0, 1, 2);
    device_ = new QComboBox;
    device_->setObjectName(QStringLiteral("deviceType"));
    headerLayout->addWidget(device_, 3, 2, 1, 4);
    connect(device_, &QComboBox::activated, this, [this] {
        SetModified();
        RefreshCalibration();
    });
    layout->addWidget(header);

    grid_ = new SheetGridView(model_, this);
    layout->addWidget(grid_, 1);
    hint_ = new QLabel;
    hint_->setObjectName(QStringLiteral("sheetHint"));
    layout->addWidget(hint_);

    auto* footer = new QGridLayout;
    functionCheck_ = new QCheckBox(QStringLiteral("Prüfergebnis der Funktionskontrolle bestanden"));
    functionCheck_->setObjectName(QStringLiteral("functionCheck"));
    footer->addWidget(functionCheck_, 0, 0, 1, 2);
    footer->addWidget(new QLabel(QStringLiteral("Interne Bemerkungen:")), 1, 0, Qt::AlignTop);
    remarks_ = new QPlainTextEdit;
    remarks_->setObjectName(QStringLiteral("remarks"));
    // Limits the remarks field to about three text lines plus 12 pixels.
    remarks_->setMaximumHeight(3 * fontMetrics().height() + 12);
    footer->addWidget(remarks_, 1, 1, 3, 1);
    footer->addWidget(new QLabel(QStringLiteral("Letzte Kalibrierung:")), 0, 2);
    // The stack shows either the read-only text from the device list or a date edit;
    // RefreshCalibration picks which. Its height is capped at the line edit's hint.
    calibration_ = new QStackedWidget;
    calibrationText_ = new QLineEdit;
    calibrationText_->setObjectName(QStringLiteral("calibrationText"));
    calibrationText_->setReadOnly(true);
    calibrationDate_ = MakeDateEdit("calibrationDate", this);
    calibration_->addWidget(calibrationText_);
    calibration_->addWidget(calibrationDate_);
    calibration_->setMaximumHeight(calibrationText_->sizeHint().height());
    footer->addWidget(calibration_, 0, 3);
    footer->addWidget(new QLabel(QStringLiteral("Ort:")), 1, 2);
    place_ = new QLineEdit;
    place_->setObjectName(QStringLiteral("place"));
    footer->addWidget(place_, 1, 3);
    footer->addWidget(new QLabel(QStringLiteral("Datum:")), 2, 2);
    date_ = MakeDateEdit("date", this);
    footer->addWidget(date_, 2, 3);
    auto* buttons = new QVBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"));
    ok_->setObjectName(QStringLiteral("okButton"));
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    footer->addLayout(buttons, 0, 4, 3, 1);
    footer->setColumnStretch(1, 2);
    footer->setColumnStretch(3, 1);
    layout->addLayout(footer);

    connect(ok_, &QPushButton::clicked, this, &SheetEditorView::Accept);
    connect(cancel_, &QPushButton::clicked, this, &SheetEditorView::Cancel);
    connect(stationStart_, &QLineEdit::editingFinished, this, [this] { LeaveStationField(true); });
    connect(stationEnd_, &QLineEdit::editingFinished, this, [this] { LeaveStationField(false); });
    connect(functionCheck_, &QCheckBox::toggled, this, [this] { SetModified(); });
    connect(remarks_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_)
            SetModified();
    });
    // textEdited fires only when the user types, not when FillHeader calls setText.
    connect(place_, &QLineEdit::textEdited, this, [this] { SetModified(); });
    for (QDateEdit* edit : {date_, calibrationDate_})
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (!filling_)
                SetModified();
        });
}

// Returns false and leaves the view unchanged when no lot is current or the session cannot be
// opened. On success, the grid is replaced and the header filled with filling_ set. The station
// preset follows the lot, the lateral preset starts on, modified_ is cleared, and the cursor goes
// to the first value cell of row 0.
bool SheetEditorView::Open(int32_t sheetId) {
    WaitCursor wait;
    if (db_.currentLot == -1)
        return false;
    if (OpenSheetSession(db_, db_.currentLot, sheetId, session_) != SheetOpenOutcome::Opened)
        return false;
    filling_ = true;
    model_.Reset(std::make_unique<SheetGrid>(FilledGrid(session_)));
    FillHeader();
    stationPreset_ = StationPresetAvailable(session_.lot.lot);
    lateralPreset_ = true;
    filling_ = false;
    modified_ = false;
    grid_->setCurrentIndex(model_.index(0, kGridFirstValue));
    grid_->setFocus();
    return true;
}

void SheetEditorView::FillHeader() {
    const CAufmassblatt& sheet = session_.sheet;
    const StationFormat format = StationFormatOf(session_.lot.lot);
    // Stations are clamped to session_.allowed for display and in the stored sheet, and the grid
    // gets the clamped copy. A start stored outside the range therefore counts as changed only if
    // the user later leaves the field with a different value.
    stationStart_->setText(
        ToQ(FormatStation(ClampStart(sheet.Station_Anfang, session_.allowed), format)));
    stationEnd_->setText(
        ToQ(FormatStation(ClampEnd(sheet.Station_Ende, session_.allowed), format)));
    session_.sheet.Station_Anfang = ClampStart(sheet.Station_Anfang, session_.allowed);
    session_.sheet.Station_Ende = ClampEnd(sheet.Station_Ende, session_.allowed);
    model_.Grid()->SetSheet(session_.sheet);

    std::vector<ListChoice> poles;
    for (const auto& pole : session_.counterPoles)
        poles.push_back({pole.Gegenpol_ID, pole.Gegenpol});
    // Columns the lot does not use keep their stored choices, but both of their combos are
    // disabled.
    for (int column = 1; column <= 5; ++column) {
        const bool enabled = InputColumnEnabled(session_.lot.lot, column);
        FillChoices(*counterPoles_[column - 1], poles, sheet.Gegenpol(column));
        counterPoles_[column - 1]->setEnabled(enabled);
        systems_[column - 1]->setEnabled(enabled);
    }
    // This must run after SetSheet, because the offers are read from the grid's sheet.
    RefreshMeasuringSystems();

    std::vector<ListChoice> devices;
    for (const auto& device : session_.deviceTypes)
        devices.push_back({device.Geraetetyp_ID, DeviceTypeText(device)});
    FillChoices(*device_, devices, sheet.GeraeteTyp_ID);
    functionCheck_->setChecked(sheet.PruefOK != 0);
    remarks_->setPlainText(MultiLineToQ(sheet.Bemerkungen));
    place_->setText(ToQ(sheet.Ort));
    // The shown dates are kept so TakeHeader can tell whether the user changed them.
    shownDate_ = DateOf(sheet.aufgestellt_am);
    shownCalibration_ = DateOf(sheet.LastKalDate);
    date_->setDate(shownDate_);
    calibrationDate_->setDate(shownCalibration_);
    RefreshCalibration();
    hint_->setText(ToQ(SheetHintText(session_.lot.lot)));
}

void SheetEditorView::RefreshMeasuringSystems() {
    const CAufmassblatt& sheet = model_.Grid()->Sheet();
    // Each column's offers depend on the whole sheet, so all five combos are refilled, and each
    // preselects its column's current mask.
    for (int column = 1; column <= 5; ++column) {
        std::vector<ListChoice> offers;
        for (const auto& system : MeasuringSystemOffers(session_.lot.lot, sheet, column))
            offers.push_back({system.mask, system.text});
        FillChoices(*systems_[column - 1], offers, sheet.MessType(column));
    }
}

void SheetEditorView::RefreshCalibration() {
    // If several device types share the key, the last one's text wins. With no match or no choice
    // the text is empty, and the date edit is shown so a calibration date can be typed.
    const int key = CurrentKey(*device_);
    std::string text;
    for (const auto& device : session_.deviceTypes)
        if (device.Geraetetyp_ID == key)
            text = device.Lastcalib;
    calibrationText_->setText(ToQ(text));
    calibration_->setCurrentWidget(text.empty() ? static_cast<QWidget*>(calibrationDate_)
                                                : calibrationText_);
}

void SheetEditorView::OnMeasuringSystemChosen(int column) {
    const int mask = CurrentKey(*systems_[column - 1]);
    // A negative key (nothing chosen) or the mask already in use changes nothing. Otherwise the
    // mask goes into both the grid and the session sheet, the offers are rebuilt and every cell is
    // refreshed.
    if (mask < 0 || mask == model_.Grid()->Sheet().MessType(column))
        return;
    model_.Grid()->SetMask(column, static_cast<uint8_t>(mask));
    session_.sheet.SetMessType(column, static_cast<uint8_t>(mask));
    SetModified();
    RefreshMeasuringSystems();
    model_.RefreshAll();
}

void SheetEditorView::LeaveStationField(bool start) {
    QLineEdit* field = start ? stationStart_ : stationEnd_;
    // The typed station is clamped, written back formatted for the lot, and counted as a change
    // only when it differs from the stored value. The grid then receives the updated sheet.
    const float typed = ParseStation(FromQ(field->text()));
    const float station =
        start ? ClampStart(typed, session_.allowed) : ClampEnd(typed, session_.allowed);
    float& stored = start ? session_.sheet.Station_Anfang : session_.sheet.Station_Ende;
    if (station != stored)
        SetModified();
    stored = station;
    field->setText(ToQ(FormatStation(station, StationFormatOf(session_.lot.lot))));
    model_.Grid()->SetSheet(session_.sheet);
    model_.RefreshAll();
}

void SheetEditorView::TakeHeader() {
    CAufmassblatt& sheet = session_.sheet;
    sheet.Ort = FromQ(place_->text());
    // Dates are written only when changed: a stored time of day would otherwise be lost, and
    // a calibration date of 0 means "the newest sheet's" when the sheet is added.
    if (date_->date() != shownDate_)
        sheet.aufgestellt_am = TimestampOf(date_->date());
    sheet.Bemerkungen = MultiLineFromQ(remarks_->toPlainText());
    sheet.PruefOK = functionCheck_->isChecked() ? 1 : 0;
    TakeChosenKey(CurrentKey(*device_), sheet.GeraeteTyp_ID);
    for (int column = 1; column <= 5; ++column) {
        // sheet.Gegenpol(column) is only read here; the switch writes the matching field, with
        // column 5 handled by default.
        int16_t pole = sheet.Gegenpol(column);
        TakeChosenKey(CurrentKey(*counterPoles_[column - 1]), pole);
        switch (column) {
        case 1:
            sheet.Gegenpol1 = pole;
            break;
        case 2:
            sheet.Gegenpol2 = pole;
            break;
        case 3:
            sheet.Gegenpol3 = pole;
            break;
        case 4:
            sheet.Gegenpol4 = pole;
            break;
        default:
            sheet.Gegenpol5 = pole;
            break;
        }
    }
    // The masks come from the grid's copy of the sheet.
    for (int column = 1; column <= 5; ++column)
        sheet.SetMessType(column, model_.Grid()->Sheet().MessType(column));
    // A calibration date is taken only when the device list gave no text (so the date page is in
    // use) and the date differs from the one shown.
    if (calibrationText_->text().isEmpty() && calibrationDate_->date() != shownCalibration_)
        sheet.LastKalDate = TimestampOf(calibrationDate_->date());
}

bool SheetEditorView::SaveSheet() {
    WaitCursor wait;
    // Any open cell edit is committed first so the value being typed is saved too. If saving
    // fails, modified_ stays set and nothing is announced.
    grid_->CommitEdit();
    TakeHeader();
    if (!SaveSheetSession(db_, session_, *model_.Grid()))
        return false;
    modified_ = false;
    model_.UndoStack()->setClean();
    emit statusMessage(QStringLiteral("Aufmaßblatt %1 gespeichert").arg(session_.sheet.LfdNr));
    return true;
}

void SheetEditorView::Accept() {
    if (SaveSheet())
        emit left();
}

void SheetEditorView::Cancel() {
    // Asks only when there are unsaved changes; any answer but OK keeps the editor open.
    if (modified_ && prompter_.Show(kLeaveUnsavedQuestion, MessageIcon::Warning,
                                    MessageButtons::OkCancel) != MessageAnswer::Ok)
        return;
    emit left();
}

bool SheetEditorView::SaveForClose() {
    if (!SaveSheet())
        return false;
    emit left();
    return true;
}

bool SheetEditorView::SaveAll() {
    // Fails when the sheet cannot be saved or no saver was supplied. The saver runs only after the
    // sheet is saved.
    return SaveSheet() && saveDatabase_ && saveDatabase_();
}

void SheetEditorView::PrintSavedSheet(bool preview) {
    // The sheet is saved before the document adds it by its id. A failed save or add prints
    // nothing.
    if (!SaveSheet())
        return;
    const PrintSetup setup = ProgramPrintSetup(db_.defaults.row);
    SheetDocument document(db_, setup);
    if (!document.AddSheet(session_.sheet.Aufmassblatt_ID))
        return;
    if (preview)
        printer_.Preview(document, this);
    else
        printer_.Print(document, this);
}

void SheetEditorView::SetStationPreset(bool on) {
    // The station preset can only be turned on where the lot allows it.
    stationPreset_ = on && StationPresetAvailable(session_.lot.lot);
    RefillHeader();
}

void SheetEditorView::SetLateralPreset(bool on) {
    lateralPreset_ = on;
    RefillHeader();
}

void SheetEditorView::RefillHeader() {
    // Taking the header first keeps pending edits in the controls, which FillHeader would
    // otherwise overwrite. filling_ keeps the refill from counting as a change.
    TakeHeader();
    filling_ = true;
    FillHeader();
    filling_ = false;
}
