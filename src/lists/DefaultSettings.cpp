/*
 * Converts the single row of table Standard to and from the entries of the defaults dialog.
 * DefaultSettingsOf copies the row's columns into entries. ApplyDefaultSettings writes them back,
 * leaving keys without a choice untouched. WriteDefaultSettings applies the entries to
 * db.defaults.row and saves it. Two helpers decide whether the option groups are enabled and
 * whether the chosen asphalt edition fixes the base-course edition.
 */
#include "lists/DefaultSettings.h"

#include "capture/LotChoices.h"
#include "capture/ValueListChoices.h"
#include "persistence/DefaultsAccess.h"

DefaultSettingsEntries DefaultSettingsOf(const CStandard& row) {
    DefaultSettingsEntries entries;
    entries.contractorId = row.AN_ID;
    entries.clientId = row.AG_ID;
    entries.asphaltId = row.ZTVA_ID;
    entries.baseId = row.ZTVT_ID;
    entries.tpdId = row.TPD_ID;
    entries.placeId = row.OrtAuswertung_ID;
    entries.qsNrId = row.QSNr_ID;
    entries.currencyId = row.Waehrungs_ID;
    entries.deviceTypeId = row.Geraetetyp_ID;
    entries.methodId = row.Messmethode_ID;
    entries.print = PrintOptionsFromDefaults(row);
    // The three lot-size columns are combined into one entry here and split apart again by
    // StoreLotSize.
    entries.lotSize = LotSizeEntriesOf({row.BaulosTyp, row.BaulosM2, row.Grosses_Baulos});
    entries.packagePrice = row.EP_berechnen != 0;
    entries.compensateNextLayerOnly = row.Ausgleich_nur1Schicht != 0;
    entries.partialAreaComputed = row.Teilflaeche_berechnen != 0;
    entries.flags = LotFlagBoxesOf(row.Flags);
    entries.regionalRule = row.SpAuswertung;
    return entries;
}

void ApplyDefaultSettings(const DefaultSettingsEntries& entries, CStandard& row) {
    TakeChosenKey(entries.contractorId, row.AN_ID);
    TakeChosenKey(entries.clientId, row.AG_ID);
    TakeChosenKey(entries.asphaltId, row.ZTVA_ID);
    TakeChosenKey(entries.baseId, row.ZTVT_ID);
    TakeChosenKey(entries.tpdId, row.TPD_ID);
    // Unlike the other keys, the place is always written: any negative value is stored as -1, so
    // -5 becomes -1.
    row.OrtAuswertung_ID = static_cast<int16_t>(entries.placeId < 0 ? -1 : entries.placeId);
    TakeChosenKey(entries.qsNrId, row.QSNr_ID);
    TakeChosenKey(entries.currencyId, row.Waehrungs_ID);
    TakeChosenKey(entries.deviceTypeId, row.Geraetetyp_ID);
    TakeChosenKey(entries.methodId, row.Messmethode_ID);
    StorePrintOptions(entries.print, row);
    const LotSizeColumns lotSize = StoreLotSize(entries.lotSize);
    row.BaulosTyp = lotSize.type;
    row.BaulosM2 = lotSize.area;
    row.Grosses_Baulos = lotSize.large;
    row.EP_berechnen = entries.packagePrice ? 1 : 0;
    row.Ausgleich_nur1Schicht = entries.compensateNextLayerOnly ? 1 : 0;
    row.Teilflaeche_berechnen = entries.partialAreaComputed ? 1 : 0;
    row.Flags = WithLotFlagBoxes(0, entries.flags);
    // Any negative rule, not only -1, keeps the row's rule.
    if (entries.regionalRule >= 0)
        row.SpAuswertung = entries.regionalRule;
}

bool WriteDefaultSettings(CDb& db, const DefaultSettingsEntries& entries) {
    // The row in memory is changed first; SaveDefaults then writes that row.
    ApplyDefaultSettings(entries, db.defaults.row);
    return SaveDefaults(db);
}

bool OptionGroupsEnabled(int regionalRule) {
    return regionalRule != kSaxonyAnhaltRule;
}

BaseEditionLock BaseEditionLockFor(const std::vector<ZTVA_Data>& editions, int asphaltKey) {
    const ZTVA_Data* edition = FindAsphaltEdition(editions, asphaltKey);
    // The lock applies only to a found edition that is not its own definition, has Fassung exactly
    // "07" and has a base edition of 0 or above. Anything else gives the unlocked default with
    // baseId -1.
    if (!edition || edition->eigene_Def != 0 || edition->Fassung != "07" ||
        edition->def_ZTVT_ID < 0)
        return {};
    return {true, edition->def_ZTVT_ID};
}
