#include "reports/ProfileAxes.h"
#include "base/Localise.h"
#include "reports/LabelPlacement.h"
#include "reports/ProfileData.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileAxesTest, StationStepsAreWholeMetresOrKilometresThatLeaveRoomForTheLabels) {
    const struct {
        double span;
        int length;
        int distance;
        double step;
    } cases[] = {
        {310, 1800, 100, 20},                           // 5.8 units per metre
        {100, 1800, 89, 5},                             // 18 per metre: 5 m give 90
        {100, 1800, 91, 10},  {12000, 1800, 100, 1000}, // a long lot: whole kilometres
        {3, 1800, 100, 1},                              // never below a metre
        {0, 1800, 100, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StationStep(c.span, c.length, c.distance), c.step)
            << c.span << " m over " << c.length;
}

TEST(ProfileAxesTest, ThicknessStepsAreHalfCentimetresUnlessCrowded) {
    const struct {
        double span;
        int length;
        int distance;
        double step;
    } cases[] = {
        {2, 200, 30, 0.5}, // 50 units per half centimetre
        {4, 200, 30, 1},   // 25 per half, 50 per centimetre
        {20, 200, 30, 5},  // 10 per centimetre
        {20, 200, 10, 1},  {100, 200, 30, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThicknessStep(c.span, c.length, c.distance), c.step) << c.span << " cm";
}

TEST(ProfileAxesTest, ThicknessSpanTakesValuesAndLinesWithHalfACentimetreToSpare) {
    ProfilePanel panel;
    panel.values = {{0, 3.2f, true}, {0, 4.6f, false}};
    panel.target = 4;
    panel.limit = 3.4;
    EXPECT_EQ(ThicknessSpan(panel), std::make_pair(2.5, 5.5));
    panel.values.push_back({0, 0.2f, true});
    EXPECT_EQ(ThicknessSpan(panel).first, 0.0);
    EXPECT_EQ(ThicknessSpan(ProfilePanel{}), std::make_pair(0.0, 1.0));
}

TEST(ProfileAxesTest, TicksIncludeEndsStoredAsFloats) {
    const std::vector<double> ticks = TicksBetween(1.2f * 1000, 1.5f * 1000, 100);
    EXPECT_EQ(ticks, (std::vector<double>{1200, 1300, 1400, 1500}));
    // Descending axes give the same ticks.
    EXPECT_EQ(TicksBetween(1.5f * 1000, 1.2f * 1000, 100), ticks);
    EXPECT_EQ(TicksBetween(2.5, 4.0, 0.5), (std::vector<double>{2.5, 3.0, 3.5, 4.0}));
}

TEST(ProfileAxesTest, LabelsFollowTheLotsStationFormatAndTheDecimalSeparator) {
    EXPECT_EQ(StationLabel(1250, 0), "1 + 250");
    EXPECT_EQ(StationLabel(1250, 1), "1,250");
    EXPECT_EQ(StationLabel(12, 2), "12");
    EXPECT_EQ(StationLabel(-0.0001, 0), "0 + 000");
    EXPECT_EQ(StationCaption(0), "Station [km]");
    EXPECT_EQ(StationCaption(2), "Station [Profil-Nr.]");
    EXPECT_EQ(ThicknessLabel(4.5), "4.5");
    SetDecimalSeparator(",");
    EXPECT_EQ(ThicknessLabel(4.5), "4,5");
    SetDecimalSeparator(".");
}

TEST(LabelPlacementTest, StackedLabelsKeepApartInsideTheirBand) {
    // Three labels wanting nearly the same place in a band from 0 to 100.
    const auto tops = StackLabels({50, 52, 48}, 10, 2, 0, 100);
    ASSERT_TRUE(tops[0] && tops[1] && tops[2]);
    // Order of the centres kept: 52 on top, then 50, then 48.
    EXPECT_EQ(*tops[1] - *tops[0], 12);
    EXPECT_EQ(*tops[0] - *tops[2], 12);
    // The highest stands where it wants to, the others give way downwards.
    EXPECT_EQ(*tops[1], 57);

    // At the edges they are pushed inside.
    const auto edge = StackLabels({0, 1}, 10, 2, 0, 100);
    EXPECT_EQ(*edge[0], 10);
    EXPECT_EQ(*edge[1], 22);
    const auto top = StackLabels({100, 99}, 10, 2, 0, 100);
    EXPECT_EQ(*top[0], 100);
    EXPECT_EQ(*top[1], 88);

    // Room for two: the last of the list gives way.
    const auto crowded = StackLabels({10, 20, 30}, 10, 2, 0, 22);
    EXPECT_TRUE(crowded[0]);
    EXPECT_TRUE(crowded[1]);
    EXPECT_FALSE(crowded[2]);
}

TEST(LabelPlacementTest, RowsTakeOverlappingLabelsUntilFull) {
    const auto rows = RowsForLabels({{0, 50}, {40, 90}, {45, 60}, {55, 70}, {100, 120}}, 2, 4);
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[1], 1);
    EXPECT_FALSE(rows[2]); // overlaps both
    EXPECT_EQ(rows[3], 0); // 5 after the first
    EXPECT_EQ(rows[4], 0);
}

} // namespace
