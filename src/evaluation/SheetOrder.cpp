/*
 * Orders a lot's sheets and renumbers them when a sheet is inserted. NumberForInsert uses
 * SheetComesBefore to find the new sheet's number and the sheets that move up. NumberNewSheet then
 * writes those moves to the database and sets the new number without writing the new sheet.
 */
#include "evaluation/SheetOrder.h"

#include "persistence/SheetAccess.h"

#include <algorithm>
#include <array>
#include <numeric>

bool SheetComesBefore(const CAufmassblatt& a, const CAufmassblatt& b) {
    if (a.Station_Anfang != b.Station_Anfang)
        return a.Station_Anfang < b.Station_Anfang;
    if (a.Station_Ende != b.Station_Ende)
        return a.Station_Ende < b.Station_Ende;
    const std::array<const std::string CAufmassblatt::*, 3> partialWorks = {
        &CAufmassblatt::Teilleistung3, &CAufmassblatt::Teilleistung2,
        &CAufmassblatt::Teilleistung1};
    for (const auto text : partialWorks) {
        const bool aHasText = !(a.*text).empty();
        const bool bHasText = !(b.*text).empty();
        if (aHasText != bHasText)
            return aHasText;
    }
    // Equal keys give true, so among otherwise equal sheets the one with the lower or equal key
    // comes first.
    return !(b.Aufmassblatt_ID < a.Aufmassblatt_ID);
}

SheetNumbering NumberForInsert(const std::vector<CAufmassblatt>& existing,
                               const CAufmassblatt& added) {
    std::vector<size_t> byNumberDown(existing.size());
    std::iota(byNumberDown.begin(), byNumberDown.end(), size_t{0});
    std::stable_sort(byNumberDown.begin(), byNumberDown.end(),
                     [&](size_t a, size_t b) { return existing[a].LfdNr > existing[b].LfdNr; });
    SheetNumbering numbering;
    // Walking down from the highest number, the first sheet the new one does not come before fixes
    // its place directly behind that sheet, and every sheet passed on the way moves up by one. For
    // example, with sheets 1, 2 and 3 and the new sheet belonging after 1, sheet 3 becomes 4,
    // sheet 2 becomes 3, and the new sheet gets 2.
    for (const size_t index : byNumberDown) {
        const auto& sheet = existing[index];
        if (!SheetComesBefore(added, sheet)) {
            numbering.newNumber = static_cast<int16_t>(sheet.LfdNr + 1);
            return numbering;
        }
        numbering.moves.push_back({sheet.Aufmassblatt_ID, static_cast<int16_t>(sheet.LfdNr + 1)});
    }
    numbering.newNumber = 1;
    return numbering;
}

bool NumberNewSheet(CDb& db, CAufmassblatt& added) {
    std::vector<CAufmassblatt> others;
    if (!ReadSheetsOfLot(db, added.Bauleistung_ID, others))
        return false;
    if (added.Aufmassblatt_ID >= 0)
        std::erase_if(others, [&](const CAufmassblatt& sheet) {
            return sheet.Aufmassblatt_ID == added.Aufmassblatt_ID;
        });
    const auto numbering = NumberForInsert(others, added);
    bool all = true;
    for (const auto& move : numbering.moves) {
        auto sheet = std::find_if(others.begin(), others.end(), [&](const CAufmassblatt& s) {
            return s.Aufmassblatt_ID == move.sheetId;
        });
        if (sheet == others.end())
            continue;
        sheet->LfdNr = move.number;
        // A failed write does not stop the loop: the remaining moves are still written, and the
        // result reports false.
        if (!ChangeSheet(db, *sheet))
            all = false;
    }
    added.LfdNr = numbering.newNumber;
    return all;
}
