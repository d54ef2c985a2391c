#include "capture/SheetEditing.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

namespace {

// A lot km 1.000 to 1.100, step 50 m, positions li ; re, layers DS and BS.
class SheetEditingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(LageZurAchseList().Add(*db, CLageZurAchse{61, "li ; re"}));
        CBaumassnahme project;
        ASSERT_TRUE(AddProject(*db, project));
        CBauleistung lot;
        lot.Baumassnahme_ID = project.Baumassnahme_ID;
        lot.Station_Anfang = 1.0f;
        lot.Station_Ende = 1.1f;
        lot.Station_Abstand = 50;
        lot.LZA_ID = 61;
        lot.Deckschicht_ID = 1;
        lot.Binderschicht_ID = 1;
        ASSERT_TRUE(AddLot(*db, lot));
        lotId = lot.Bauleistung_ID;
    }

    // Opens a sheet, lets `edit` change the grid and saves it; the sheet's key.
    int32_t Edit(int32_t sheetId, const std::function<void(SheetGrid&)>& edit) {
        SheetSession session;
        EXPECT_EQ(OpenSheetSession(*db, lotId, sheetId, session), SheetOpenOutcome::Opened);
        SheetGrid grid = FilledGrid(session);
        edit(grid);
        EXPECT_TRUE(SaveSheetSession(*db, session, grid));
        return session.sheet.Aufmassblatt_ID;
    }

    std::vector<float> Numbers(int32_t sheetId) {
        std::vector<float> numbers;
        for (const auto& row : ListMeasurements(*db, lotId, sheetId))
            numbers.push_back(row.LfdNr);
        return numbers;
    }

    int32_t lotId = -1;
};

TEST_F(SheetEditingTest, RowsKeepTheirDataWhenRenumbered) {
    // Two new sheets: the first over km 1.000 (two rows), the second after it.
    const int32_t first = Edit(-1, [](SheetGrid& grid) {
        grid.SetCellText(0, kGridFirstValue, "4");
        grid.SetCellText(1, kGridFirstValue, "5");
        grid.DeleteRows({2, 3, 4, 5}); // only km 1.000 stays
    });
    CAufmassblatt sheet;
    ASSERT_TRUE(GetSheet(*db, first, sheet));
    sheet.Station_Ende = 1.0f;
    ASSERT_TRUE(ChangeSheet(*db, sheet));
    const int32_t second =
        Edit(-1, [](SheetGrid& grid) { grid.SetCellText(0, kGridFirstValue, "6"); });
    ASSERT_EQ(Numbers(first), (std::vector<float>{1, 2}));
    ASSERT_EQ(Numbers(second), (std::vector<float>{3, 4, 5, 6}));
    CAufmassblatt secondSheet;
    ASSERT_TRUE(GetSheet(*db, second, secondSheet));
    EXPECT_FLOAT_EQ(secondSheet.Station_Anfang, 1.05f);
    EXPECT_EQ(secondSheet.LfdNr, 2);

    // Heights and partial areas belong to the row "re", wherever it ends up.
    CMessung re;
    ASSERT_TRUE(GetMeasurement(*db, lotId, first, 2, re));
    re.Hoehe3 = 123.5;
    ASSERT_TRUE(ChangeMeasurementAll(*db, re));
    CMesspunktRow rePoint;
    ASSERT_TRUE(GetPoint(*db, lotId, 2, rePoint));
    rePoint.Flaeche_DS = 42;
    ASSERT_TRUE(ChangePoint(*db, rePoint));

    // A row inserted in front of "re": the first sheet grows by one number, the second
    // sheet's rows and points move up to make room.
    Edit(first, [](SheetGrid& grid) {
        grid.DuplicateRow(0, 1);
        grid.SetCellText(1, kGridFirstValue, "4,4");
    });
    EXPECT_EQ(Numbers(first), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(Numbers(second), (std::vector<float>{4, 5, 6, 7}));
    const auto rows = ListMeasurements(*db, lotId, first);
    EXPECT_FLOAT_EQ(rows[1].Schicht1, 4.4f);
    EXPECT_EQ(rows[2].LZA, "re");
    EXPECT_DOUBLE_EQ(rows[2].Hoehe3, 123.5);
    ASSERT_TRUE(GetPoint(*db, lotId, 3, rePoint));
    EXPECT_FLOAT_EQ(rePoint.Flaeche_DS, 42.0f);
    EXPECT_FLOAT_EQ(ListMeasurements(*db, lotId, second)[0].Schicht1, 6.0f);

    // Rows given up lose their numbers and points. Reopened, the grid shows li, a default
    // row for the expected "re", then the second li and re where the station has passed.
    Edit(first, [](SheetGrid& grid) {
        ASSERT_EQ(grid.Row(1).kind, SheetRowKind::Default);
        grid.DeleteRows({0, 1, 2});
    });
    EXPECT_EQ(Numbers(first), (std::vector<float>{1}));
    CMesspunktRow gone;
    EXPECT_FALSE(GetPoint(*db, lotId, 2, gone));
    EXPECT_FALSE(GetPoint(*db, lotId, 3, gone));
    EXPECT_DOUBLE_EQ(ListMeasurements(*db, lotId, first)[0].Hoehe3, 123.5);
}

TEST_F(SheetEditingTest, UnchangedSaveWritesNothing) {
    const int32_t sheetId = Edit(-1, [](SheetGrid& grid) { grid.SetCellText(0, 3, "4"); });
    db->SetModified(false);
    Edit(sheetId, [](SheetGrid&) {});
    EXPECT_FALSE(db->IsModified());
}

} // namespace
