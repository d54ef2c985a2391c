// The data step of the upgrade to 2.3: the former single base course becomes the second
// base course, and the rows that several sheets of a lot held for the same measuring point
// (one sheet per layer before 2.3) are merged into one row.
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/UpgradeSteps.h"
#include "records/SheetRecords.h"

#include <algorithm>
#include <optional>

using namespace table_access;

namespace {

// Row j's values fill the values of row i that are 0; its remark is appended.
bool MergeValues(CMessung& into, const CMessung& from) {
    bool changed = false;
    // Compares value columns 1 through 5.
    for (int column = 1; column <= 5; ++column) {
        const float value = from.Value(column);
        // Only an empty (0) value of the kept row is filled, and only with a positive value or the
        // missing marker. Example: 0 and 3.5 give 3.5, while 2.0 stays 2.0.
        if (into.Value(column) == 0 && (value > 0 || value == kMissingValue)) {
            into.SetValue(column, value);
            changed = true;
        }
    }
    // Example: remarks "A" and "B" become "A B"; an empty or identical remark adds nothing.
    if (!from.Bemerkungen.empty() && from.Bemerkungen != into.Bemerkungen) {
        into.Bemerkungen += " " + from.Bemerkungen;
        changed = true;
    }
    return changed;
}

CAufmassblatt ReadSheet(SqliteConnection& db, int32_t sheetId) {
    CAufmassblatt probe;
    probe.Aufmassblatt_ID = sheetId;
    CAufmassblatt sheet;
    // A missing sheet aborts the step with a DbError.
    if (!FindByKey(db, AufmassblattTable(), probe, sheet))
        throw DbError(-1, "Aufmassblatt", "Aufmaßblatt nicht gefunden");
    return sheet;
}

// The partial-work texts of sheet B move to sheet A, whose masks then measure B's layers.
void CombineSheets(SqliteConnection& db, int32_t sheetA, int32_t sheetB) {
    CAufmassblatt a = ReadSheet(db, sheetA);
    CAufmassblatt b = ReadSheet(db, sheetB);
    // B's filled texts 1, 2 and 3 map to bits 1, 2 and 8. Example: texts 1 and 3 filled give 9.
    const uint8_t layers =
        static_cast<uint8_t>((b.Teilleistung1.empty() ? 0 : 1) | (b.Teilleistung2.empty() ? 0 : 2) |
                             (b.Teilleistung3.empty() ? 0 : 8));
    std::string* textsA[] = {&a.Teilleistung1, &a.Teilleistung2, &a.Teilleistung3};
    std::string* textsB[] = {&b.Teilleistung1, &b.Teilleistung2, &b.Teilleistung3};
    for (int n = 0; n < 3; ++n) {
        if (textsB[n]->empty())
            continue;
        *textsA[n] += *textsB[n];
        textsB[n]->clear();
        // Every slot of A that takes over a text is given the mask of all of B's layers.
        a.SetMessType(n + 1, layers);
    }
    ApplyMaskRules(a);
    // B keeps no texts and no mask types, so it measures nothing after the merge.
    b.MessType1 = b.MessType2 = b.MessType3 = 0;
    Update(db, AufmassblattTable(), a);
    Update(db, AufmassblattTable(), b);
}

void DeleteSheetIfEmptied(SqliteConnection& db, int32_t sheetId,
                          const std::vector<CMessung>& rows) {
    const bool used = std::any_of(rows.begin(), rows.end(), [&](const CMessung& row) {
        return row.Aufmassblatt_ID == sheetId;
    });
    if (used)
        return;
    CAufmassblatt probe;
    probe.Aufmassblatt_ID = sheetId;
    Delete(db, AufmassblattTable(), probe);
}

void MergeRowsOfLot(SqliteConnection& db, int32_t lotId) {
    CAufmassblatt lotProbe;
    lotProbe.Bauleistung_ID = lotId;
    std::vector<CMessung> rows;
    // Rows are collected sheet by sheet in LfdNr and key order, so every later duplicate of a row
    // lies after it in `rows`.
    for (const auto& sheet : Select(db, AufmassblattTable(), {"Bauleistung_ID"}, lotProbe,
                                    {{"LfdNr"}, {"Aufmassblatt_ID"}})) {
        CMessung rowProbe;
        rowProbe.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        for (auto& row : Select(db, MessungTable(), {"Aufmassblatt_ID"}, rowProbe, {{"LfdNr"}}))
            rows.push_back(std::move(row));
    }

    std::optional<int32_t> previousSheet;
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t j = i + 1;
        while (j < rows.size()) {
            // j is not advanced after an erase, because the erase moves the next row into position
            // j.
            if (rows[j].LfdNr != rows[i].LfdNr) {
                ++j;
                continue;
            }
            if (MergeValues(rows[i], rows[j]))
                Update(db, MessungTable(), rows[i]);
            const int32_t sheetJ = rows[j].Aufmassblatt_ID;
            // Sheets are combined once per new sheet of a duplicate. When that sheet changes, the
            // previous one is deleted if no remaining row uses it.
            if (!previousSheet || *previousSheet != sheetJ) {
                if (previousSheet)
                    DeleteSheetIfEmptied(db, *previousSheet, rows);
                CombineSheets(db, rows[i].Aufmassblatt_ID, sheetJ);
                previousSheet = sheetJ;
            }
            Delete(db, MessungTable(), rows[j]);
            // Removing the row from `rows` keeps DeleteSheetIfEmptied's check in step with the
            // table.
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
    // The sheet combined last has not been checked yet.
    if (previousSheet)
        DeleteSheetIfEmptied(db, *previousSheet, rows);
}

} // namespace

bool Data_2_3(UpgradeContext& c) {
    // Layers 4 and 5 start empty in every row.
    c.db.Execute("UPDATE Messung SET Schicht4 = 0, Schicht5 = 0");
    // Every right-hand side reads the row as it was before the statement.
    c.db.Execute("UPDATE Bauleistung SET Tragschicht2_ID = Tragschicht_ID, "
                 "AD_Tragschicht2 = AD_Tragschicht, Soll_Tragschicht2 = Soll_Tragschicht, "
                 "Tragschicht_ID = 0, Soll_Tragschicht = 0, Fundschicht_ID = 0, "
                 "AD_Fundchicht = 0, Soll_Fundschicht = 0");
    // All lot keys are read before merging, so no query stays open while rows are updated and
    // deleted.
    auto lots = c.db.Prepare("SELECT Bauleistung_ID FROM Bauleistung ORDER BY Bauleistung_ID");
    std::vector<int32_t> lotIds;
    while (lots.Step())
        lotIds.push_back(static_cast<int32_t>(lots.ColumnInt(0)));
    for (int32_t lotId : lotIds)
        MergeRowsOfLot(c.db, lotId);
    // Errors leave this function as thrown DbError; it never returns false.
    return true;
}
