/*
 * Edits one lot and its objects in memory and writes them only through CheckAndSave. The
 * constructor loads the lot, or makes a new one for the project, along with the project name,
 * asphalt editions and lateral schemes. ShowLot then fills the widgets, and Connect wires the
 * handlers only afterwards, so the first fill runs none of them. Adding, changing or deleting an
 * object acts on objects_ and then refreshes the list and the scheme offer. Choosing an edition
 * refills the layers, base edition and regional rule. OK, preview and gauge import all save
 * through CheckAndSave, which reloads the objects after each write.
 */
#include "capture/ui/LotDialog.h"

#include "base/Files.h"
#include "base/ui/StatusMessage.h"
#include "capture/LotStore.h"
#include "capture/ObjectRules.h"
#include "capture/ui/DialogSupport.h"
#include "capture/ui/FurtherSettingsDialog.h"
#include "capture/ui/ObjectDialog.h"
#include "exchange/GaugeImport.h"
#include "exchange/InputFiles.h"
#include "persistence/CDb.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

LotDialog::LotDialog(CDb& db, Prompter& prompter, int32_t projectId, int32_t lotId,
                     const QString& title, QWidget* parent)
    : QDialog(parent), db_(db), prompter_(prompter), isNew_(lotId < 0), w_(BuildLotDialog(this)),
      chooseGaugeFile_(ChooseGaugeFile) {
    setWindowTitle(title);
    // A lot key that cannot be read is handled like a new lot in projectId.
    if (!isNew_ && !GetLot(db_, lotId, lot_))
        isNew_ = true;
    CBaumassnahme project;
    // A stored lot takes its project from its own Baumassnahme_ID, and the projectId argument is
    // not used.
    GetProject(db_, isNew_ ? projectId : lot_.Baumassnahme_ID, project);
    if (isNew_) {
        // The key is set before NewLot whether or not GetProject filled project.
        project.Baumassnahme_ID = projectId;
        lot_ = NewLot(db_, project);
    } else {
        // Only a stored lot reads its objects; a new lot starts with none.
        objects_ = ListObjects(db_, lot_.Bauleistung_ID);
        SortObjects(objects_);
    }
    w_.projectName->setText(ToQ(project.Name));
    // Both lists must be loaded before ShowLot, because Rules25 and AsphaltEditionChoices read
    // editions_ and FillSchemes reads schemes_.
    editions_ = AsphaltEditions(db_);
    schemes_ = LateralSchemes(db_);
    ShowLot();
    Connect();
}

void LotDialog::ShowLot() {
    const LotEntries entries = LotEntriesOf(lot_, isNew_);
    // Set before ShowObjects, which formats the stations through Format().
    profileNumbers_ = entries.profileNumbers;
    w_.name->setText(ToQ(entries.name));
    FillSchemes(entries.schemeId);
    SelectKey(*w_.arrangement, entries.arrangement);
    w_.start->setText(ToQ(entries.start));
    w_.end->setText(ToQ(entries.end));
    w_.step->setText(ToQ(entries.step));
    // The shown texts become the fallback that LeaveStation restores when an entry is refused.
    startBefore_ = w_.start->text();
    endBefore_ = w_.end->text();
    (entries.profileNumbers ? w_.profiles : w_.kilometres)->setChecked(true);
    (entries.plusNotation ? w_.plus : w_.decimal)->setChecked(true);
    (entries.descending ? w_.descending : w_.ascending)->setChecked(true);

    // The edition is filled first because FillLayers and FillRegional call Rules25, which reads
    // the chosen edition from this drop-down.
    FillChoices(*w_.asphalt, AsphaltEditionChoices(editions_), entries.asphaltId);
    // A new lot follows its edition from the start; a stored lot shows what it has.
    FillChoices(*w_.base, BaseEditionChoices(db_),
                isNew_ ? BaseEditionFor(editions_, entries.asphaltId) : entries.baseId);
    FillChoices(*w_.tpd, TestRegulationChoices(db_), entries.tpdId);
    FillLayers(entries.layerKeys);
    FillRegional(entries.regionalRule);
    // Runs after FillLayers and FillRegional because it adds to the lists they built.
    KeepStoredChoices(entries);
    for (size_t i = 0; i < w_.thicknesses.size(); ++i)
        w_.thicknesses[i]->setText(ToQ(entries.thicknesses[i]));
    w_.textureUsed->setChecked(entries.textureDepthUsed);
    w_.texture->setText(ToQ(entries.textureDepth));
    // Enabled only with the box ticked; the toggled connection keeps this in step afterwards.
    w_.texture->setEnabled(entries.textureDepthUsed);
    w_.remarks->setPlainText(MultiLineToQ(entries.remarks));
    ShowObjects();
    UpdateStationControls();
}

void LotDialog::Connect() {
    // editingFinished fires on Return or when focus leaves; LeaveStation either normalises the
    // text or restores the last accepted one.
    connect(w_.start, &QLineEdit::editingFinished, this,
            [this] { LeaveStation(w_.start, startBefore_); });
    connect(w_.end, &QLineEdit::editingFinished, this,
            [this] { LeaveStation(w_.end, endBefore_); });
    // The step is only rewritten through StepLeaveText, and no entry is refused.
    connect(w_.step, &QLineEdit::editingFinished, this,
            [this] { w_.step->setText(ToQ(StepLeaveText(FromQ(w_.step->text())))); });
    for (QLineEdit* thickness : w_.thicknesses)
        connect(thickness, &QLineEdit::editingFinished, this, [thickness] {
            thickness->setText(ToQ(ThicknessLeaveText(FromQ(thickness->text()))));
        });
    connect(w_.texture, &QLineEdit::editingFinished, this,
            [this] { w_.texture->setText(ToQ(TextureDepthLeaveText(FromQ(w_.texture->text())))); });
    connect(w_.textureUsed, &QCheckBox::toggled, w_.texture, &QLineEdit::setEnabled);
    connect(w_.stationValues, &QButtonGroup::idClicked, this, &LotDialog::StationValuesClicked);
    // plus's toggled signal fires both when plus is chosen and when it is left.
    connect(w_.plus, &QRadioButton::toggled, this, &LotDialog::NotationChanged);
    // Runs on each new choice of an edition; a refill through FillChoices emits nothing.
    connect(w_.asphalt, &QComboBox::currentIndexChanged, this, &LotDialog::AsphaltChosen);
    connect(w_.newObject, &QPushButton::clicked, this, &LotDialog::NewObject);
    connect(w_.changeObject, &QPushButton::clicked, this, &LotDialog::ChangeObject);
    connect(w_.objects, &QTreeWidget::itemDoubleClicked, this, &LotDialog::ChangeObject);
    connect(w_.deleteObject, &QPushButton::clicked, this, &LotDialog::DeleteObject);
    connect(w_.furtherSettings, &QPushButton::clicked, this, &LotDialog::OpenFurtherSettings);
    connect(w_.preview, &QPushButton::clicked, this, &LotDialog::RequestPreview);
    connect(w_.gaugeImport, &QPushButton::clicked, this, &LotDialog::ImportGauge);
}

LotEntries LotDialog::ReadEntries() const {
    LotEntries entries;
    entries.name = FromQ(w_.name->text());
    entries.schemeId = CurrentKey(*w_.scheme);
    // An arrangement without a choice is taken as 0 rather than -1, and so is the regional rule
    // below.
    entries.arrangement = std::max(CurrentKey(*w_.arrangement), 0);
    entries.start = FromQ(w_.start->text());
    entries.end = FromQ(w_.end->text());
    entries.step = FromQ(w_.step->text());
    // Taken from profileNumbers_, which changes only after StationValuesClicked had the switch
    // confirmed, not from the radio buttons.
    entries.profileNumbers = profileNumbers_;
    entries.plusNotation = w_.plus->isChecked();
    entries.descending = w_.descending->isChecked();
    // Layer drop-downs and thickness fields share one index per layer slot.
    for (size_t i = 0; i < w_.layers.size(); ++i) {
        entries.layerKeys[i] = CurrentKey(*w_.layers[i]);
        entries.thicknesses[i] = FromQ(w_.thicknesses[i]->text());
    }
    entries.textureDepthUsed = w_.textureUsed->isChecked();
    entries.textureDepth = FromQ(w_.texture->text());
    entries.regionalRule = std::max(CurrentKey(*w_.regional), 0);
    entries.asphaltId = CurrentKey(*w_.asphalt);
    entries.baseId = CurrentKey(*w_.base);
    entries.tpdId = CurrentKey(*w_.tpd);
    entries.remarks = MultiLineFromQ(w_.remarks->toPlainText());
    return entries;
}

StationFormat LotDialog::Format() const {
    return {profileNumbers_, w_.plus->isChecked()};
}

bool LotDialog::Rules25() const {
    // False when no edition is chosen or its key is not in editions_.
    const ZTVA_Data* edition = FindAsphaltEdition(editions_, CurrentKey(*w_.asphalt));
    return edition && UsesRules25(*edition);
}

void LotDialog::FillLayers(const std::array<int, kLayerSlotCount>& keys) {
    // The offer depends on the chosen edition and on the lot's stored BlOld and Binderschicht_ID.
    const LayerOfferRules rules{Rules25(), lot_.BlOld != 0, lot_.Binderschicht_ID};
    for (const LayerSlot slot : kLayerSlots) {
        const auto index = static_cast<size_t>(SlotIndex(slot));
        std::vector<ListChoice> choices;
        for (const auto& type : OfferedLayerTypes(slot, rules))
            choices.push_back({type.key, type.name});
        QComboBox& combo = *w_.layers[index];
        // When no entry carries key 0 either, the drop-down stays without a choice and ReadEntries
        // reads -1.
        FillChoices(combo, choices, keys[index]);
        // A type that is no longer offered leaves the layer empty.
        if (combo.currentIndex() < 0)
            SelectKey(combo, 0);
    }
}

// A stored lot may hold a layer type or regional rule that its edition no longer offers (after
// an upgrade or an archive import). It stays in its drop-down, so that OK without a change
// does not drop it; choosing another edition applies the offer again.
void LotDialog::KeepStoredChoices(const LotEntries& entries) {
    // A new lot has no stored values to keep.
    if (isNew_)
        return;
    for (const LayerSlot slot : kLayerSlots) {
        const auto index = static_cast<size_t>(SlotIndex(slot));
        const int key = entries.layerKeys[index];
        QComboBox& combo = *w_.layers[index];
        // Key 0 means no layer and is never added.
        if (key != 0 && combo.findData(key) < 0) {
            combo.addItem(ToQ(LayerTypeName(slot, key)), key);
            SelectKey(combo, key);
        }
    }
    // Unlike the layers, every regional value is checked here, 0 included.
    if (w_.regional->findData(entries.regionalRule) < 0) {
        w_.regional->addItem(ToQ(RegionalRuleText(entries.regionalRule)), entries.regionalRule);
        SelectKey(*w_.regional, entries.regionalRule);
    }
}

void LotDialog::FillRegional(int keep) {
    std::vector<ListChoice> choices;
    for (const auto& rule : OfferedRegionalRules(Rules25()))
        choices.push_back({rule.value, rule.text});
    // The previous rule stays chosen when the new offer contains it; otherwise the rule falls back
    // to 0.
    FillChoices(*w_.regional, choices, keep);
    if (w_.regional->currentIndex() < 0)
        SelectKey(*w_.regional, 0);
}

void LotDialog::FillSchemes(int key) {
    // A new lot skips the sheet count and counts as having no sheets.
    const bool hasSheets = !isNew_ && SheetCount() > 0;
    std::vector<ListChoice> choices;
    for (const auto& scheme : OfferedSchemes(schemes_, key, hasSheets, objects_))
        choices.push_back({scheme.LZA_ID, scheme.LZA});
    // A key missing from the offer leaves no choice, and CurrentKey then gives -1.
    FillChoices(*w_.scheme, choices, key);
}

void LotDialog::ShowObjects() {
    // The list is rebuilt whole, so row i always matches objects_[i], which ChangeObject and
    // DeleteObject rely on.
    w_.objects->clear();
    const StationFormat format = Format();
    for (const auto& object : objects_) {
        w_.objects->addTopLevelItem(new QTreeWidgetItem(
            QStringList{ToQ(object.Name), ToQ(FormatStation(object.Station_Anfang, format)),
                        ToQ(FormatStation(object.Station_Ende, format)),
                        object.Messwerte_erfassen ? "ja" : "nein", ToQ(object.LZA)}));
    }
}

std::string LotDialog::SchemeText() const {
    // Empty when no scheme is chosen or the key is not in schemes_.
    const int key = CurrentKey(*w_.scheme);
    for (const auto& scheme : schemes_)
        if (scheme.LZA_ID == key)
            return scheme.LZA;
    return {};
}

int LotDialog::SheetCount() {
    // Asked from the database on each call, for the lot's stored key.
    return CountSheets(db_, lot_.Bauleistung_ID);
}

void LotDialog::AsphaltChosen() {
    // The current choices are passed so that each one stays where the new offer still has it.
    std::array<int, kLayerSlotCount> keys{};
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = CurrentKey(*w_.layers[i]);
    FillLayers(keys);
    // The base edition follows the new asphalt edition and replaces any base the user chose.
    SelectKey(*w_.base, BaseEditionFor(editions_, CurrentKey(*w_.asphalt)));
    FillRegional(CurrentKey(*w_.regional));
}

void LotDialog::LeaveStation(QLineEdit* field, QString& before) {
    // A refused entry brings back the last accepted text with a warning; an accepted entry is
    // normalised and becomes the new fallback.
    const StationLeave leave = LotStationLeave(FromQ(field->text()), Format());
    if (!leave.accepted) {
        field->setText(before);
        prompter_.Show(kStationLimitMessage, MessageIcon::Warning);
        return;
    }
    field->setText(ToQ(leave.text));
    // before is read back from the field, so it holds exactly the text shown.
    before = field->text();
}

void LotDialog::StationValuesClicked(int id) {
    // Button id 1 stands for profile numbers, and any other id for kilometres.
    const bool wanted = id == 1;
    if (wanted == profileNumbers_)
        return;
    // A new lot passes 0 sheets without asking the database. On refusal, the radio matching
    // profileNumbers_ is ticked again.
    if (AskStationFormatSwitch(isNew_ ? 0 : SheetCount(), prompter_) != FormatSwitch::Accepted) {
        (profileNumbers_ ? w_.profiles : w_.kilometres)->setChecked(true);
        return;
    }
    profileNumbers_ = wanted;
    // The LotEntries passed here is dropped after the call; the dialog's station fields are
    // emptied directly below.
    LotEntries cleared;
    ClearStations(cleared, objects_);
    for (QLineEdit* field : {w_.start, w_.end, w_.step})
        field->clear();
    // Cleared fallbacks mean a refused first entry restores an empty field.
    startBefore_.clear();
    endBefore_.clear();
    UpdateStationControls();
    ShowObjects();
}

void LotDialog::NotationChanged() {
    // Both fields are shown again in the new notation; a text LotStationLeave refuses stays as it
    // was, with no warning.
    for (auto [field, before] :
         {std::pair{w_.start, &startBefore_}, std::pair{w_.end, &endBefore_}}) {
        const StationLeave shown = LotStationLeave(FromQ(field->text()), Format());
        if (shown.accepted) {
            field->setText(ToQ(shown.text));
            *before = field->text();
        }
    }
    ShowObjects();
}

void LotDialog::UpdateStationControls() {
    // With profile numbers, the step cannot be edited and the notation cannot be chosen.
    w_.step->setReadOnly(profileNumbers_);
    w_.plus->setEnabled(!profileNumbers_);
    w_.decimal->setEnabled(!profileNumbers_);
}

void LotDialog::NewObject() {
    // The current entries are checked before the object dialog opens; a refusal warns and moves
    // focus to the field named.
    if (const auto refused = CheckNewObjectAllowed(ReadEntries())) {
        prompter_.Show(refused->message, MessageIcon::Warning);
        Focus(refused->focus);
        return;
    }
    ObjectDialog dialog(prompter_, CBLObjekt{}, true, SchemeText(), Format(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    objects_.push_back(dialog.Object());
    SortObjects(objects_);
    ShowObjects();
    // The schemes are offered again because OfferedSchemes takes objects_; the current choice
    // stays when it is still offered.
    FillSchemes(CurrentKey(*w_.scheme));
}

void LotDialog::ChangeObject() {
    const int index = w_.objects->indexOfTopLevelItem(w_.objects->currentItem());
    // With no current item the index is -1, and nothing happens.
    if (index < 0 || index >= static_cast<int>(objects_.size()))
        return;
    auto& object = objects_[static_cast<size_t>(index)];
    ObjectDialog dialog(prompter_, object, false, SchemeText(), Format(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    object = dialog.Object();
    SortObjects(objects_);
    ShowObjects();
    FillSchemes(CurrentKey(*w_.scheme));
}

void LotDialog::DeleteObject() {
    const int index = w_.objects->indexOfTopLevelItem(w_.objects->currentItem());
    if (index < 0 || index >= static_cast<int>(objects_.size()))
        return;
    // Only Yes deletes; No and Cancel both keep the object.
    if (prompter_.Show("Soll das Objekt wirklich gelöscht werden?", MessageIcon::Question,
                       MessageButtons::YesNoCancel) != MessageAnswer::Yes)
        return;
    // Removed from memory only; the database changes with the next CheckAndSave.
    objects_.erase(objects_.begin() + index);
    SortObjects(objects_);
    ShowObjects();
    FillSchemes(CurrentKey(*w_.scheme));
}

void LotDialog::OpenFurtherSettings() {
    // The type names shown are the current drop-down texts, which may not be saved yet.
    std::array<QString, 5> typeNames;
    for (size_t i = 0; i < typeNames.size(); ++i)
        typeNames[i] = w_.layers[i]->currentText();
    // The dialog works on a copy; its changes reach lot_ only on OK, and the database only with
    // the next save.
    FurtherSettingsDialog dialog(db_, lot_, typeNames, this);
    if (dialog.exec() == QDialog::Accepted)
        lot_ = dialog.Lot();
}

void LotDialog::RequestPreview() {
    // A refused check or a failed write keeps the dialog open.
    if (!CheckAndSave())
        return;
    // Set before closing, so a caller reading PreviewRequested after exec sees it.
    previewRequested_ = true;
    QDialog::accept();
}

void LotDialog::accept() {
    if (CheckAndSave())
        QDialog::accept();
}

void LotDialog::ImportGauge() {
    // The lot is saved first, so the import works on the lot as stored under lot_.Bauleistung_ID;
    // it stays saved even if the dialog is then cancelled.
    if (!CheckAndSave())
        return;
    const auto choice = chooseGaugeFile_(this);
    if (!choice)
        return;
    std::string bytes;
    if (!ReadInputFile(FromQ(choice->path), kDeviceFileSizeLimit, bytes, prompter_))
        return;
    if (!IsGaugeFile(bytes)) {
        prompter_.Show(kGaugeWrongFormatMessage, MessageIcon::Warning);
        return;
    }
    // Readings already read for the chooser's preview are reused; otherwise they are read from the
    // bytes.
    auto readings = choice->previewed ? choice->readings : ReadGaugeReadings(bytes);
    // Every setOverrideCursor needs its own restoreOverrideCursor, which follows the import call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GaugeImportResult result =
        ImportGaugeReadings(db_, lot_.Bauleistung_ID, std::move(readings));
    QApplication::restoreOverrideCursor();
    // The summary appears only on success, but a stationing message is shown either way.
    if (result.ok)
        ShowStatusMessage(this, ToQ(GaugeImportSummary(result)));
    if (!result.stationingMessage.empty())
        prompter_.Show(result.stationingMessage, MessageIcon::Information);
    // The import may have widened the lot's stationing.
    CBauleistung stored;
    // Only after a successful import is the lot read again; then the station fields and their
    // fallbacks take the stored values.
    if (result.ok && GetLot(db_, lot_.Bauleistung_ID, stored)) {
        lot_ = stored;
        w_.start->setText(ToQ(FormatStation(lot_.Station_Anfang, Format())));
        w_.end->setText(ToQ(FormatStation(lot_.Station_Ende, Format())));
        startBefore_ = w_.start->text();
        endBefore_ = w_.end->text();
    }
}

bool LotDialog::CheckAndSave() {
    // Not const, because CheckLot may change the entries.
    LotEntries entries = ReadEntries();
    const LotCheckContext context = LoadLotCheckContext(db_, lot_, isNew_, objects_);
    // The checks work on a copy, so lot_ changes only after a successful write.
    CBauleistung taken = lot_;
    const auto refused = CheckLot(entries, context, taken);
    // Start and end may have been swapped.
    w_.start->setText(ToQ(entries.start));
    w_.end->setText(ToQ(entries.end));
    startBefore_ = w_.start->text();
    endBefore_ = w_.end->text();
    if (refused) {
        prompter_.Show(refused->message, MessageIcon::Warning);
        Focus(refused->focus);
        return false;
    }
    // A failed write returns false without a message here.
    if (!SaveLot(db_, taken, isNew_, objects_))
        return false;
    lot_ = taken;
    // From here on, later checks and saves treat the lot as stored.
    isNew_ = false;
    saved_ = true;
    // Read again from the database, so the list shows what was written.
    objects_ = ListObjects(db_, lot_.Bauleistung_ID);
    SortObjects(objects_);
    ShowObjects();
    return true;
}

void LotDialog::Focus(LotField field) {
    QWidget* target = nullptr;
    switch (field) {
    case LotField::Name:
        target = w_.name;
        break;
    case LotField::Scheme:
        target = w_.scheme;
        break;
    case LotField::Start:
        target = w_.start;
        break;
    case LotField::End:
        target = w_.end;
        break;
    case LotField::Step:
        target = w_.step;
        break;
    case LotField::Regulations:
        target = w_.asphalt;
        break;
    case LotField::Objects:
        target = w_.objects;
        break;
    case LotField::Layers:
        target = w_.layers[0];
        break;
    // Every other field is a thickness: ThicknessDS maps to w_.thicknesses[0], and each later
    // enumerator to the next index.
    default:
        target = w_.thicknesses[static_cast<size_t>(static_cast<int>(field) -
                                                    static_cast<int>(LotField::ThicknessDS))];
        break;
    }
    target->setFocus();
}
