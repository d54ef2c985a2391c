/*
 * Tests CAuswertung, the evaluation of one lot, against lots that LotBuilder writes into the test
 * database. SetUp registers an asphalt edition and gives the lot a surface layer with a target
 * thickness of 4.0 cm. Each test then adds the lot, its sheets and points, and optional objects or
 * billing ranges before Run evaluates it. Results are read as display texts, line counts and line
 * indexes, also after narrowing the evaluated range.
 */
#include "evaluation/Auswertung.h"
#include "support/DbFixture.h"
#include "support/LotBuilder.h"

#include <gtest/gtest.h>

namespace {

class AuswertungTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        builder = std::make_unique<LotBuilder>(*db);
        ZTVA_Data edition = ZeroEdition("Test", "26");
        // The edition's ED_DE value and the surface layer's target of 4.0 together set the DS
        // limit these tests expect.
        edition.ED_DE = 15;
        builder->lot.ZTV_Asphalt_ID = builder->AddAsphaltEdition(edition);
        builder->lot.Deckschicht_ID = 23;
        builder->lot.Soll_Deckschicht = 4.0f;
        // PlusNotation 1 makes stations read as "0+000".
        builder->lot.PlusNotation = 1;
    }

    // Runs the evaluation of the builder's lot.
    CAuswertung& Run() {
        // Each call builds a new evaluation, so tests that add another lot in a loop never see an
        // earlier result. The returned reference is valid until the next call.
        evaluation = std::make_unique<CAuswertung>(*db);
        EXPECT_TRUE(evaluation->Run(builder->lot.Bauleistung_ID));
        return *evaluation;
    }

    PointRow Point(float number, float station, float ds) {
        PointRow pointRow;
        pointRow.lfdNr = number;
        pointRow.station = station;
        // Only the first value is set; the other four columns stay zero.
        pointRow.values = {ds, 0, 0, 0, 0};
        return pointRow;
    }

    std::unique_ptr<LotBuilder> builder;
    std::unique_ptr<CAuswertung> evaluation;
};

TEST_F(AuswertungTest, RangeStatisticsOverAllLines) {
    builder->AddLot();
    const int32_t sheet = builder->AddSheet({1, 0, 0, 0, 0});
    builder->AddPoint(sheet, Point(1, 0.1f, 3.1f));
    builder->AddPoint(sheet, Point(2, 0.2f, 3.19f));
    // The DS sum is 3.1 + 3.19 = 6.29 over the two non-zero points.
    builder->AddPoint(sheet, Point(3, 0.3f, 0)); // zero: not counted
    auto& evaluation = Run();
    ASSERT_EQ(evaluation.LineCount(), 3);
    EXPECT_EQ(evaluation.Column(kColumnDS).limit, "3.40");
    EXPECT_EQ(evaluation.Column(kColumnDS).sum, "6.29");
    // The mean is held as 3.14499..., just below the 5: it is shown rounded up.
    EXPECT_EQ(evaluation.Column(kColumnDS).mean, "3.15");
    // Count leaves out the zero value, while PointCount (3) counts every point.
    EXPECT_EQ(evaluation.Count(kColumnDS), 2);
    EXPECT_EQ(evaluation.Count(kColumnBS), 0);
    // A column with no counted value has an empty mean, not "0.00".
    EXPECT_EQ(evaluation.Column(kColumnBS).mean, "");
    EXPECT_EQ(evaluation.PointCount(), 3);
    EXPECT_EQ(evaluation.RangeText(), "0+000 - 1+000");
    EXPECT_EQ(evaluation.LengthText(), "1000");
    EXPECT_EQ(evaluation.LotName(), "Los 1");
    EXPECT_EQ(evaluation.StationDisplayMode(), 0);

    evaluation.SelectRange(1, 2);
    EXPECT_EQ(evaluation.Column(kColumnDS).sum, "3.19");
    EXPECT_EQ(evaluation.PointCount(), 2);
}

TEST_F(AuswertungTest, StationTextsByFormat) {
    struct Case {
        int profile, plus;
        const char* range;
        const char* length;
        int mode;
    };
    const Case cases[] = {
        {0, 1, "1+250 - 2+500", "1250", 0}, {0, 0, "1,250 - 2,500", "1250", 1}, {1, 0, "", "", 2}};
    for (const auto& c : cases) {
        builder->lot.ProfilNr = c.profile;
        builder->lot.PlusNotation = c.plus;
        builder->lot.Station_Anfang = 1.25f;
        builder->lot.Station_Ende = 2.5f;
        // Each case adds a new lot from the builder's changed fields.
        builder->AddLot();
        builder->AddPoint(builder->AddSheet(), Point(1, 1.3f, 4));
        auto& evaluation = Run();
        EXPECT_EQ(evaluation.RangeText(), c.range);
        EXPECT_EQ(evaluation.LengthText(), c.length);
        EXPECT_EQ(evaluation.StationDisplayMode(), c.mode);
    }
}

TEST_F(AuswertungTest, LotWithoutLinesHasNoRangeTexts) {
    builder->AddLot();
    auto& evaluation = Run();
    EXPECT_EQ(evaluation.LineCount(), 0);
    EXPECT_EQ(evaluation.RangeText(), "");
    EXPECT_EQ(evaluation.PointCount(), 0);
    EXPECT_EQ(evaluation.Column(kColumnDS).sum, "");
}

// A lot key that does not exist makes Run fail and leaves no lines.
TEST_F(AuswertungTest, UnknownLotFails) {
    CAuswertung evaluation(*db);
    EXPECT_FALSE(evaluation.Run(42));
    EXPECT_EQ(evaluation.LineCount(), 0);
}

TEST_F(AuswertungTest, SheetsInKeyOrderRowsByNumber) {
    builder->AddLot();
    // The sheet added second appears first in the lines. Within a sheet, point 3 comes before
    // point 4 although 4 was added first.
    const int32_t later = builder->AddSheet({1, 0, 0, 0, 0}, 10);
    const int32_t earlier = builder->AddSheet({1, 0, 0, 0, 0}, 2);
    builder->AddPoint(later, Point(4, 0.4f, 4));
    builder->AddPoint(later, Point(3, 0.3f, 4));
    builder->AddPoint(earlier, Point(1, 0.1f, 4));
    auto& evaluation = Run();
    ASSERT_EQ(evaluation.LineCount(), 3);
    EXPECT_EQ(evaluation.Line(0).number, "1");
    EXPECT_EQ(evaluation.Line(1).number, "3");
    EXPECT_EQ(evaluation.Line(2).number, "4");
}

TEST_F(AuswertungTest, EditionWithoutRowEvaluatesWithZeroParameters) {
    // Edition key 77 has no row, so every edition parameter is zero. The DS limit then equals the
    // 4.0 target, and no multiple is shown.
    builder->lot.ZTV_Asphalt_ID = 77;
    builder->lot.Deckschicht_ID = 27; // porous asphalt: a new edition would start with 15 %
    builder->AddLot();
    builder->AddPoint(builder->AddSheet(), Point(1, 0.1f, 4));
    auto& evaluation = Run();
    EXPECT_EQ(evaluation.Column(kColumnDS).limit, "4.00");
    EXPECT_EQ(evaluation.Column(kColumnDS).times, "");
}

TEST_F(AuswertungTest, BillingRangeEndsOnTheMeasurementLine) {
    builder->AddLot();
    const int32_t sheet = builder->AddSheet({1, 0, 0, 0, 0});
    // Points 1 to 5 sit at km 0.1 to 0.5.
    for (int i = 1; i <= 5; ++i)
        builder->AddPoint(sheet, Point(static_cast<float>(i), 0.1f * static_cast<float>(i), 4));
    // The object's line stands before point 3 and carries its number.
    builder->AddObject("Brücke", 0.3f, 0.35f, true, 1);
    const int16_t range = builder->AddRange(2, 3, 0.2f, 0.3f);
    // Neither 9 nor 99 is a point number of the lot.
    const int16_t open = builder->AddRange(9, 99, 0.0f, 1.0f);
    auto& evaluation = Run();
    ASSERT_EQ(evaluation.LineCount(), 6);
    ASSERT_EQ(evaluation.Line(2).object, 1);

    ASSERT_TRUE(evaluation.SelectBillingRange(range));
    EXPECT_EQ(evaluation.BillingRangeId(), range);
    EXPECT_EQ(evaluation.FirstLine(), 1);
    EXPECT_EQ(evaluation.LastLine(), 3);
    // The object line inside the range is not counted as a point.
    EXPECT_EQ(evaluation.PointCount(), 2);
    EXPECT_EQ(evaluation.RangeText(), "0+200 - 0+300");
    EXPECT_EQ(evaluation.LengthText(), "100");

    // Numbers without a line: from the first to the last line.
    ASSERT_TRUE(evaluation.SelectBillingRange(open));
    EXPECT_EQ(evaluation.FirstLine(), 0);
    EXPECT_EQ(evaluation.LastLine(), 5);

    // Going back to the whole range clears the billing range id to -1. An id that does not exist
    // is refused.
    evaluation.SelectWholeRange();
    EXPECT_EQ(evaluation.BillingRangeId(), -1);
    EXPECT_EQ(evaluation.RangeText(), "0+000 - 1+000");
    EXPECT_FALSE(evaluation.SelectBillingRange(500));
}

TEST_F(AuswertungTest, BillingRangeOfAnotherLotIsRefused) {
    builder->AddLot();
    // The range is created for the first lot; the evaluation then runs on the second lot.
    const int16_t foreign = builder->AddRange(1, 2, 0, 1);
    builder->AddLot();
    auto& evaluation = Run();
    EXPECT_FALSE(evaluation.SelectBillingRange(foreign));
    EXPECT_EQ(evaluation.BillingRangeId(), -1);
}

TEST_F(AuswertungTest, DittoLinesTakeTheStationInTheSearchDirection) {
    // The same three points are evaluated with Flags 0 and 16. The second point has the same
    // station as the first, so it is shown as a ditto mark.
    for (int flags : {0, 16}) {
        builder->lot.Flags = flags;
        builder->AddLot();
        const int32_t sheet = builder->AddSheet({1, 0, 0, 0, 0});
        builder->AddPoint(sheet, Point(1, 0.3f, 4));
        builder->AddPoint(sheet, Point(2, 0.3f, 4)); // ditto
        builder->AddPoint(sheet, Point(3, 0.2f, 4));
        auto& evaluation = Run();
        ASSERT_EQ(evaluation.Line(1).station, "\"");
        if (flags == 0) {
            EXPECT_EQ(evaluation.SmallestStationLine(), 2);
            EXPECT_EQ(evaluation.LargestStationLine(), 0);
        } else {
            // Searching forward the ditto line reads 0.2, the first smallest station.
            EXPECT_EQ(evaluation.SmallestStationLine(), 1);
            EXPECT_EQ(evaluation.LargestStationLine(), 0);
        }
    }
}

} // namespace
