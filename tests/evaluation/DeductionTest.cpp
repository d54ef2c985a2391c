/*
 * Checks the deduction computations on an evaluation whose column blocks, deduction settings and
 * deduction list are filled by hand: per-point and single-value deductions, unit prices, row
 * factors, mean-value deductions and the totals. The fixture builds a `CAuswertung` on a `CDb`,
 * writes text thicknesses into its columns and appends points, and then runs the function under
 * test. Single-value deductions write into `rows`, whose per-item accumulators the later checks
 * read. `PointDeduction` and `ComputeDeductionTotals` are also called directly on those results.
 * Two parameterised suites cover float rounding and the choice between the base courses and the
 * package.
 */
#include "evaluation/Deduction.h"
#include "evaluation/Auswertung.h"
#include "evaluation/DeductionResult.h"
#include "persistence/CDb.h"
#include "support/RecordingPrompter.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <ostream>

using ::testing::ElementsAre;

namespace {

// An evaluation whose column blocks, settings and deduction list are set by hand; the
// deduction needs no database.
class DeductionTest : public ::testing::Test {
protected:
    // The members are built in declaration order, so `db` gets a constructed `prompter` and
    // `evaluation` a constructed `db`. All six items start enabled, so an item only drops out
    // where a test clears it.
    DeductionTest() : db(prompter), evaluation(db) { evaluation.itemEnabled = {1, 1, 1, 1, 1, 1}; }

    // Every thickness goes in as text, the way the evaluation keeps it. `meanLimit` defaults to
    // empty because only the mean-value deduction reads it.
    void SetColumn(int column, const char* sd, const char* limit, const char* billing,
                   const char* meanLimit = "") {
        ColumnBlock& block = evaluation.Column(column);
        block.sd = sd;
        block.limit = limit;
        block.billing = billing;
        block.meanLimit = meanLimit;
    }

    // A point of the deduction list, below in the items given with their values; every area
    // is `area`.
    void AddPoint(const std::string& number, std::map<int, float> values, const char* area) {
        CAbrechnungszeile point;
        point.number = number;
        for (const auto& [item, value] : values) {
            // Only the given items get a value and a below flag. The other items stay as
            // `CAbrechnungszeile` initialises them, so the point takes part in the given items
            // only.
            point.values[static_cast<size_t>(item)] = value;
            point.below[static_cast<size_t>(item)] = 1;
        }
        // Fills the area of every item, even those without a value, so the deduction can read the
        // area of whichever item it charges.
        point.areas.fill(area);
        evaluation.deductionList.push_back(point);
    }

    // Runs the deduction by single values; the texts of each deducted point by item.
    std::map<int, std::vector<std::string>> Deduct() {
        std::map<int, std::vector<std::string>> deductions;
        // The callback fires once for each point the deduction charges, so an item with no charged
        // point never appears as a key in the returned map.
        SingleValueDeduction(rows, evaluation, [&](int item, const CAbzugszeile& accumulator) {
            deductions[item].push_back(accumulator.deductionText);
        });
        return deductions;
    }

    // Holds the running count, sum and texts of one item after `Deduct`. It is only meaningful
    // once `Deduct` has filled `rows`.
    const CAbzugszeile& Accumulator(int item) {
        return rows.accumulators[static_cast<size_t>(item)];
    }

    // Keep this declaration order: `db` needs `prompter` and `evaluation` needs `db` in the
    // constructor's initialiser list.
    RecordingPrompter prompter;
    CDb db;
    CAuswertung evaluation;
    CAbzugszeilen rows;
};

TEST_F(DeductionTest, PointBelowTheBaseCourseLimit) {
    // SD 10.0, limit 9.00 and billing 10.00 for TS. With an offer price of 10 the first point
    // falls 0.50 short: 0.50 / 10.0 · 3.75 · 10 · 20.00 = 37.50.
    SetColumn(kColumnTS, "10.0", "9.00", "10.00");
    evaluation.deductionSettings.AEP_TS = 10;
    evaluation.deductionSettings.Einzel[kItemTS] = 1;
    AddPoint("7", {{kItemTS, 8.5f}}, "20.00");
    AddPoint("8", {{kItemTS, 8.996f}}, "20.00"); // 9.00 after rounding: at the limit
    Deduct();
    const CAbzugszeile& ts = Accumulator(kItemTS);
    // Only point 7 is charged, because point 8 rounds onto the limit. The count and sum therefore
    // hold the one deduction, and nothing is put in parentheses.
    EXPECT_EQ(ts.count, 1);
    EXPECT_EQ(ts.sumText, "37.50");
    EXPECT_EQ(ts.notGranted, 0);
    // The point at the limit leaves the accumulator's point texts empty.
    EXPECT_EQ(ts.number, "");
    EXPECT_EQ(ts.deductionText, "");

    CAbzugszeile accumulator;
    // The point index starts at 1, so 1 is point "7". The call fills a fresh accumulator with
    // every text of that single point.
    ASSERT_TRUE(PointDeduction(accumulator, evaluation, kItemTS, 1, rows));
    EXPECT_EQ(accumulator.number, "7");
    EXPECT_EQ(accumulator.shortfallText, "0.50");
    EXPECT_EQ(accumulator.sdText, "10.0");
    EXPECT_EQ(accumulator.factorText, "3.75");
    EXPECT_EQ(accumulator.epText, "10.00");
    EXPECT_EQ(accumulator.areaText, "20.00");
    EXPECT_EQ(accumulator.deductionText, "37.50");
    // Index 2 is the point at the limit, which yields no deduction. Index 3 lies past the two
    // points, and neither call changes the count.
    EXPECT_FALSE(PointDeduction(accumulator, evaluation, kItemTS, 2, rows));
    EXPECT_FALSE(PointDeduction(accumulator, evaluation, kItemTS, 3, rows));
    EXPECT_EQ(accumulator.count, 1);
    // Counts both points flagged below in TS, including the one that rounds onto the limit and is
    // not charged.
    EXPECT_EQ(CountBelow(evaluation, kItemTS), 2);
}

// Points whose two-decimal value is not exact as a float: the deduction rounds the exact
// product, so a point one float step off its value still gives the right cent.
struct PointValueCase {
    // The case name is printed by `PrintTo` and is also the name of the instantiated test.
    const char* name;
    int item;
    int column;
    const char* sd;
    const char* limit;
    // The offer price goes into `AEP_TS` or `AEP_DS`, depending on the item.
    float offerPrice;
    float value;
    const char* area;
    const char* shortfall;
    const char* deduction;
};

void PrintTo(const PointValueCase& c, std::ostream* os) {
    *os << c.name;
}

class DeductionPointValueTest : public DeductionTest,
                                public ::testing::WithParamInterface<PointValueCase> {};

TEST_P(DeductionPointValueTest, RoundsTheExactDeduction) {
    const PointValueCase& c = GetParam();
    // Billing is set to the SD, so the unit price equals the offer price: SD / SD · price.
    SetColumn(c.column, c.sd, c.limit, c.sd);
    auto& s = evaluation.deductionSettings;
    (c.item == kItemTS ? s.AEP_TS : s.AEP_DS) = c.offerPrice;
    s.Einzel[static_cast<size_t>(c.item)] = 1;
    AddPoint("4", {{c.item, c.value}}, c.area);
    // Exactly one deducted text is expected, because the case adds a single point below in its
    // item.
    EXPECT_THAT(Deduct()[c.item], ElementsAre(c.deduction));
    const CAbzugszeile& accumulator = Accumulator(c.item);
    EXPECT_EQ(accumulator.sumText, c.deduction);

    CAbzugszeile point;
    ASSERT_TRUE(PointDeduction(point, evaluation, c.item, 1, rows));
    EXPECT_EQ(point.shortfallText, c.shortfall);
    EXPECT_EQ(point.deductionText, c.deduction);

    // The maximum and the total take the single-value total as it is.
    std::array<std::string, kItems> single{};
    single[static_cast<size_t>(c.item)] = accumulator.sumText;
    // No mean deductions are given, so the maximum and the total must be the single-value sum text
    // unchanged, with no further rounding.
    const DeductionTotals totals = ComputeDeductionTotals(single, {});
    EXPECT_EQ(totals.maxima[static_cast<size_t>(c.item)], c.deduction);
    EXPECT_EQ(totals.total, c.deduction);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeductionPointValueTest,
                         ::testing::Values(
                             // 0.50 / 11.1 · 3.75 · 42.95 · 66.67 = 483.6953...
                             PointValueCase{"BaseCourse", kItemTS, kColumnTS, "11.1", "11.10",
                                            42.95f, 10.6f, "66.67", "0.50", "483.70"},
                             // 0.04 / 4.0 · 3.75 · 1.20 · 4587.89 = 206.45505 exactly
                             PointValueCase{"Surface", kItemDS, kColumnDS, "4.0", "3.17", 1.2f,
                                            3.13f, "4587.89", "0.04", "206.46"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeductionTest, ItemsWithoutSingleValueFlagAreNotDeducted) {
    SetColumn(kColumnTS, "10.0", "9.00", "10.00");
    evaluation.deductionSettings.AEP_TS = 10;
    AddPoint("7", {{kItemTS, 8.5f}}, "20.00");
    // Without `Einzel` set for TS, the callback never runs and the TS sum stays empty even though
    // the point is 0.50 below its limit.
    EXPECT_TRUE(Deduct().empty());
    EXPECT_EQ(Accumulator(kItemTS).sumText, "");
}

TEST_F(DeductionTest, UnitPrices) {
    auto& s = evaluation.deductionSettings;
    s.AEP_TS = 12;
    s.AEP_BS = 8;
    s.AEP_DS = 12;
    s.Einzel[kItemDecke] = 1;
    SetColumn(kColumnTS, "10.0", "9.00", "9.50");
    SetColumn(kColumnBS, "8.0", "8.00", "8.00");
    SetColumn(kColumnDS, "4.0", "3.40", "4.00");
    SetColumn(kColumnDecke, "12.0", "10.20", "11.40");
    SetColumn(kColumnPackage, "22.0", "19.80", "21.00");
    // By offer price, Decke is BS + DS = 8 + 12 = 20.00 and the package is Decke + TS = 20 + 12 =
    // 32.00. TS2 has no price, so its entry is empty.
    ComputeUnitPrices(evaluation);
    EXPECT_THAT(evaluation.unitPrices, ElementsAre("12.00", "", "8.00", "12.00", "20.00", "32.00",
                                                   "8.00", "20.00", "12.00", "31.40", "11.40", ""));
    // `ItemEP` reads the Decke price from the computed `unitPrices`, so `ComputeUnitPrices` must
    // run first.
    EXPECT_EQ(ItemEP(evaluation, kItemDecke), "20.00");

    // By thickness: (billing thickness / SD) · summed offer prices.
    s.EP_berechnen = 1;
    ComputeUnitPrices(evaluation);
    // Decke billing 11.40 over SD 12.0 times 20 gives 0.95 · 20 = 19.00.
    EXPECT_EQ(evaluation.unitPrices[7], "19.00");
    // Package billing 21.00 over SD 22.0 times 32 gives 30.545…, which rounds to 30.55.
    EXPECT_EQ(evaluation.unitPrices[9], "30.55");

    // Without Einzel_Decke there is no Decke price; a package without SD has no EP by
    // thickness.
    s.Einzel[kItemDecke] = 0;
    evaluation.Column(kColumnPackage).sd.clear();
    ComputeUnitPrices(evaluation);
    // With `Einzel` for Decke cleared, the Decke offer sum is empty. The package entry by
    // thickness is empty too, because its SD was cleared.
    EXPECT_EQ(evaluation.unitPrices[4], "");
    EXPECT_EQ(evaluation.unitPrices[7], "");
    EXPECT_EQ(evaluation.unitPrices[9], "");
}

TEST_F(DeductionTest, RowSetUpFactorsAndDisabledItems) {
    SetColumn(kColumnTS, "10.0", "9.00", "9.50");
    SetColumn(kColumnDecke, "12.0", "10.20", "12.00");
    SetColumn(kColumnPackage, "22.0", "19.80", "22.00");
    evaluation.deductionSettings.AEP_TS = 12;
    SetUpRows(evaluation, rows);
    // Under the earlier rules both Decke and the package take the factor 3.75. `SetUpRows` also
    // copies each column block into its row, as the limit check shows.
    EXPECT_EQ(rows.rows[kItemDecke].factorText, "3.75");
    EXPECT_EQ(rows.rows[kItemPackage].factorText, "3.75");
    EXPECT_EQ(rows.rows[kItemTS].block.limit, "9.00");
    EXPECT_EQ(DeductionItemLabel(evaluation.Lot(), kItemPackage), "Decke + TS");

    evaluation.Lot().ztva.OptZTVA_2026 = 1;
    evaluation.itemEnabled[kItemTS] = 0;
    SetUpRows(evaluation, rows);
    // With `OptZTVA_2026` set, Decke and the package rise to 4.50, while TS keeps 3.75 even though
    // it is disabled.
    EXPECT_EQ(rows.rows[kItemDecke].factorText, "4.50");
    EXPECT_EQ(rows.rows[kItemPackage].factorText, "4.50");
    EXPECT_EQ(rows.rows[kItemTS].factorText, "3.75");
    EXPECT_EQ(DeductionItemLabel(evaluation.Lot(), kItemPackage), "DS+BS+TS");
    // A disabled layer has no billing unit price.
    EXPECT_EQ(ItemEP(evaluation, kItemTS), "");
}

TEST_F(DeductionTest, MeanDeduction) {
    // The mean deduction measures the billing thickness against the fourth argument, the
    // mean-value limit 3.60, not against the limit 3.40.
    SetColumn(kColumnDS, "4.0", "3.40", "3.50", "3.60");
    auto& s = evaluation.deductionSettings;
    s.AEP_DS = 22.86f; // 3.50 / 4.0 · 22.86 = 20.00
    s.Flaeche_DS = 1000;
    ComputeUnitPrices(evaluation);
    EXPECT_EQ(ItemEP(evaluation, kItemDS), "20.00");
    // Nothing is returned for DS while its `Mittel` flag is clear, even though the billing
    // thickness lies below the mean-value limit.
    EXPECT_EQ(MeanDeduction(evaluation, kItemDS), "");
    s.Mittel[kItemDS] = 1;
    // (3.60 − 3.50) / 4.0 · 3.75 · 20.00 · 1000 = 1875.00.
    EXPECT_EQ(MeanDeduction(evaluation, kItemDS), "1875.00");
    // Decke uses 4.5 under the 25 rules.
    SetColumn(kColumnDecke, "4.0", "3.40", "3.50", "3.60");
    s.Mittel[kItemDecke] = 1;
    s.Flaeche_Decke = 1000;
    s.AEP_BS = 10;
    s.Einzel[kItemDecke] = 1;
    SetColumn(kColumnBS, "1.0", "1.00", "1.00");
    evaluation.Lot().ztva.OptZTVA_2026 = 1;
    ComputeUnitPrices(evaluation); // EP Decke = 10.00 + 20.00
    // The same shortfall with factor 4.50 and EP 30.00: 0.025 · 4.5 · 30 · 1000 = 3375.00.
    EXPECT_EQ(MeanDeduction(evaluation, kItemDecke), "3375.00");
    // Billing thickness at the mean-value limit: nothing.
    evaluation.Column(kColumnDS).billing = "3.60";
    EXPECT_EQ(MeanDeduction(evaluation, kItemDS), "");
}

TEST_F(DeductionTest, TotalsTakeTheLargerDeductionOfEachItem) {
    // Entries are per item. An empty text counts as no deduction when compared against the other
    // array.
    std::array<std::string, kItems> single{"100.00", "20.00", "", "", "", "55.50"};
    std::array<std::string, kItems> means{"150.00", "10.00", "", "", "", ""};
    const DeductionTotals totals = ComputeDeductionTotals(single, means);
    EXPECT_THAT(totals.maxima, ElementsAre("150.00", "20.00", "", "", "", "55.50"));
    // The total sums the per-item maxima: 150.00 + 20.00 + 55.50 = 225.50.
    EXPECT_EQ(totals.total, "225.50");
    // With no deduction in any item the total is empty text, not "0.00".
    EXPECT_EQ(ComputeDeductionTotals({}, {}).total, "");
}

// The base courses against the package at one point (area 5.00 everywhere): TS and TS2
// with SD 7.5 and limit 6.75, the package with SD 45.0 and limit 40.50; each value lies
// 1 cm below its limit.
struct ParenthesesCase {
    const char* name;
    bool rules25;
    float epTS;
    float epTS2; // 0: the lot has no TS2
    float epBinder;
    int packageTakesPart;
    // The texts the deduction callback is expected to collect, in order. A text in parentheses is
    // shown but not granted.
    std::vector<std::string> ts;
    std::vector<std::string> ts2;
    std::vector<std::string> package;
    std::array<std::string, 3> sums; // TS, TS2, package
};

void PrintTo(const ParenthesesCase& c, std::ostream* os) {
    *os << c.name;
}

class DeductionParenthesesTest : public DeductionTest,
                                 public ::testing::WithParamInterface<ParenthesesCase> {};

TEST_P(DeductionParenthesesTest, ChargesTheBaseCoursesOrThePackage) {
    const ParenthesesCase& c = GetParam();
    // The rules flag selects the package factor: 4.50 under the 25 rules, so 1 / 45 · 4.5 = 0.1,
    // and 3.75 otherwise.
    evaluation.Lot().ztva.OptZTVA_2026 = c.rules25 ? 1 : 0;
    SetColumn(kColumnTS, "7.5", "6.75", "7.50");
    SetColumn(kColumnTS2, "7.5", "6.75", "7.50");
    SetColumn(kColumnBS, "20.0", "20.00", "20.00");
    SetColumn(kColumnDS, "10.0", "8.50", "10.00");
    SetColumn(kColumnPackage, "45.0", "40.50", "45.00");
    auto& s = evaluation.deductionSettings;
    s.AEP_TS = c.epTS;
    s.AEP_TS2 = c.epTS2;
    s.AEP_BS = c.epBinder;
    s.Einzel = {1, 1, 1, 1, c.packageTakesPart, 1};
    // TS2 takes part only when the case gives it a price, and only then does the point get a TS2
    // value.
    evaluation.itemEnabled[kItemTS2] = c.epTS2 > 0;
    std::map<int, float> values = {{kItemTS, 5.75f}, {kItemPackage, 39.5f}};
    if (c.epTS2 > 0)
        values[kItemTS2] = 5.75f;
    AddPoint("3", values, "5.00");
    auto deductions = Deduct();
    EXPECT_EQ(deductions[kItemTS], c.ts);
    EXPECT_EQ(deductions[kItemTS2], c.ts2);
    EXPECT_EQ(deductions[kItemPackage], c.package);
    EXPECT_EQ(Accumulator(kItemTS).sumText, c.sums[0]);
    EXPECT_EQ(Accumulator(kItemTS2).sumText, c.sums[1]);
    EXPECT_EQ(Accumulator(kItemPackage).sumText, c.sums[2]);
    // `notGranted` must be set exactly when the first collected text of the item is in
    // parentheses.
    EXPECT_EQ(Accumulator(kItemTS).notGranted, !c.ts.empty() && c.ts[0][0] == '(');
    EXPECT_EQ(Accumulator(kItemPackage).notGranted, !c.package.empty() && c.package[0][0] == '(');
}

// Deductions: base course 0.5 · EP · 5; package 0.1 · EP · 5 with EP the sum of the layers.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeductionParenthesesTest,
    ::testing::Values(
        ParenthesesCase{
            "PackageLarger", true, 12, 0, 68, 1, {"(30.00)"}, {}, {"40.00"}, {"", "", "40.00"}},
        ParenthesesCase{"BaseCoursesLarger",
                        true,
                        10,
                        8,
                        62,
                        1,
                        {"25.00"},
                        {"20.00"},
                        {"(40.00)"},
                        {"25.00", "20.00", ""}},
        // At equal values the base course is charged.
        ParenthesesCase{
            "EqualValues", true, 16, 0, 64, 1, {"40.00"}, {}, {"(40.00)"}, {"40.00", "", ""}},
        // The package with the factor 3.75: 1 / 45 · 3.75 · 80 · 5.
        ParenthesesCase{
            "EarlierRules", false, 12, 0, 68, 1, {"30.00"}, {}, {"33.33"}, {"30.00", "", "33.33"}},
        // A package that does not take part charges nothing, so it replaces nothing.
        ParenthesesCase{
            "PackageNotTakingPart", true, 12, 0, 68, 0, {"30.00"}, {}, {}, {"30.00", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
