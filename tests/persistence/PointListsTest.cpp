/*
 * Checks how lot objects and measuring-point lists come out of a test database. Objects are
 * returned sorted by start station and renumbered in memory only. Point lists are built from sheet
 * rows, whose cumulative column values become per-layer thicknesses. The fixture seeds objects,
 * lots, sheets and rows through the persistence functions, so each test fills the store first and
 * then calls LoadLotObjects or BuildPointList. A row and its point are stored together through a
 * RowWriter bound to the lot they belong to.
 */
#include "persistence/LotPartsAccess.h"
#include "persistence/PointListLoading.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "support/DbFixture.h"

namespace {

class PointListsTest : public DbTest {
protected:
    // Every object spans a fixed 0.05 past its start, so only the start separates objects. An
    // ASSERT_TRUE in this void helper ends only the helper on failure, not the calling test.
    void AddObjectRow(int32_t lotId, int16_t number, float start, const char* name) {
        CBLObjekt object;
        object.Bauleistung_ID = lotId;
        object.LfdNr = number;
        object.Station_Anfang = start;
        object.Station_Ende = start + 0.05f;
        object.Name = name;
        ASSERT_TRUE(AddObject(*db, object));
    }

    // Sets every layer key to 1, so that each of the five values a row carries has a layer in the
    // built point. The returned key is the one AddLot filled in.
    int32_t AddLotWithAllLayers() {
        CBauleistung lot;
        lot.Deckschicht_ID = 1;
        lot.Binderschicht_ID = 1;
        lot.Tragschicht_ID = 1;
        lot.Tragschicht2_ID = 1;
        lot.Fundschicht_ID = 1;
        // EXPECT_TRUE rather than ASSERT_TRUE, because GoogleTest's fatal assertions only compile
        // in functions returning void.
        EXPECT_TRUE(AddLot(*db, lot));
        return lot.Bauleistung_ID;
    }

    int32_t AddSheetTo(int32_t lotId) {
        CAufmassblatt sheet; // starting masks 1, 3, 11, 15, 31
        sheet.Bauleistung_ID = lotId;
        EXPECT_TRUE(AddSheet(*db, sheet));
        return sheet.Aufmassblatt_ID;
    }

    // Values fill columns 1, 2, 3 and so on in the order given. The fixed remark, height, axis
    // position and point fields are later compared field by field against the built point.
    void AddRowWithPoint(int32_t lotId, int32_t sheetId, float number, float station,
                         std::initializer_list<float> values) {
        CMessung row;
        row.Aufmassblatt_ID = sheetId;
        row.LfdNr = number;
        int column = 1;
        for (float value : values)
            row.SetValue(column++, value);
        row.Bemerkungen = "Zeile";
        row.Hoehe4 = 12.345;
        row.LageZurAchse = -250;
        CMesspunktRow point;
        point.Station = station;
        point.LZA = "mi";
        point.Flaeche_DS = 100;
        point.Flaeche_TS2 = 60;
        bool written = false;
        // Store writes the row and its point for lotId in one call. The written out-flag is not
        // inspected by these tests.
        ASSERT_TRUE(RowWriter(*db, lotId).Store(row, point, written));
    }
};

} // namespace

// Objects of lot 1 are inserted out of start order, plus one object of lot 2 that must not be
// loaded.
TEST_F(PointListsTest, ObjectsSortedByStartKeepingEqualStationsAndRenumbered) {
    AddObjectRow(1, 1, 3.0f, "A");
    AddObjectRow(1, 2, 1.0f, "B");
    AddObjectRow(1, 3, 3.0f, "C");
    AddObjectRow(1, 4, 0.5f, "D");
    AddObjectRow(1, 5, 2.0f, "E");
    AddObjectRow(2, 1, 0.1f, "other lot");

    BLObjektList objects;
    ASSERT_TRUE(LoadLotObjects(*db, 1, objects));

    std::vector<std::pair<std::string, int16_t>> loaded;
    for (const auto& object : objects.Items())
        loaded.emplace_back(object.Name, object.LfdNr);
    // The expected order is D 0.5, B 1, E 2, A 3, C 3. A and C tie at 3.0 and keep their insertion
    // order, and LfdNr becomes the position 1 to 5.
    EXPECT_EQ(loaded, (std::vector<std::pair<std::string, int16_t>>{
                          {"D", 1}, {"B", 2}, {"E", 3}, {"A", 4}, {"C", 5}}));
    // The renumbering is in memory only.
    CBLObjekt stored;
    // Object number 4 in the store is still D, the fourth one inserted, because only the loaded
    // list was renumbered.
    ASSERT_TRUE(GetObject(*db, 1, 4, stored));
    EXPECT_EQ(stored.Name, "D");
}

TEST_F(PointListsTest, BuildDerivesLayersFromCumulativeDepths) {
    const int32_t lot = AddLotWithAllLayers();
    const int32_t sheet = AddSheetTo(lot);
    // The values 4, 12, 20, 30, 45 are cumulative depths.
    AddRowWithPoint(lot, sheet, 1, 0.125f, {4, 12, 20, 30, 45});

    MesspunktList points;
    ASSERT_TRUE(BuildPointList(*db, lot, points));

    ASSERT_EQ(points.Count(), 1);
    const auto point = points.Get(0);
    EXPECT_EQ(point.Bauleistung_ID, lot);
    EXPECT_EQ(point.Aufmassblatt_ID, sheet);
    // Thicknesses are differences of neighbouring depths in layer order: DS 4, BS 12-4=8, TS2
    // 20-12=8, TS 30-20=10, FS 45-30=15.
    EXPECT_FLOAT_EQ(point.DS, 4);
    EXPECT_FLOAT_EQ(point.BS, 8);
    EXPECT_FLOAT_EQ(point.TS2, 8);
    EXPECT_FLOAT_EQ(point.TS, 10);
    EXPECT_FLOAT_EQ(point.FS, 15);
    EXPECT_FLOAT_EQ(point.Station, 0.125f);
    EXPECT_EQ(point.LZA, "mi");
    EXPECT_EQ(point.Flaeche_DS, 100);
    EXPECT_EQ(point.Flaeche_TS2, 60);
    EXPECT_EQ(point.Bemerkungen, "Zeile");
    EXPECT_EQ(point.Hoehe4, 12.345);
    EXPECT_EQ(point.LageZurAchse, -250);
    EXPECT_EQ(points.Get(1).Bauleistung_ID, -1); // past the end: an empty point
}

// Passing a sheet key after the list leaves that sheet's rows out.
TEST_F(PointListsTest, BuildLeavesOutTheSkippedSheet) {
    const int32_t lot = AddLotWithAllLayers();
    const int32_t first = AddSheetTo(lot);
    const int32_t second = AddSheetTo(lot);
    AddRowWithPoint(lot, first, 1, 0.1f, {4, 12, 20, 30, 45});
    AddRowWithPoint(lot, first, 2, 0.3f, {4, 12, 20, 30, 45});
    AddRowWithPoint(lot, second, 3, 0.9f, {4, 12, 20, 30, 45});

    MesspunktList points;
    ASSERT_TRUE(BuildPointList(*db, lot, points));
    EXPECT_EQ(points.Count(), 3);
    // With all three rows, the largest station is the 0.9 of the row on the second sheet.
    EXPECT_FLOAT_EQ(points.LargestStation(), 0.9f);

    // The same list is built again. A count of 2 rather than 5 shows that building replaces
    // earlier content, and the largest station falls back to the 0.3 of the first sheet.
    ASSERT_TRUE(BuildPointList(*db, lot, points, second));
    ASSERT_EQ(points.Count(), 2);
    EXPECT_FLOAT_EQ(points.Get(0).LfdNr, 1);
    EXPECT_FLOAT_EQ(points.Get(1).LfdNr, 2);
    EXPECT_EQ(points.Get(1).Aufmassblatt_ID, first);
    EXPECT_FLOAT_EQ(points.LargestStation(), 0.3f);
}
