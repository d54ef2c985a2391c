/*
 * Exercises DeleteSheetWithRows. Deleting a sheet must also delete its measurement rows and the
 * lot's points of the same numbers, renumber the remaining sheets without a gap and mark the
 * database modified. When the deletion fails, every table must stay as it was. SetUp seeds two
 * lots and then clears the modified flag, so a test sees only what the deletion itself changed.
 */
#include "persistence/SheetDeletion.h"

#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>

namespace {

// Two lots; lot A has sheets 1 to 3 with rows (and points) 1-2, 3-4, 5-6; lot B has a
// sheet 2 with row 3, whose point shares a number with lot A's.
class SheetDeletionTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        lotA = AddLotToProject();
        lotB = AddLotToProject();
        for (int16_t n = 1; n <= 3; ++n)
            sheetsA.push_back(AddSheetWithRows(lotA, n, {2.0f * n - 1, 2.0f * n}));
        sheetB = AddSheetWithRows(lotB, 2, {3});
        db->SetModified(false);
    }

    int32_t AddLotToProject() {
        CBauleistung lot;
        EXPECT_TRUE(AddLot(*db, lot));
        return lot.Bauleistung_ID;
    }

    // Each row is paired with a point of the same number in the sheet's lot. The tests use this
    // pairing to see which points left together with a sheet.
    int32_t AddSheetWithRows(int32_t lot, int16_t number, const std::vector<float>& rows) {
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = lot;
        sheet.LfdNr = number;
        EXPECT_TRUE(AddSheet(*db, sheet));
        for (float n : rows) {
            CMessung row;
            row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            row.LfdNr = n;
            EXPECT_TRUE(AddMeasurement(*db, row));
            CMesspunktRow point;
            point.Bauleistung_ID = lot;
            point.LfdNr = n;
            EXPECT_TRUE(AddPoint(*db, point));
        }
        return sheet.Aufmassblatt_ID;
    }

    std::vector<float> Points(int32_t lot) {
        std::vector<float> numbers;
        for (const auto& point : ListPoints(*db, lot))
            numbers.push_back(point.LfdNr);
        return numbers;
    }

    int16_t Number(int32_t sheetId) {
        CAufmassblatt sheet;
        EXPECT_TRUE(GetSheet(*db, sheetId, sheet));
        return sheet.LfdNr;
    }

    // The keys stay -1 until SetUp stores the lots and sheets.
    int32_t lotA = -1, lotB = -1, sheetB = -1;
    std::vector<int32_t> sheetsA;
};

} // namespace

using ::testing::ElementsAre;

TEST_F(SheetDeletionTest, MiddleSheetGoesWithItsRowsAndPoints) {
    now += 100;
    ASSERT_TRUE(DeleteSheetWithRows(*db, sheetsA[1]));
    EXPECT_TRUE(db->IsModified());
    EXPECT_EQ(ListSheets(*db, lotA).size(), 2u);
    EXPECT_EQ(Number(sheetsA[0]), 1);
    // The former third sheet moves down to number 2, closing the gap.
    EXPECT_EQ(Number(sheetsA[2]), 2);
    // Points 3 and 4, which matched the deleted sheet's rows, are gone.
    EXPECT_THAT(Points(lotA), ElementsAre(1, 2, 5, 6));
    EXPECT_TRUE(ListMeasurements(*db, lotA, sheetsA[1]).empty());
    EXPECT_EQ(ListMeasurements(*db, lotA, sheetsA[2]).size(), 2u);
    // The other lot keeps its sheet number and its point of the same number.
    EXPECT_EQ(Number(sheetB), 2);
    EXPECT_THAT(Points(lotB), ElementsAre(3));
}

TEST_F(SheetDeletionTest, UnknownSheetDeletesNothing) {
    // 999 is no sheet key here. The call fails without setting the modified flag and without any
    // message.
    EXPECT_FALSE(DeleteSheetWithRows(*db, 999));
    EXPECT_FALSE(db->IsModified());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SheetDeletionTest, EngineErrorLeavesEverythingInPlace) {
    // A trigger makes the renumbering fail after the rows were already deleted.
    db->Connection().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON Aufmassblatt BEGIN "
                             "SELECT RAISE(ABORT, 'gesperrt'); END");
    // The whole deletion fails with a single message carrying the trigger's text. The rows and
    // points deleted before the failing update are all present again.
    EXPECT_FALSE(DeleteSheetWithRows(*db, sheetsA[0]));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_THAT(prompter.messages[0].text, ::testing::HasSubstr("gesperrt"));
    EXPECT_EQ(ListSheets(*db, lotA).size(), 3u);
    EXPECT_THAT(Points(lotA), ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(ListMeasurements(*db, lotA, sheetsA[0]).size(), 2u);
}
