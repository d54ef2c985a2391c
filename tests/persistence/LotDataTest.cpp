/*
 * Lot-level persistence is tested on the fixture database. LotTest builds lots, sheets and
 * measurement rows with matching points through RowWriter, then reads them back by their running
 * numbers. The tests cover renumbering by MakeRoomForRows, first numbers of new sheets, cascading
 * deletes of lots and projects, and RowWriter's change detection. Count runs raw SQL to check that
 * no orphans or leftover rows remain. Several tests clear the modified flag first, so that a
 * refused or empty operation can be shown to change nothing.
 */
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>

namespace {

// A lot with sheets whose rows (and points) carry the given numbers.
class LotTest : public DbTest {
protected:
    // AddLot is expected to fill Bauleistung_ID of the lot it is given. That key is returned and
    // used for sheets and rows.
    int32_t AddLotWithKey(int32_t project) {
        CBauleistung lot;
        lot.Baumassnahme_ID = project;
        EXPECT_TRUE(AddLot(*db, lot));
        return lot.Bauleistung_ID;
    }

    // Each number becomes a row's LfdNr, its point's Station and a Schicht1 of number/10. Store
    // must report a write for each new row. The tests expect each point to carry the same number
    // as its row.
    int32_t AddSheetWithRows(int32_t lot, const std::vector<float>& numbers) {
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = lot;
        EXPECT_TRUE(AddSheet(*db, sheet));
        RowWriter writer(*db, lot);
        for (float number : numbers) {
            CMessung row;
            row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            row.LfdNr = number;
            row.Schicht1 = number / 10;
            CMesspunktRow point;
            point.Station = number;
            bool written = false;
            EXPECT_TRUE(writer.Store(row, point, written));
            EXPECT_TRUE(written);
        }
        return sheet.Aufmassblatt_ID;
    }

    std::vector<float> RowNumbers(int32_t lot, int32_t sheet) {
        std::vector<float> numbers;
        for (const auto& row : ListMeasurements(*db, lot, sheet))
            numbers.push_back(row.LfdNr);
        return numbers;
    }

    std::vector<float> PointNumbers(int32_t lot) {
        std::vector<float> numbers;
        for (const auto& point : ListPoints(*db, lot))
            numbers.push_back(point.LfdNr);
        return numbers;
    }

    // Count returns the first column of the first result row, which fits the single-value COUNT
    // queries used here.
    int64_t Count(const std::string& sql) {
        auto statement = db->Connection().Prepare(sql);
        statement.Step();
        return statement.ColumnInt(0);
    }
};

// Range includes both ends in steps of 1, so Range(1, 9) gives nine numbers.
std::vector<float> Range(float from, float to) {
    std::vector<float> numbers;
    for (float n = from; n <= to; n += 1)
        numbers.push_back(n);
    return numbers;
}

} // namespace

TEST_F(LotTest, MakingRoomShiftsOtherSheetsAndPoints) {
    struct Case {
        float otherStart;
        int count;
        float expectedShift;
    };
    // 10..20 and 3 new rows at 10 -> +3; a gap of 11.5 for 2 rows fits (m = -0.5 -> 0);
    // 11.4 does not (m = -0.6 -> 1).
    const Case cases[] = {{10, 3, 3}, {11.5f, 2, 0}, {11.4f, 2, 1}};
    // Each case uses a fresh lot. It has a first sheet numbered 1 to 9, another sheet of 11
    // consecutive numbers from otherStart, and an empty current sheet. Rows are inserted at 10, so
    // case 1 moves 10..20 to 13..23.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherStart);
        const int32_t lot = AddLotWithKey(0);
        const auto before = Range(1, 9);
        const int32_t first = AddSheetWithRows(lot, before);
        std::vector<float> other;
        for (float n = c.otherStart; n < c.otherStart + 11; n += 1)
            other.push_back(n);
        const int32_t otherSheet = AddSheetWithRows(lot, other);
        const int32_t current = AddSheetWithRows(lot, {});

        // MakeRoomForRows returns the start number, 10 in every case. The first sheet, which lies
        // below it, is never shifted.
        EXPECT_EQ(MakeRoomForRows(*db, lot, current, 10, c.count), 10);

        std::vector<float> expected;
        for (float n : other)
            expected.push_back(n + c.expectedShift);
        EXPECT_EQ(RowNumbers(lot, otherSheet), expected);
        EXPECT_EQ(RowNumbers(lot, first), before);
        // Points follow their rows: the lot's points are the first sheet's numbers followed by the
        // other sheet's shifted numbers.
        std::vector<float> points = before;
        points.insert(points.end(), expected.begin(), expected.end());
        EXPECT_EQ(PointNumbers(lot), points);
    }
}

TEST_F(LotTest, MakingRoomWithNegativeCountDoesNothing) {
    const int32_t lot = AddLotWithKey(0);
    const int32_t other = AddSheetWithRows(lot, Range(10, 12));
    const int32_t current = AddSheetWithRows(lot, {});
    db->SetModified(false);
    // A negative count returns the start unchanged, leaves the other sheet's numbers alone and
    // does not set the modified flag.
    EXPECT_EQ(MakeRoomForRows(*db, lot, current, 10, -2), 10);
    EXPECT_EQ(RowNumbers(lot, other), Range(10, 12));
    EXPECT_FALSE(db->IsModified());
}

// The first number of a sheet continues from the sheets before it: a starts at 1, b at 6. A new
// empty sheet after c, which ends at 12, gets 13. Sheet c exists only to occupy 9 to 12.
TEST_F(LotTest, FirstNumberFollowsTheOtherSheets) {
    const int32_t lot = AddLotWithKey(0);
    const int32_t a = AddSheetWithRows(lot, Range(1, 5));
    const int32_t b = AddSheetWithRows(lot, Range(6, 8));
    const int32_t c = AddSheetWithRows(lot, Range(9, 12));
    EXPECT_EQ(FirstNumberForSheet(*db, lot, b), 6);
    EXPECT_EQ(FirstNumberForSheet(*db, lot, a), 1);
    const int32_t fresh = AddSheetWithRows(lot, {});
    EXPECT_EQ(FirstNumberForSheet(*db, lot, fresh), 13);
    (void)c;
}

// Deleting a lot must clear the six tables keyed by lot, and also the Messung rows reached only
// through its sheets. The two rows of the kept lot remain. A second delete of the same lot returns
// false.
TEST_F(LotTest, DeletingALotLeavesNoOrphans) {
    const int32_t keep = AddLotWithKey(0);
    AddSheetWithRows(keep, {1, 2});
    const int32_t lot = AddLotWithKey(0);
    AddSheetWithRows(lot, {1, 2, 3});
    AddSheetWithRows(lot, {4.5f});
    CBLObjekt object;
    object.Bauleistung_ID = lot;
    object.LfdNr = 1;
    ASSERT_TRUE(AddObject(*db, object));
    CAbrBereich range;
    range.Bauleistung_ID = lot;
    ASSERT_TRUE(AddRange(*db, range));
    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = lot;
    ASSERT_TRUE(AddDeduction(*db, deduction));

    ASSERT_TRUE(DeleteLotWithDependents(*db, lot));
    const std::string key = std::to_string(lot);
    for (const char* table : {"Bauleistung", "Objekt", "Messpunkt", "Abrechnungsbereich",
                              "Abzugsberechnung", "Aufmassblatt"})
        EXPECT_EQ(
            Count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE Bauleistung_ID = " + key),
            0)
            << table;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Messung WHERE Aufmassblatt_ID NOT IN "
                    "(SELECT Aufmassblatt_ID FROM Aufmassblatt)"),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Messung"), 2);
    EXPECT_FALSE(DeleteLotWithDependents(*db, lot));
}

// Deleting a project removes its lots together with their rows and points. The other project keeps
// one row in each table.
TEST_F(LotTest, DeletingAProjectDeletesItsLots) {
    auto project = CBaumassnahme{};
    ASSERT_TRUE(AddProject(*db, project));
    const int32_t lot = AddLotWithKey(project.Baumassnahme_ID);
    AddSheetWithRows(lot, {1, 2});
    auto other = CBaumassnahme{};
    ASSERT_TRUE(AddProject(*db, other));
    AddSheetWithRows(AddLotWithKey(other.Baumassnahme_ID), {1});

    ASSERT_TRUE(DeleteProjectWithDependents(*db, project.Baumassnahme_ID));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Baumassnahme"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Bauleistung"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Messung"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Messpunkt"), 1);
}

TEST_F(LotTest, ProjectWhoseLotCannotBeDeletedStaysWhole) {
    auto project = CBaumassnahme{};
    ASSERT_TRUE(AddProject(*db, project));
    AddSheetWithRows(AddLotWithKey(project.Baumassnahme_ID), {1});
    AddSheetWithRows(AddLotWithKey(project.Baumassnahme_ID), {2});
    // The trigger aborts deletion of the highest-keyed lot only. The project delete fails partway,
    // and the checks below show that the project, both lots and their rows remain, and that the
    // modified flag stays clear.
    db->Connection().Execute("CREATE TRIGGER refuse BEFORE DELETE ON Bauleistung WHEN "
                             "old.Bauleistung_ID = (SELECT MAX(Bauleistung_ID) FROM Bauleistung) "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    db->SetModified(false);

    EXPECT_FALSE(DeleteProjectWithDependents(*db, project.Baumassnahme_ID));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Baumassnahme"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Bauleistung"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Messung"), 2);
    EXPECT_FALSE(db->IsModified());
}

TEST_F(LotTest, RowWriterWritesOnlyDifferences) {
    const int32_t lot = AddLotWithKey(0);
    const int32_t sheet = AddSheetWithRows(lot, {1});
    CMessung row;
    // Station is read back from the point written with the row, here 1.
    ASSERT_TRUE(GetMeasurement(*db, lot, sheet, 1, row));
    EXPECT_EQ(row.Station, 1);
    db->SetModified(false);

    RowWriter writer(*db, lot);
    CMesspunktRow point;
    point.Station = row.Station;
    bool written = false;
    // Storing a row equal to the stored one writes nothing and leaves the modified flag clear.
    ASSERT_TRUE(writer.Store(row, point, written));
    EXPECT_FALSE(written);
    EXPECT_FALSE(db->IsModified());

    // Only the layer value is taken over. HoeheDecke stays 0 although 99 was set, and LageZurAchse
    // stays 0.
    row.Schicht2 = kMissingValue;
    row.HoeheDecke = 99; // heights are not written by a value change
    ASSERT_TRUE(writer.Store(row, point, written));
    EXPECT_TRUE(written);
    CMessung stored;
    ASSERT_TRUE(GetMeasurement(*db, lot, sheet, 1, stored));
    EXPECT_EQ(stored.Schicht2, kMissingValue);
    EXPECT_EQ(stored.HoeheDecke, 0);
    EXPECT_EQ(stored.LageZurAchse, 0);

    // Deleting row 1 through the writer also removes its point.
    ASSERT_TRUE(writer.Delete(sheet, 1));
    EXPECT_TRUE(writer.Read(sheet).empty());
    EXPECT_TRUE(ListPoints(*db, lot).empty());
}

TEST_F(LotTest, RowsWithoutPointGetStationZero) {
    const int32_t lot = AddLotWithKey(0);
    const int32_t sheet = AddSheetWithRows(lot, {1, 2});
    // After point 2 is deleted, its row is still listed, but with Station 0 and an empty LZA.
    ASSERT_TRUE(DeletePoint(*db, lot, 2));
    const auto rows = ListMeasurements(*db, lot, sheet);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Station, 0);
    EXPECT_EQ(rows[1].LZA, "");
}

TEST_F(LotTest, LotLoadsItsRegulationBlocks) {
    CBauleistung lot;
    // A lot with ZTVT_ID 4 loads the base-course edition keyed 4 in the initial table, so ED_ATS
    // is 3.0.
    lot.ZTVT_ID = 4;
    ASSERT_TRUE(AddLot(*db, lot));
    CBauleistung loaded;
    ASSERT_TRUE(GetLot(*db, lot.Bauleistung_ID, loaded));
    EXPECT_EQ(loaded.ztvt.Vorschrift, "ZTVT - StB 95 (Asphaltoberbau)");
    EXPECT_FLOAT_EQ(loaded.ztvt.ED_ATS, 3.0f);
}
