#include "capture/FurtherSettings.h"

#include "base/Printf.h"
#include "capture/FieldNumbers.h"

namespace {

constexpr int kAboutRadio = 2;

void TakeKey(int key, int16_t& field) {
    if (key >= 0)
        field = static_cast<int16_t>(key);
}

} // namespace

FurtherSettingsEntries FurtherSettingsOf(const CBauleistung& lot) {
    FurtherSettingsEntries entries;
    entries.contractorId = lot.Auftragnehmer_ID;
    entries.clientId = lot.Auftraggeber_ID;
    entries.costCentre = lot.Kostenstelle;
    entries.qsNrId = lot.QSNr_ID;
    entries.ordinals = {lot.OZ1, lot.OZ2, lot.OZ3, lot.OZ4, lot.OZ5};
    entries.deviceTypeId = lot.Geraetetyp_ID;
    entries.methodId = lot.Messmethode_ID;
    entries.counterPoleId = lot.Gegenpol_ID;
    entries.lotSize = lot.BaulosTyp == 3 ? kAboutRadio : (lot.GrossesBaulos ? 1 : 0);
    entries.area = lot.BaulosM2 > 0 ? Printf("%.1f", static_cast<double>(lot.BaulosM2)) : "";
    for (size_t i = 0; i < kFurtherSettingsFlagBits.size(); ++i)
        entries.flags[i] = (lot.Flags & kFurtherSettingsFlagBits[i]) != 0;
    return entries;
}

void ApplyFurtherSettings(const FurtherSettingsEntries& entries, CBauleistung& lot) {
    TakeKey(entries.contractorId, lot.Auftragnehmer_ID);
    TakeKey(entries.clientId, lot.Auftraggeber_ID);
    TakeKey(entries.qsNrId, lot.QSNr_ID);
    TakeKey(entries.deviceTypeId, lot.Geraetetyp_ID);
    TakeKey(entries.methodId, lot.Messmethode_ID);
    TakeKey(entries.counterPoleId, lot.Gegenpol_ID);
    lot.Kostenstelle = entries.costCentre;
    lot.OZ1 = entries.ordinals[0];
    lot.OZ2 = entries.ordinals[1];
    lot.OZ3 = entries.ordinals[2];
    lot.OZ4 = entries.ordinals[3];
    lot.OZ5 = entries.ordinals[4];

    lot.BaulosTyp = static_cast<int16_t>(entries.lotSize + 1);
    lot.BaulosM2 = ParseFloatField(entries.area);
    lot.GrossesBaulos = lot.BaulosTyp == 3 ? (lot.BaulosM2 > kLargeLotArea ? 1 : 0)
                                           : (entries.lotSize == 1 ? 1 : 0);
    for (size_t i = 0; i < kFurtherSettingsFlagBits.size(); ++i) {
        const int32_t bit = kFurtherSettingsFlagBits[i];
        lot.Flags = entries.flags[i] ? (lot.Flags | bit) : (lot.Flags & ~bit);
    }
}
