/*
 * Sets up a new sheet from its lot and fits it into the lot's numbering. PrepareSheetForLot copies
 * the lot's data and clears the masks of layers the lot lacks, and SheetComesBefore defines the
 * station order. NumberNewSheet reads the lot's sheets through ReadLotSheets, moves up every sheet
 * that follows the new one and writes each of them back.
 */
#include "exchange/SheetForLot.h"

#include "persistence/CDb.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"

#include <algorithm>

void PrepareSheetForLot(CAufmassblatt& sheet, const CBauleistung& lot) {
    sheet.Bauleistung_ID = lot.Bauleistung_ID;
    sheet.Station_Anfang = lot.Station_Anfang;
    sheet.Station_Ende = lot.Station_Ende;
    sheet.GeraeteTyp_ID = lot.Geraetetyp_ID;
    // The index is column − 1, and a zero layer key means the lot has no such layer.
    const int16_t layerOfColumn[] = {lot.Deckschicht_ID, lot.Binderschicht_ID, lot.Tragschicht2_ID,
                                     lot.Tragschicht_ID, lot.Fundschicht_ID};
    for (int column = 1; column <= 5; ++column)
        if (layerOfColumn[column - 1] == 0)
            sheet.SetMessType(column, 0);
}

bool SheetComesBefore(const CAufmassblatt& a, const CAufmassblatt& b) {
    if (a.Station_Anfang != b.Station_Anfang)
        return a.Station_Anfang < b.Station_Anfang;
    if (a.Station_Ende != b.Station_Ende)
        return a.Station_Ende < b.Station_Ende;
    for (const auto part : {&CAufmassblatt::Teilleistung3, &CAufmassblatt::Teilleistung2,
                            &CAufmassblatt::Teilleistung1}) {
        const bool aHas = !(a.*part).empty();
        const bool bHas = !(b.*part).empty();
        if (aHas != bHas)
            return aHas;
    }
    // The last tie-break puts the lower key first; an equal key also gives true.
    return !(b.Aufmassblatt_ID < a.Aufmassblatt_ID);
}

bool ReadLotSheets(CDb& db, int32_t lotId, std::vector<CAufmassblatt>& sheets) {
    // Guard runs the query and returns false instead when the engine fails.
    return db.Guard(
        [&] {
            CAufmassblatt probe;
            probe.Bauleistung_ID = lotId;
            sheets = table_access::Select(db.Connection(), AufmassblattTable(), {"Bauleistung_ID"},
                                          probe);
            return true;
        },
        false);
}

bool NumberNewSheet(CDb& db, CAufmassblatt& sheet) {
    std::vector<CAufmassblatt> others;
    if (!ReadLotSheets(db, sheet.Bauleistung_ID, others))
        return false;
    // Highest number first, so each sheet that moves up lands on a number the sheet above it has
    // already left.
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.LfdNr > b.LfdNr; });
    sheet.LfdNr = 1;
    for (auto& other : others) {
        // With sheets 1, 2 and 3 and a new sheet that comes before 2 and 3 only: 3 → 4, 2 → 3, and
        // the new sheet takes 2. If it comes before every sheet, it keeps 1.
        if (!SheetComesBefore(sheet, other)) {
            sheet.LfdNr = static_cast<int16_t>(other.LfdNr + 1);
            break;
        }
        other.LfdNr = static_cast<int16_t>(other.LfdNr + 1);
        // A failed write stops the renumbering at once.
        if (!ChangeSheet(db, other))
            return false;
    }
    return true;
}
