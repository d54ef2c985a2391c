/*
 * Edits a lot's parties, cost centre, quality-assurance number, ordinals, device, lot size and
 * option bits on a copy held in lot_. The constructor first builds the sections and stores their
 * controls in members, then fills them from FurtherSettingsOf(lot_) and from the value lists read
 * through db. accept reads every control back into a FurtherSettingsEntries, applies it to the
 * copy with ApplyFurtherSettings and closes. The caller takes the result through Lot(), and only
 * after an accepted close; Cancel leaves the copy unused.
 */
#include "capture/ui/FurtherSettingsDialog.h"

#include "capture/FurtherSettings.h"
#include "capture/ui/DialogSupport.h"
#include "capture/ui/LotSizeControls.h"
#include "capture/ui/PartyBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The row labels of the five ordinal rows. Index i here matches typeNames[i], ordinals_[i] and
// entries.ordinals[i].
const char* const kLayerNames[] = {"DS", "BS", "TS2", "TS1", "FS"};

} // namespace

FurtherSettingsDialog::FurtherSettingsDialog(CDb& db, const CBauleistung& lot,
                                             const std::array<QString, 5>& typeNames,
                                             QWidget* parent)
    : QDialog(parent), lot_(lot) {
    setWindowTitle("Weitere Einstellungen der Bauleistung");
    // The Make functions must run before the filling below, because they create the controls the
    // member pointers refer to.
    auto* parties = MakeParties();
    auto* ordinals = MakeOrdinals(typeNames);
    auto* device = MakeDevice();
    lotSize_ = new LotSizeGroup(this);
    flags_ = new LotFlagsPanel(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(parties, 0, 0, 1, 2);
    grid->addWidget(ordinals, 1, 0);
    grid->addWidget(device, 1, 1);
    grid->addWidget(lotSize_, 2, 0, 1, 2);
    grid->addWidget(flags_, 3, 0, 1, 2);
    // QDialog::accept is virtual, so the box's connection reaches this class's accept below.
    grid->addWidget(MakeOkCancel(this), 4, 0, 1, 2);

    // The entries come from the copy, not from the lot the lot dialog holds.
    const FurtherSettingsEntries entries = FurtherSettingsOf(lot_);
    contractor_->SetChoices(ContractorChoices(db), entries.contractorId);
    client_->SetChoices(ClientChoices(db), entries.clientId);
    costCentre_->setText(ToQ(entries.costCentre));
    // A stored key that no entry carries leaves the drop-down without a choice, and accept then
    // reads -1 for it.
    FillChoices(*qsNumber_, QsNumberChoices(db), entries.qsNrId);
    // Row i, from 0 to 4, takes entries.ordinals[i].
    for (size_t i = 0; i < ordinals_.size(); ++i)
        ordinals_[i]->setText(ToQ(entries.ordinals[i]));
    FillChoices(*deviceType_, DeviceTypeChoices(db), entries.deviceTypeId);
    FillChoices(*method_, MethodChoices(db), entries.methodId);
    FillChoices(*counterPole_, CounterPoleChoices(db), entries.counterPoleId);
    lotSize_->Show({entries.lotSize, entries.area});
    flags_->Show(entries.flags);
}

QWidget* FurtherSettingsDialog::MakeParties() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    contractor_ = MakeGroupedPartyBox("Auftragnehmer", "contractor", box);
    client_ = MakeGroupedPartyBox("Auftraggeber", "client", box);
    costCentre_ = new QLineEdit(box);
    costCentre_->setObjectName("costCentreEdit");
    qsNumber_ = new QComboBox(box);
    qsNumber_->setObjectName("qsNumberCombo");
    // The grid takes the party box's parent widget, the group around it, and not the box itself.
    grid->addWidget(contractor_->parentWidget(), 0, 0, 1, 2);
    grid->addWidget(client_->parentWidget(), 0, 2, 1, 2);
    grid->addWidget(new QLabel("Kostenstelle:", box), 1, 0);
    grid->addWidget(costCentre_, 1, 1);
    grid->addWidget(new QLabel("Qualitätssicherungs-Nr:", box), 1, 2);
    grid->addWidget(qsNumber_, 1, 3);
    return box;
}

QWidget* FurtherSettingsDialog::MakeOrdinals(const std::array<QString, 5>& typeNames) {
    auto* group = new QGroupBox("Ordnungszahl(en)", this);
    auto* grid = new QGridLayout(group);
    // Each of the five rows shows the layer name, the type name the lot dialog showed for that
    // layer, and the editable ordinal.
    for (int i = 0; i < 5; ++i) {
        auto* edit = new QLineEdit(group);
        // Object names count from 1, as in ordinalEdit1 to ordinalEdit5.
        edit->setObjectName(QString("ordinalEdit%1").arg(i + 1));
        ordinals_[static_cast<size_t>(i)] = edit;
        auto* typeName = new QLabel(typeNames[static_cast<size_t>(i)], group);
        typeName->setObjectName(QString("ordinalType%1").arg(i + 1));
        // The column is kept at least as wide as this sample type name, so short or empty names do
        // not make it shrink.
        typeName->setMinimumWidth(typeName->fontMetrics().horizontalAdvance("AC 16 TD SP LW"));
        grid->addWidget(new QLabel(kLayerNames[i], group), i, 0);
        grid->addWidget(typeName, i, 1);
        grid->addWidget(edit, i, 2);
    }
    return group;
}

QWidget* FurtherSettingsDialog::MakeDevice() {
    auto* group = new QGroupBox("Messgerät", this);
    deviceType_ = new QComboBox(group);
    method_ = new QComboBox(group);
    counterPole_ = new QComboBox(group);
    deviceType_->setObjectName("deviceTypeCombo");
    method_->setObjectName("methodCombo");
    counterPole_->setObjectName("counterPoleCombo");
    auto* column = new QVBoxLayout(group);
    column->addWidget(new QLabel("Gerätetyp, Gerätename, letze Kalibrierung", group));
    column->addWidget(deviceType_);
    column->addWidget(new QLabel("Messmethode", group));
    column->addWidget(method_);
    column->addWidget(new QLabel("Gegenpol (alte Version)", group));
    column->addWidget(counterPole_);
    // The stretch keeps the drop-downs at the top when the group is taller than its content.
    column->addStretch();
    return group;
}

void FurtherSettingsDialog::accept() {
    // Every control is read back, and a drop-down without a choice gives -1.
    FurtherSettingsEntries entries;
    entries.contractorId = contractor_->Key();
    entries.clientId = client_->Key();
    entries.costCentre = FromQ(costCentre_->text());
    entries.qsNrId = CurrentKey(*qsNumber_);
    for (size_t i = 0; i < ordinals_.size(); ++i)
        entries.ordinals[i] = FromQ(ordinals_[i]->text());
    entries.deviceTypeId = CurrentKey(*deviceType_);
    entries.methodId = CurrentKey(*method_);
    entries.counterPoleId = CurrentKey(*counterPole_);
    const LotSizeEntries lotSize = lotSize_->Entries();
    entries.lotSize = lotSize.radio;
    entries.area = lotSize.area;
    entries.flags = flags_->Ticked();
    // The entries are applied to the copy only; QDialog::accept then sets the Accepted result,
    // which the lot dialog checks before it takes Lot().
    ApplyFurtherSettings(entries, lot_);
    QDialog::accept();
}
