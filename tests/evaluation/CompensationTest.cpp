/*
 * Tests CAusgleichsberechnung, which turns each layer's target (SD) and mean (Ist) into a surplus
 * or shortfall. Compute moves surplus from upper layers into shortfalls below and limits what
 * stays paid with the paidTop and paidRest factors. It produces the billing thicknesses (AD) and
 * German remark lines. A parameterised table runs Compute under the earlier rules and the 25
 * rules, with and without the only-the-layer-above mode, and with layer types that carry their own
 * caps. Prepare builds each case's lot and layers. Further tests cover number formatting, a single
 * Transfer, the remark limit and minimum-thickness remarks.
 */
#include "evaluation/Compensation.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Index = CAusgleichsberechnung::LayerIndex;

// A layer of the compensation with its target and mean.
struct LayerSetup {
    // Which layer it is, with its target and mean thickness in cm.
    Index index;
    double sd;
    double ist;
};

// One Compute case. rules25 sets OptZTVA_2026, onlyLayerAbove sets Ausgleich_nur1Schicht, and the
// paid factors multiply SD to give the paid ceiling. shapeLot runs after the default type IDs, so
// it can override them. ad and remarks are the expected results.
struct ComputeCase {
    const char* name;
    bool rules25;
    bool onlyLayerAbove;
    double paidTop;
    double paidRest;
    std::vector<LayerSetup> layers;
    std::function<void(CBauleistung&)> shapeLot;
    // AD of DS, BS, TS, TS2, FS after the computation.
    std::array<double, 5> ad;
    std::vector<std::string> remarks;
};

// Lets googletest print a failing parameter by its case name instead of a byte dump.
void PrintTo(const ComputeCase& c, std::ostream* os) {
    *os << c.name;
}

CAusgleichsberechnung Prepare(const ComputeCase& c) {
    // Layers not listed in the case stay inactive, so Compute neither draws from them nor fills
    // them.
    CAusgleichsberechnung compensation;
    compensation.lot.ztva.OptZTVA_2026 = c.rules25 ? 1 : 0;
    compensation.lot.Ausgleich_nur1Schicht = c.onlyLayerAbove ? 1 : 0;
    compensation.lot.Deckschicht_ID = 23;  // AC 16 D S
    compensation.lot.Binderschicht_ID = 3; // AC 22 B S
    compensation.lot.Tragschicht_ID = 3;   // AC 32 T S
    compensation.lot.Tragschicht2_ID = 4;  // AC 22 T S
    if (c.shapeLot)
        c.shapeLot(compensation.lot);
    compensation.paidTop = c.paidTop;
    compensation.paidRest = c.paidRest;
    for (const auto& setup : c.layers) {
        auto& layer = compensation.Layer(setup.index);
        layer.SD = setup.sd;
        layer.Ist = setup.ist;
        layer.active = true;
        // Surplus and shortfall are computed here, because Compute and Transfer start from them.
        layer.ComputeSurplusAndShortfall();
    }
    return compensation;
}

class CompensationComputeTest : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(CompensationComputeTest, BillingThicknessesAndRemarks) {
    const ComputeCase& c = GetParam();
    CAusgleichsberechnung compensation = Prepare(c);
    // Left-overs of an earlier run are cleared.
    compensation.freeRowNames[0] = "alt";
    compensation.freeRows[0].AD = 3;
    compensation.AddRemark("alt");
    compensation.Compute();
    // Layers are compared in LayerIndex order: DS, BS, TS, TS2, FS.
    for (int i = 0; i < CAusgleichsberechnung::kLayers; ++i)
        EXPECT_NEAR(compensation.layers[static_cast<size_t>(i)].AD, c.ad[static_cast<size_t>(i)],
                    1e-9)
            << CompensationLayerName(static_cast<Index>(i));
    EXPECT_THAT(compensation.RemarksInUse(), ElementsAreArray(c.remarks));
    EXPECT_EQ(compensation.freeRowNames[0], "");
    EXPECT_EQ(compensation.freeRows[0].AD, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompensationComputeTest,
    ::testing::Values(
        ComputeCase{"EarlierSurfaceToBinder",
                    false,
                    false,
                    1.05,
                    1.0,
                    {{Index::kDS, 4.0, 4.6}, {Index::kBS, 4.0, 3.5}},
                    {},
                    {4.1, 4.0, 0, 0, 0},
                    {"Ausgleich: 0.50 cm von 'Deckschicht' 4.60 nach 'Binderschicht' 3.50",
                     "Deckschicht: 2.5 % vergüteter Mehreinbau, entspricht 0.10 cm"}},
        ComputeCase{"EarlierSurfaceCappedAtSd",
                    false,
                    false,
                    1.0,
                    1.0,
                    {{Index::kDS, 4.0, 4.6}, {Index::kBS, 4.0, 3.5}},
                    {},
                    {4.0, 4.0, 0, 0, 0},
                    {"Ausgleich: 0.50 cm von 'Deckschicht' 4.60 nach 'Binderschicht' 3.50",
                     "Deckschicht: 0.10 cm nicht vergüteter Mehreinbau"}},
        ComputeCase{"Rules25NeverUseTheSurfaceCourse",
                    true,
                    false,
                    1.03,
                    1.05,
                    {{Index::kDS, 4.0, 4.6}, {Index::kBS, 4.0, 3.5}},
                    {},
                    {4.12, 3.5, 0, 0, 0},
                    {"Deckschicht: 0.48 cm nicht vergüteter Mehreinbau",
                     "Deckschicht: 3.0 % vergüteter Mehreinbau, entspricht 0.12 cm"}},
        ComputeCase{"EarlierPaidTop",
                    false,
                    false,
                    1.1,
                    1.0,
                    {{Index::kDS, 4.0, 4.6}},
                    {},
                    {4.4, 0, 0, 0, 0},
                    {"Deckschicht: 0.20 cm nicht vergüteter Mehreinbau",
                     "Deckschicht: 10.0 % vergüteter Mehreinbau, entspricht 0.40 cm"}},
        ComputeCase{"Rules25PaidRest",
                    true,
                    false,
                    1.0,
                    1.05,
                    {{Index::kTS, 10.0, 10.8}},
                    {},
                    {0, 0, 10.5, 0, 0},
                    {"Tragschicht 1: 0.30 cm nicht vergüteter Mehreinbau",
                     "Tragschicht 1: 5.0 % vergüteter Mehreinbau, entspricht 0.50 cm"}},
        ComputeCase{"Rules25ThreeDecimals",
                    true,
                    false,
                    1.0,
                    1.05,
                    {{Index::kTS, 10.0, 10.805}},
                    {},
                    {0, 0, 10.5, 0, 0},
                    {"Tragschicht 1: 0.305 cm nicht vergüteter Mehreinbau",
                     "Tragschicht 1: 5.0 % vergüteter Mehreinbau, entspricht 0.50 cm"}},
        ComputeCase{"Rules25MaxCm",
                    true,
                    false,
                    1.0,
                    1.15,
                    {{Index::kTS, 10.0, 11.2}},
                    {},
                    {0, 0, 11.0, 0, 0},
                    {"Tragschicht 1: 0.20 cm nicht vergüteter Mehreinbau",
                     "Tragschicht 1: 10.0 % vergüteter Mehreinbau, entspricht 1.00 cm (Max cm)"}},
        // AC 11 ZuB: the surface course is paid like a lower layer, at most 1 cm.
        ComputeCase{"Rules25SurfaceCourseZuB",
                    true,
                    false,
                    1.5,
                    1.5,
                    {{Index::kDS, 4.0, 5.5}},
                    [](CBauleistung& lot) { lot.Deckschicht_ID = 61; },
                    {5.0, 0, 0, 0, 0},
                    {"Deckschicht: 0.50 cm nicht vergüteter Mehreinbau",
                     "Deckschicht: 25.0 % vergüteter Mehreinbau, entspricht 1.00 cm (Max cm)"}},
        // Without ZuB the surface course has no cm limit.
        ComputeCase{"Rules25SurfaceCourseNoCmLimit",
                    true,
                    false,
                    1.5,
                    1.0,
                    {{Index::kDS, 4.0, 5.5}},
                    {},
                    {5.5, 0, 0, 0, 0},
                    {"Deckschicht: 37.5 % vergüteter Mehreinbau, entspricht 1.50 cm"}},
        // AC 16 AuB: the binder course at most SD + 1 cm.
        ComputeCase{"Rules25BinderAuB",
                    true,
                    false,
                    1.0,
                    1.5,
                    {{Index::kBS, 4.0, 5.5}},
                    [](CBauleistung& lot) { lot.Binderschicht_ID = 9; },
                    {0, 5.0, 0, 0, 0},
                    {"Binderschicht: 0.50 cm nicht vergüteter Mehreinbau",
                     "Binderschicht: 25.0 % vergüteter Mehreinbau, entspricht 1.00 cm (Max cm)"}},
        ComputeCase{"Rules25BinderToBaseCourse",
                    true,
                    false,
                    1.0,
                    1.0,
                    {{Index::kBS, 4.0, 5.0}, {Index::kTS, 10.0, 9.0}},
                    {},
                    {0, 4.0, 10.0, 0, 0},
                    {"Ausgleich: 1.00 cm von 'Binderschicht' 5.00 nach 'Tragschicht 1' 9.00"}},
        ComputeCase{"Rules25OnlyTheLayerAbove",
                    true,
                    true,
                    1.0,
                    1.0,
                    {{Index::kBS, 4.0, 5.0}, {Index::kTS, 10.0, 9.0}},
                    {},
                    {0, 4.0, 9.0, 0, 0},
                    {"Binderschicht: 1.00 cm nicht vergüteter Mehreinbau"}},
        ComputeCase{"Rules25ThroughTheUpperBaseCourse",
                    true,
                    false,
                    1.0,
                    1.0,
                    {{Index::kBS, 4.0, 4.5}, {Index::kTS2, 8.0, 8.5}, {Index::kTS, 10.0, 9.0}},
                    {},
                    {0, 4.0, 10.0, 8.0, 0},
                    {"Ausgleich: 0.50 cm von 'Tragschicht 2' 8.50 nach 'Tragschicht 1' 9.00",
                     "Ausgleich: 0.50 cm von 'Binderschicht' 4.50 nach 'Tragschicht 1' 9.50"}},
        ComputeCase{"EarlierAllLayersAbove",
                    false,
                    false,
                    1.0,
                    1.0,
                    {{Index::kDS, 4.0, 4.75},
                     {Index::kBS, 8.0, 8.25},
                     {Index::kTS2, 8.0, 7.5},
                     {Index::kTS, 10.0, 9.5}},
                    {},
                    {4.0, 8.0, 10.0, 8.0, 0},
                    {"Ausgleich: 0.25 cm von 'Binderschicht' 8.25 nach 'Tragschicht 2' 7.50",
                     "Ausgleich: 0.25 cm von 'Deckschicht' 4.75 nach 'Tragschicht 2' 7.75",
                     "Ausgleich: 0.50 cm von 'Deckschicht' 4.50 nach 'Tragschicht 1' 9.50"}},
        ComputeCase{"EarlierOnlyTheLayerAbove",
                    false,
                    true,
                    1.0,
                    1.0,
                    {{Index::kDS, 4.0, 4.75},
                     {Index::kBS, 8.0, 8.25},
                     {Index::kTS2, 8.0, 7.5},
                     {Index::kTS, 10.0, 9.5}},
                    {},
                    {4.0, 8.0, 9.5, 7.75, 0},
                    {"Ausgleich: 0.25 cm von 'Binderschicht' 8.25 nach 'Tragschicht 2' 7.50",
                     "Deckschicht: 0.75 cm nicht vergüteter Mehreinbau"}},
        // Without binder and upper base course the surface course compensates TS directly,
        // once; a top binder course is paid like the top layer.
        ComputeCase{"EarlierSurfaceToBaseCourse",
                    false,
                    false,
                    1.0,
                    1.0,
                    {{Index::kDS, 4.0, 4.5}, {Index::kTS, 10.0, 9.0}},
                    {},
                    {4.0, 0, 9.5, 0, 0},
                    {"Ausgleich: 0.50 cm von 'Deckschicht' 4.50 nach 'Tragschicht 1' 9.00"}},
        ComputeCase{"EarlierTopBinderPaidLikeTheTopLayer",
                    false,
                    false,
                    1.1,
                    1.0,
                    {{Index::kBS, 4.0, 4.6}},
                    {},
                    {0, 4.4, 0, 0, 0},
                    {"Binderschicht: 0.20 cm nicht vergüteter Mehreinbau"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three decimals appear only when the two-decimal text would lose a digit: 0.305 keeps three,
// 1.2504 becomes 1.25.
TEST(CompensationTest, ThreeOrTwoDecimals) {
    EXPECT_EQ(ThreeOrTwoDecimals(0.3), "0.30");
    EXPECT_EQ(ThreeOrTwoDecimals(0.305), "0.305");
    EXPECT_EQ(ThreeOrTwoDecimals(0.0), "0.00");
    EXPECT_EQ(ThreeOrTwoDecimals(1.2504), "1.25");
    EXPECT_EQ(ThreeOrTwoDecimals(12.125), "12.125");
}

TEST(CompensationTest, SurplusAndShortfall) {
    CAusgleichZeile row;
    row.SD = 4.0;
    row.Ist = 4.5;
    row.ComputeSurplusAndShortfall();
    EXPECT_EQ(row.Mehr, 0.5);
    EXPECT_EQ(row.Minder, 0);
    row.Ist = 3.5;
    row.ComputeSurplusAndShortfall();
    EXPECT_EQ(row.Mehr, 0);
    EXPECT_EQ(row.Minder, 0.5);
    // Without a mean there is no shortfall.
    row.Ist = 0;
    row.ComputeSurplusAndShortfall();
    EXPECT_EQ(row.Mehr, 0);
    EXPECT_EQ(row.Minder, 0);
}

TEST(CompensationTest, ATransferNeedsBothLayersActive) {
    CAusgleichsberechnung compensation;
    auto& ds = compensation.Layer(Index::kDS);
    auto& bs = compensation.Layer(Index::kBS);
    ds.SD = bs.SD = 4;
    ds.Ist = ds.AD = 5;
    bs.Ist = bs.AD = 3;
    ds.ComputeSurplusAndShortfall();
    bs.ComputeSurplusAndShortfall();
    ds.active = true;
    // With the lower layer inactive, nothing moves and it is not marked compensated.
    compensation.Transfer(kCodeDS, kCodeBS);
    EXPECT_EQ(bs.AD, 3);
    EXPECT_FALSE(bs.compensated);
    bs.active = true;
    // Both layers are now active, so the DS surplus of 1 fills the BS shortfall of 1: DS goes 5 →
    // 4 and BS goes 3 → 4.
    compensation.Transfer(kCodeDS, kCodeBS);
    EXPECT_EQ(bs.AD, 4);
    EXPECT_EQ(ds.AD, 4);
    EXPECT_TRUE(bs.compensated);
    // Nothing is left to move.
    compensation.Transfer(kCodeDS, kCodeBS);
    EXPECT_EQ(compensation.remarkCount, 1);
}

TEST(CompensationTest, AThirteenthRemarkIsDropped) {
    CAusgleichsberechnung compensation;
    // Twelve remarks fit. The thirteenth is dropped, and the first twelve stay.
    for (int i = 1; i <= 13; ++i)
        compensation.AddRemark("Zeile " + std::to_string(i));
    const auto remarks = compensation.RemarksInUse();
    ASSERT_EQ(remarks.size(), 12u);
    EXPECT_EQ(remarks.back(), "Zeile 12");
}

TEST(CompensationTest, MinimumThicknessRemarks) {
    CAusgleichsberechnung compensation;
    auto& lot = compensation.lot;
    lot.Deckschicht_ID = 5;   // AC 11 D S: at least 2.75 cm
    lot.Binderschicht_ID = 3; // AC 22 B S: at least 5.50 cm
    lot.Tragschicht_ID = 3;   // AC 32 T S
    lot.Tragschicht2_ID = 4;  // AC 22 T S
    const auto set = [&](Index index, double sd, double ad) {
        auto& layer = compensation.Layer(index);
        layer.active = true;
        layer.SD = sd;
        layer.AD = ad;
    };
    set(Index::kDS, 4.0, 2.7);
    set(Index::kBS, 6.0, 5.4);
    set(Index::kTS, 10.0, 9.9);
    set(Index::kTS2, 8.0, 7.9);
    // Each active layer whose AD is below the minimum for its type gets one line, listed from DS
    // down to TS2.
    EXPECT_THAT(compensation.MinimumThicknessRemarks(),
                ElementsAre("Die Mindestdicke der Deckschicht  \"AC 11 D S\" (2.75 cm) ist "
                            "unterschritten",
                            "Die Mindestdicke der Binderschicht \"AC 22 B S\" (5.50 cm) ist "
                            "unterschritten",
                            "Die Mindestdicke der Tragschicht 1 \"AC 32 T S\" (10.0 cm) ist "
                            "unterschritten",
                            "Die Mindestdicke der Tragschicht 2 \"AC 22 T S\" (8.0 cm) ist "
                            "unterschritten"));

    // Reached minimums, a binder type without a grain size and ATS (no minimum thickness).
    set(Index::kDS, 4.0, 2.75);
    lot.Binderschicht_ID = 1; // 1-lagig
    lot.Tragschicht_ID = 1;   // ATS
    set(Index::kTS2, 8.0, 8.0);
    EXPECT_THAT(compensation.MinimumThicknessRemarks(), IsEmpty());

    // AddMinimumThicknessRemarks appends the same lines as remarks; only DS is short now, so there
    // is one.
    compensation.Layer(Index::kDS).AD = 2.0;
    compensation.AddMinimumThicknessRemarks();
    EXPECT_EQ(compensation.remarkCount, 1);
}

} // namespace
