/*
 * Tests point compensation, where a layer above its target (sd) gives surplus to a layer below its
 * limit, and TestBelow, which reports a layer under its limit. The fixture builds a CAuswertung on
 * a CDb over a recording prompter, fills targets and limits as text and sets the rule options.
 * Each parameter case then runs CompensatePoint on one point's values and checks the values, the
 * transfer amounts and the per-item compensated flags.
 */
#include "evaluation/PointCompensation.h"
#include "evaluation/Auswertung.h"
#include "persistence/CDb.h"
#include "support/RecordingPrompter.h"

#include <gmock/gmock.h>

#include <ostream>

using ::testing::ElementsAreArray;

namespace {

// Targets and limits of the items: TS 10.0 / 9.00, BS 8.0 / 8.00, DS 4.0 / 3.40, TS2 8.0 /
// 7.20; Decke and the package have no limits here.
struct PointCase {
    const char* name;
    // Sets the lot's OptZTVA_2026 switch.
    bool rules25;
    // Sets Ausgleich_nur1Schicht.
    bool onlyLayerAbove;
    // When false, the TS2 item is disabled.
    bool withTS2;
    // TS, BS, DS, Decke, package, TS2 before and after.
    std::array<float, kItems> before;
    std::array<float, kItems> after;
    std::array<float, 6> transfers; // DS>BS, BS>TS2, TS2>TS, DS>TS2, DS>TS, BS>TS
    // 1 for each item that received a transfer, whether or not it reached its limit.
    std::array<int, kItems> compensated;
};

// Lets gtest show a case by its name in test names and failure output.
void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class PointCompensationTest : public ::testing::TestWithParam<PointCase> {
protected:
    // Built in declaration order: prompter, db, then evaluation on db.
    PointCompensationTest() : db(prompter), evaluation(db) {}

    void SetUpEvaluation(bool rules25, bool onlyLayerAbove, bool withTS2) {
        evaluation.Lot().ztva.OptZTVA_2026 = rules25 ? 1 : 0;
        evaluation.Lot().Ausgleich_nur1Schicht = onlyLayerAbove ? 1 : 0;
        const auto set = [&](int column, const char* sd, const char* limit) {
            evaluation.Column(column).sd = sd;
            evaluation.Column(column).limit = limit;
        };
        set(kColumnTS, "10.0", "9.00");
        set(kColumnBS, "8.0", "8.00");
        set(kColumnDS, "4.0", "3.40");
        set(kColumnTS2, "8.0", "7.20");
        // Items follow value order TS, BS, DS, Decke, package, TS2; only TS2 is ever disabled
        // here.
        evaluation.itemEnabled = {1, 1, 1, 1, 1, withTS2 ? 1 : 0};
    }

    RecordingPrompter prompter;
    CDb db;
    CAuswertung evaluation;
};

TEST_P(PointCompensationTest, MovesSurplusToTheLayersBelow) {
    const PointCase& c = GetParam();
    SetUpEvaluation(c.rules25, c.onlyLayerAbove, c.withTS2);
    CAbrechnungszeile point;
    point.values = c.before;
    CompensatePoint(point, evaluation);
    for (int i = 0; i < kItems; ++i)
        EXPECT_FLOAT_EQ(point.values[static_cast<size_t>(i)], c.after[static_cast<size_t>(i)])
            << "item " << i;
    for (size_t i = 0; i < c.transfers.size(); ++i)
        EXPECT_NEAR(point.transfers[i], c.transfers[i], 1e-6) << "transfer " << i;
    EXPECT_THAT(point.compensated, ElementsAreArray(c.compensated));
}

// In the binder case TS takes 0.5 of BS's 0.6 surplus, just what lifts it to 9.00. With rounding,
// TS takes the whole 0.123 yet shows 8.12. With TS2 on, DS's 1.5 surplus gives 0.5 to BS and then
// 0.5 to TS. Under rules25, DS gives nothing. With only the layer above, TS takes 0.2 from TS2 and
// nothing from BS.
INSTANTIATE_TEST_SUITE_P(Cases, PointCompensationTest,
                         ::testing::Values(
                             // BS 0.6 above its SD lifts TS exactly to its limit.
                             PointCase{"BinderLiftsBaseCourseToItsLimit",
                                       false,
                                       false,
                                       false,
                                       {8.5f, 8.6f, 4.0f, 12.6f, 21.1f, 0},
                                       {9.0f, 8.1f, 4.0f, 12.6f, 21.1f, 0},
                                       {0, 0, 0, 0, 0, 0.5f},
                                       {1, 0, 0, 0, 0, 0}},
                             PointCase{"OnlyTheLayerAbove",
                                       false,
                                       true,
                                       false,
                                       {8.5f, 8.6f, 4.0f, 12.6f, 21.1f, 0},
                                       {8.5f, 8.6f, 4.0f, 12.6f, 21.1f, 0},
                                       {0, 0, 0, 0, 0, 0},
                                       {0, 0, 0, 0, 0, 0}},
                             // Values are rounded to two decimals after each transfer.
                             PointCase{"RoundedToTwoDecimals",
                                       false,
                                       false,
                                       false,
                                       {8.0f, 8.123f, 4.0f, 12.1f, 20.1f, 0},
                                       {8.12f, 8.0f, 4.0f, 12.1f, 20.1f, 0},
                                       {0, 0, 0, 0, 0, 0.123f},
                                       {1, 0, 0, 0, 0, 0}},
                             PointCase{"EarlierSurfaceCourseToBinderThenDown",
                                       false,
                                       false,
                                       true,
                                       {8.5f, 7.5f, 5.5f, 13.0f, 30.0f, 8.0f},
                                       {9.0f, 8.0f, 4.5f, 13.0f, 30.0f, 8.0f},
                                       {0.5f, 0, 0, 0, 0.5f, 0},
                                       {1, 1, 0, 0, 0, 0}},
                             PointCase{"Rules25WithoutTheSurfaceCourse",
                                       true,
                                       false,
                                       true,
                                       {8.5f, 7.5f, 5.5f, 13.0f, 30.0f, 8.0f},
                                       {8.5f, 7.5f, 5.5f, 13.0f, 30.0f, 8.0f},
                                       {0, 0, 0, 0, 0, 0},
                                       {0, 0, 0, 0, 0, 0}},
                             PointCase{"Rules25OnlyTheLayerAbove",
                                       true,
                                       true,
                                       true,
                                       {8.8f, 8.5f, 4.0f, 12.5f, 30.0f, 8.5f},
                                       {9.0f, 8.5f, 4.0f, 12.5f, 30.0f, 8.3f},
                                       {0, 0, 0.2f, 0, 0, 0},
                                       {1, 0, 0, 0, 0, 0}},
                             // A zero value takes nothing.
                             PointCase{"ZeroTargetTakesNothing",
                                       false,
                                       false,
                                       false,
                                       {0, 8.6f, 4.0f, 12.6f, 0, 0},
                                       {0, 8.6f, 4.0f, 12.6f, 0, 0},
                                       {0, 0, 0, 0, 0, 0},
                                       {0, 0, 0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointCompensationTest, BelowIsAThirtyTwoBitComparison) {
    SetUpEvaluation(false, false, true);
    // 9.20 is 9.1999998 as a 32-bit float: a value of 9.2f is not below it, although it is
    // below the 64-bit 9.2.
    evaluation.Column(kColumnTS).limit = "9.20";
    CAbrechnungszeile point;
    point.values = {9.2f, 8.0f, 4.0f, 12.0f, 30.0f, 7.1f};
    // TS2 at 7.1 is below its 7.20 limit while TS is not below its own, so TS2 is reported.
    EXPECT_EQ(TestBelow(point, evaluation), kItemTS2);
    EXPECT_THAT(point.below, ElementsAreArray({0, 0, 0, 0, 0, 1}));
    point.values[kItemTS] = 9.19f;
    // With both TS and TS2 below, TS is the one returned.
    EXPECT_EQ(TestBelow(point, evaluation), kItemTS);
    // Disabled items and zero values are never below.
    evaluation.itemEnabled[kItemTS] = 0;
    point.values[kItemTS2] = 0;
    // -1 means no item is below.
    EXPECT_EQ(TestBelow(point, evaluation), -1);
}

} // namespace
