/*
 * Tests, on a fixture with twelve measuring points, that a remark entered for an evaluation line
 * reaches the line, the stored point and the stored measurement, and survives reloading. It also
 * tests that the evaluation's place and date are written to the lot, the evaluation and the
 * database. RemarkLines gives the indices of lines that can take a remark, and LineOf maps a point
 * number onto one of them.
 */
#include "evaluation/EvaluationRemarks.h"
#include "evaluation/Auswertung.h"
#include "evaluation/EvaluationLoad.h"
#include "evaluation/EvaluationPlaceDate.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"
#include "support/BillingEvaluationFixture.h"

#include <gmock/gmock.h>

namespace {

class EvaluationRemarksTest : public BillingEvaluationTest {
protected:
    EvaluationRemarksTest() : BillingEvaluationTest(12) {}

    // The index of the line of point `number`.
    int LineOf(const std::string& number) {
        // Only remark lines are searched, so an object line is never returned. When no line has
        // the number, a failure is recorded and -1 comes back.
        for (const int index : RemarkLines(*evaluation))
            if (evaluation->Line(index).number == number)
                return index;
        ADD_FAILURE() << "no line " << number;
        return -1;
    }
};

TEST_F(EvaluationRemarksTest, RemarkLinesAreTheMeasuringPoints) {
    const auto lines = RemarkLines(*evaluation);
    ASSERT_EQ(lines.size(), 12u);
    for (const int index : lines) {
        EXPECT_EQ(evaluation->Line(index).object, 0);
        EXPECT_FALSE(evaluation->Line(index).number.empty());
    }
}

TEST_F(EvaluationRemarksTest, RemarkReachesPointRowAndLine) {
    const int line = LineOf("4");
    // The remark is expected in three places: the point row and the sheet's measurement row, both
    // looked up by LfdNr 4.0, and the evaluation line itself.
    ASSERT_TRUE(StoreLineRemark(*db, *evaluation, line, "Nachmessung am 3.7."));
    EXPECT_TRUE(db->IsModified());
    EXPECT_EQ(evaluation->Line(line).remark, "Nachmessung am 3.7.");
    CMesspunktRow point;
    ASSERT_TRUE(GetPoint(*db, billing.lot.lotId, 4.0f, point));
    EXPECT_EQ(point.Bemerkungen, "Nachmessung am 3.7.");
    CMessung row;
    ASSERT_TRUE(GetMeasurement(*db, billing.lot.lotId, billing.sheetId, 4.0f, row));
    EXPECT_EQ(row.Bemerkungen, "Nachmessung am 3.7.");
    // An evaluation built again shows it too.
    CAuswertung again(*db);
    ASSERT_TRUE(LoadEvaluation(again, billing.lot.lotId));
    EXPECT_EQ(again.Line(line).remark, "Nachmessung am 3.7.");
}

TEST_F(EvaluationRemarksTest, UnchangedRemarkWritesNothing) {
    const int line = LineOf("4");
    const std::string before = evaluation->Line(line).remark;
    ASSERT_FALSE(before.empty());
    // Storing the same text returns true yet leaves the database unmodified. Index -1 and
    // LineCount(), one past the end, are rejected with false.
    EXPECT_TRUE(StoreLineRemark(*db, *evaluation, line, before));
    EXPECT_FALSE(db->IsModified());
    EXPECT_FALSE(StoreLineRemark(*db, *evaluation, -1, "x"));
    EXPECT_FALSE(StoreLineRemark(*db, *evaluation, evaluation->LineCount(), "x"));
}

TEST_F(EvaluationRemarksTest, PlaceAndDateAreStoredInLotAndEvaluation) {
    EXPECT_EQ(PlaceDateOf(*db, lot).place, "Kiel");
    EXPECT_EQ(PlaceDateOf(*db, lot).date, 1718532000);
    ASSERT_TRUE(StorePlaceDate(*db, *evaluation, lot, {"Husum", 1720000000}));
    EXPECT_TRUE(db->IsModified());
    EXPECT_EQ(lot.Auswertungsort, "Husum");
    EXPECT_EQ(evaluation->Lot().Auswertungsdatum, 1720000000);
    CBauleistung stored;
    ASSERT_TRUE(GetLot(*db, billing.lot.lotId, stored));
    EXPECT_EQ(stored.Auswertungsort, "Husum");
    EXPECT_EQ(stored.Auswertungsdatum, 1720000000);
}

TEST_F(EvaluationRemarksTest, EmptyPlaceShowsTheDefaultPlace) {
    ASSERT_TRUE(OrtList().Add(*db, {5, "Lübeck"}));
    db->defaults.row.OrtAuswertung_ID = 5;
    // With the lot's place cleared, PlaceDateOf falls back to the place whose key is the defaults'
    // OrtAuswertung_ID, here 5.
    lot.Auswertungsort.clear();
    EXPECT_EQ(PlaceDateOf(*db, lot).place, "Lübeck");
}

} // namespace
