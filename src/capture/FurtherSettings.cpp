/*
 * Moves a lot's settings between the CBauleistung row and the entries of its further-settings
 * dialog. FurtherSettingsOf copies keys, cost centre and ordinals and converts lot size and flags
 * through the LotSizeClass helpers; ApplyFurtherSettings does the reverse, so a read followed by
 * an apply with no edits stores the same size and flag columns.
 */
#include "capture/FurtherSettings.h"

#include "capture/ValueListChoices.h"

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
    const LotSizeEntries lotSize =
        LotSizeEntriesOf({lot.BaulosTyp, lot.BaulosM2, lot.GrossesBaulos});
    entries.lotSize = lotSize.radio;
    entries.area = lotSize.area;
    entries.flags = LotFlagBoxesOf(lot.Flags);
    return entries;
}

void ApplyFurtherSettings(const FurtherSettingsEntries& entries, CBauleistung& lot) {
    // Each key goes through TakeChosenKey, so an unchosen drop-down leaves the stored key as it
    // was.
    TakeChosenKey(entries.contractorId, lot.Auftragnehmer_ID);
    TakeChosenKey(entries.clientId, lot.Auftraggeber_ID);
    TakeChosenKey(entries.qsNrId, lot.QSNr_ID);
    TakeChosenKey(entries.deviceTypeId, lot.Geraetetyp_ID);
    TakeChosenKey(entries.methodId, lot.Messmethode_ID);
    TakeChosenKey(entries.counterPoleId, lot.Gegenpol_ID);
    // Cost centre and ordinals are written unconditionally, so an empty entry clears the stored
    // text.
    lot.Kostenstelle = entries.costCentre;
    lot.OZ1 = entries.ordinals[0];
    lot.OZ2 = entries.ordinals[1];
    lot.OZ3 = entries.ordinals[2];
    lot.OZ4 = entries.ordinals[3];
    lot.OZ5 = entries.ordinals[4];

    // The three lot-size columns are derived together from the radio choice and area, so they are
    // never set one by one.
    const LotSizeColumns lotSize = StoreLotSize({entries.lotSize, entries.area});
    lot.BaulosTyp = lotSize.type;
    lot.BaulosM2 = lotSize.area;
    lot.GrossesBaulos = lotSize.large;
    // The current Flags are passed in so that bits outside the boxes survive.
    lot.Flags = WithLotFlagBoxes(lot.Flags, entries.flags);
}
