/*
 * Edits the default settings. The left column holds parties, regulations, output, numbers and
 * device; the right column holds lot size, three option groups and lot flags; a bottom row holds
 * the regional rule, the database path and the buttons. The constructor builds every widget, loads
 * the asphalt editions and shows the stored defaults through Show. Only then does it connect the
 * change signals, so filling the combo boxes does not run the handlers part way; Show runs both
 * handlers once itself, at its end. Entries reads every control back into one
 * DefaultSettingsEntries, and accept writes it before closing.
 */
#include "lists/ui/DefaultSettingsDialog.h"

#include "capture/ui/DialogSupport.h"
#include "capture/ui/LotSizeControls.h"
#include "capture/ui/PartyBox.h"
#include "lists/DefaultSettings.h"
#include "persistence/CDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Combos size to at least 20 characters instead of their longest item; MakeNumbers narrows the
// currency combo to 8, and MakeBottom lets the regional combo fit its contents.
QComboBox* MakeCombo(const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(20);
    return combo;
}

// T must take a text and a parent in its constructor, as QGroupBox, QCheckBox and QRadioButton do.
template <class T> T* Make(const char* text, const char* name, QWidget* parent) {
    auto* widget = new T(text, parent);
    widget->setObjectName(name);
    return widget;
}

// A group box for two radio buttons, with an optional caption above them.
QGroupBox* MakeChoiceGroup(const char* title, const char* name, const char* caption,
                           QWidget* parent) {
    // Callers reach this vertical layout through group->layout() to add their radio buttons.
    // Buttons with the group as parent share that parent and so exclude each other.
    auto* group = Make<QGroupBox>(title, name, parent);
    auto* column = new QVBoxLayout(group);
    if (caption)
        column->addWidget(new QLabel(caption, group));
    return group;
}

} // namespace

DefaultSettingsDialog::DefaultSettingsDialog(CDb& db, QWidget* parent) : QDialog(parent), db_(db) {
    setWindowTitle("Standardwerte vorgeben");
    setObjectName("DefaultSettingsDialog");

    auto* left = new QVBoxLayout;
    left->addWidget(MakeParties());
    left->addWidget(MakeRegulations());
    left->addWidget(MakeOutput());
    left->addWidget(MakeNumbers());
    left->addWidget(MakeDevice());
    left->addStretch();

    auto* right = new QVBoxLayout;
    // lotSize_ must exist here, because the constructor later connects to its AboutRadio.
    lotSize_ = new LotSizeGroup(this);
    right->addWidget(lotSize_);
    right->addWidget(MakePrice());
    right->addWidget(MakeCompensation());
    right->addWidget(MakePartialArea());
    auto* works = Make<QGroupBox>("Bauleistung", "worksGroup", this);
    flags_ = new LotFlagsPanel(works);
    (new QVBoxLayout(works))->addWidget(flags_);
    right->addWidget(works);
    right->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(MakeBottom(), 1, 0, 1, 2);

    // Loaded before Show, which fills the asphalt combo from editions_ and, through AsphaltChosen,
    // looks up base-edition locks in it.
    editions_ = AsphaltEditions(db_);
    Show(DefaultSettingsOf(db_.defaults.row));
    connect(asphalt_, &QComboBox::currentIndexChanged, this, &DefaultSettingsDialog::AsphaltChosen);
    // The regional combo and the lot-size About radio both rerun UpdateStates.
    connect(regional_, &QComboBox::currentIndexChanged, this, &DefaultSettingsDialog::UpdateStates);
    connect(lotSize_->AboutRadio(), &QRadioButton::clicked, this,
            &DefaultSettingsDialog::UpdateStates);
}

QWidget* DefaultSettingsDialog::MakeParties() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    contractor_ = MakeGroupedPartyBox("Auftragnehmer", "contractor", box);
    client_ = MakeGroupedPartyBox("Auftraggeber", "client", box);
    // MakeGroupedPartyBox places each party box inside a group; the row takes those parent
    // widgets, not the boxes themselves.
    row->addWidget(contractor_->parentWidget());
    row->addWidget(client_->parentWidget());
    return box;
}

QGroupBox* DefaultSettingsDialog::MakeRegulations() {
    auto* group = Make<QGroupBox>("Vorschriften", "regulationsGroup", this);
    asphalt_ = MakeCombo("asphaltCombo", group);
    base_ = MakeCombo("baseCombo", group);
    tpd_ = MakeCombo("tpdCombo", group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel("Auswertung", group), 0, 0);
    grid->addWidget(asphalt_, 0, 1);
    // The base combo sits below the asphalt combo without a label of its own; both belong under
    // "Auswertung".
    grid->addWidget(base_, 1, 1);
    grid->addWidget(new QLabel("Aufmaßblatt", group), 2, 0);
    grid->addWidget(tpd_, 2, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox* DefaultSettingsDialog::MakeOutput() {
    auto* group = Make<QGroupBox>("Ausgabe", "outputGroup", this);
    place_ = MakeCombo("placeCombo", group);
    evaluationWithoutClient_ = Make<QCheckBox>("AG", "evaluationWithoutClientBox", group);
    evaluationWithoutContractor_ = Make<QCheckBox>("AN", "evaluationWithoutContractorBox", group);
    sheetWithoutHeader_ = Make<QCheckBox>("Kopf", "sheetWithoutHeaderBox", group);
    sheetWithoutParties_ = Make<QCheckBox>("AG/AN", "sheetWithoutPartiesBox", group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel("Ortsbezeichnung", group), 0, 0);
    grid->addWidget(place_, 0, 1, 1, 3);
    grid->addWidget(new QLabel("Auswertung ohne", group), 1, 0);
    grid->addWidget(evaluationWithoutClient_, 1, 1);
    grid->addWidget(evaluationWithoutContractor_, 1, 2);
    grid->addWidget(new QLabel("Aufmaßblatt ohne", group), 2, 0);
    grid->addWidget(sheetWithoutHeader_, 2, 1);
    grid->addWidget(sheetWithoutParties_, 2, 2);
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget* DefaultSettingsDialog::MakeNumbers() {
    auto* box = new QWidget(this);
    qsNumber_ = MakeCombo("qsNumberCombo", box);
    currency_ = MakeCombo("currencyCombo", box);
    currency_->setMinimumContentsLength(8);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("QS-Nr.", box));
    row->addWidget(qsNumber_, 1);
    row->addWidget(new QLabel("Währung:", box));
    row->addWidget(currency_);
    return box;
}

QGroupBox* DefaultSettingsDialog::MakeDevice() {
    auto* group = Make<QGroupBox>("Messgerät", "deviceGroup", this);
    deviceType_ = MakeCombo("deviceTypeCombo", group);
    method_ = MakeCombo("methodCombo", group);
    auto* column = new QVBoxLayout(group);
    column->addWidget(new QLabel("Gerätetyp, Gerätename, letze Kalibrierung", group));
    column->addWidget(deviceType_);
    column->addWidget(new QLabel("Messmethode", group));
    column->addWidget(method_);
    return group;
}

QGroupBox* DefaultSettingsDialog::MakePrice() {
    priceGroup_ =
        MakeChoiceGroup("Berechnung des EP für Schichtenpakete", "priceGroup", nullptr, this);
    packagePrice_ = Make<QRadioButton>("(Abr.Dicke / Solldicke) * summierter AEP",
                                       "packagePriceRadio", priceGroup_);
    layerPrices_ =
        Make<QRadioButton>("summierte EP der Einzelschichten", "layerPricesRadio", priceGroup_);
    priceGroup_->layout()->addWidget(packagePrice_);
    priceGroup_->layout()->addWidget(layerPrices_);
    return priceGroup_;
}

QGroupBox* DefaultSettingsDialog::MakeCompensation() {
    compensationGroup_ =
        MakeChoiceGroup("Minderdicken-Ausgleich", "compensationGroup",
                        "Ausgleich der Minderdicke einer Schicht\nmit der Mehrdicke", this);
    nextLayer_ = Make<QRadioButton>("der unmittelbar darüberliegenden", "nextLayerRadio",
                                    compensationGroup_);
    allLayers_ = Make<QRadioButton>("aller darüberliegender Schichten", "allLayersRadio",
                                    compensationGroup_);
    compensationGroup_->layout()->addWidget(nextLayer_);
    compensationGroup_->layout()->addWidget(allLayers_);
    return compensationGroup_;
}

QGroupBox* DefaultSettingsDialog::MakePartialArea() {
    partialAreaGroup_ = MakeChoiceGroup("zugeordnete Teilfläche", "partialAreaGroup",
                                        "Die einem Messpunkt zugeordnete\nTeilfläche wird", this);
    areaEntered_ = Make<QRadioButton>("eingegeben", "areaEnteredRadio", partialAreaGroup_);
    areaComputed_ = Make<QRadioButton>("errechnet aus:", "areaComputedRadio", partialAreaGroup_);
    // The quotient written as a fraction beside the radio button.
    auto* fraction = new QWidget(partialAreaGroup_);
    auto* lines = new QVBoxLayout(fraction);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    // A horizontal line between the two labels draws the fraction bar.
    auto* rule = new QFrame(fraction);
    rule->setFrameShape(QFrame::HLine);
    lines->addWidget(new QLabel("Gesamtfläche", fraction), 0, Qt::AlignHCenter);
    lines->addWidget(rule);
    lines->addWidget(new QLabel("Anz. d. Messpkte", fraction), 0, Qt::AlignHCenter);
    auto* computed = new QHBoxLayout;
    computed->addWidget(areaComputed_);
    computed->addWidget(fraction);
    computed->addStretch();
    partialAreaGroup_->layout()->addWidget(areaEntered_);
    // The cast holds because MakeChoiceGroup gave the group a QVBoxLayout; QLayout itself has no
    // addLayout.
    static_cast<QVBoxLayout*>(partialAreaGroup_->layout())->addLayout(computed);
    return partialAreaGroup_;
}

QWidget* DefaultSettingsDialog::MakeBottom() {
    auto* box = new QWidget(this);
    regional_ = MakeCombo("regionalCombo", box);
    // Each rule's item carries its index as key, so the index that Entries stores and the key that
    // Show selects name the same item: rule 2 sits at index 2 with key 2.
    for (int i = 0; i < static_cast<int>(std::size(kDefaultsRegionalRules)); ++i)
        regional_->addItem(kDefaultsRegionalRules[i], i);
    regional_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Shows the open database's path for reading only; it is not part of the entries.
    auto* path = new QLineEdit(ToQ(db_.Path()), box);
    path->setObjectName("databasePathEdit");
    path->setReadOnly(true);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel("Spezielle Auswertung:", box), 0, 0);
    grid->addWidget(regional_, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel("Datenbank Speicherort:", box), 1, 0);
    grid->addWidget(path, 1, 1);
    grid->addWidget(MakeOkCancel(this), 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return box;
}

void DefaultSettingsDialog::Show(const DefaultSettingsEntries& entries) {
    contractor_->SetChoices(ContractorChoices(db_), entries.contractorId);
    client_->SetChoices(ClientChoices(db_), entries.clientId);
    FillChoices(*asphalt_, AsphaltEditionChoices(editions_), entries.asphaltId);
    FillChoices(*base_, BaseEditionChoices(db_), entries.baseId);
    FillChoices(*tpd_, TestRegulationChoices(db_), entries.tpdId);
    // A leading empty item keyed -1 lets the place stay unset; the other combos here get no such
    // item.
    std::vector<ListChoice> places{{-1, ""}};
    for (auto& place : PlaceChoices(db_))
        places.push_back(std::move(place));
    FillChoices(*place_, places, entries.placeId);
    evaluationWithoutClient_->setChecked(entries.print.withoutCheckedByClient);
    evaluationWithoutContractor_->setChecked(entries.print.withoutPreparedByContractor);
    sheetWithoutHeader_->setChecked(entries.print.sheetWithoutHeader);
    sheetWithoutParties_->setChecked(entries.print.sheetWithoutSignatures);
    FillChoices(*qsNumber_, QsNumberChoices(db_), entries.qsNrId);
    FillChoices(*currency_, CurrencyChoices(db_), entries.currencyId);
    FillChoices(*deviceType_, DeviceTypeChoices(db_), entries.deviceTypeId);
    FillChoices(*method_, MethodChoices(db_), entries.methodId);
    lotSize_->Show(entries.lotSize);
    (entries.packagePrice ? packagePrice_ : layerPrices_)->setChecked(true);
    (entries.compensateNextLayerOnly ? nextLayer_ : allLayers_)->setChecked(true);
    (entries.partialAreaComputed ? areaComputed_ : areaEntered_)->setChecked(true);
    flags_->Show(entries.flags);
    SelectKey(*regional_, entries.regionalRule);
    // AsphaltChosen runs after base_ is filled, so a base edition locked to the chosen asphalt
    // edition overrides entries.baseId; UpdateStates runs after the regional rule has been
    // selected.
    AsphaltChosen();
    UpdateStates();
}

DefaultSettingsEntries DefaultSettingsDialog::Entries() const {
    DefaultSettingsEntries entries;
    entries.contractorId = contractor_->Key();
    entries.clientId = client_->Key();
    entries.asphaltId = CurrentKey(*asphalt_);
    entries.baseId = CurrentKey(*base_);
    entries.tpdId = CurrentKey(*tpd_);
    entries.placeId = CurrentKey(*place_);
    entries.print.withoutCheckedByClient = evaluationWithoutClient_->isChecked();
    entries.print.withoutPreparedByContractor = evaluationWithoutContractor_->isChecked();
    entries.print.sheetWithoutHeader = sheetWithoutHeader_->isChecked();
    entries.print.sheetWithoutSignatures = sheetWithoutParties_->isChecked();
    entries.qsNrId = CurrentKey(*qsNumber_);
    entries.currencyId = CurrentKey(*currency_);
    entries.deviceTypeId = CurrentKey(*deviceType_);
    entries.methodId = CurrentKey(*method_);
    entries.lotSize = lotSize_->Entries();
    entries.packagePrice = packagePrice_->isChecked();
    entries.compensateNextLayerOnly = nextLayer_->isChecked();
    entries.partialAreaComputed = areaComputed_->isChecked();
    entries.flags = flags_->Ticked();
    // The index is stored as the rule; it equals the item key because MakeBottom keys items by
    // index.
    entries.regionalRule = regional_->currentIndex();
    return entries;
}

void DefaultSettingsDialog::AsphaltChosen() {
    // When the chosen asphalt edition locks a base edition, the base combo is set to it and
    // disabled; otherwise the combo is enabled and keeps its current choice.
    const BaseEditionLock lock = BaseEditionLockFor(editions_, CurrentKey(*asphalt_));
    if (lock.locked)
        SelectKey(*base_, lock.baseId);
    base_->setEnabled(!lock.locked);
}

void DefaultSettingsDialog::UpdateStates() {
    // All three option groups share one enabled state, derived from the index of the regional
    // rule.
    const bool enabled = OptionGroupsEnabled(regional_->currentIndex());
    for (QGroupBox* group : {priceGroup_, compensationGroup_, partialAreaGroup_})
        group->setEnabled(enabled);
}

void DefaultSettingsDialog::accept() {
    // The settings are written first, and QDialog::accept then closes the dialog as accepted.
    WriteDefaultSettings(db_, Entries());
    QDialog::accept();
}
