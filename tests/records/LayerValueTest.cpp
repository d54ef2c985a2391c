/*
 * Checks two derivations on a measured row. LayerValue takes one layer's thickness from the five
 * columns of a sheet, whose masks say which layers each column covers. SurfaceCourseValue caps the
 * surface course by the lot's regional rule and reports through an out flag whether it did. Both
 * suites are value-parameterised: each case fills a fresh sheet, row and, for the cap, lot, and
 * the case's name becomes the test's name.
 */
#include "records/LayerValue.h"
#include "evaluation/Regulations.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// One case holds five column masks and values, the layer asked for and its expected thickness. A
// value of -1 marks a missing measurement, and an expected -1 a missing result.
struct LayerCase {
    const char* name;
    std::array<uint8_t, 5> masks;
    std::array<float, 5> values;
    unsigned layer;
    float expected;
};

class LayerValueTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerValueTest, DerivesTheLayerFromTheColumns) {
    const auto& c = GetParam();
    CAufmassblatt sheet;
    CMessung row;
    for (int column = 1; column <= 5; ++column) {
        // Columns are numbered 1 to 5 while the arrays start at 0, hence column - 1.
        sheet.SetMessType(column, c.masks[static_cast<size_t>(column - 1)]);
        row.SetValue(column, c.values[static_cast<size_t>(column - 1)]);
    }
    EXPECT_FLOAT_EQ(LayerValue(row, sheet, c.layer), c.expected);
}

// With these masks each column holds a cumulative depth, so layers come out as differences: BS =
// 12 - 4 = 8, TS = 30 - 20 = 10 and FS = 45 - 30 = 15. A negative difference such as 4 - 5 is
// reported as 0. A missing column makes each layer that needs it missing, while TS (30 - 20) is
// unaffected.
constexpr std::array<uint8_t, 5> kStart = {1, 3, 11, 15, 31};
constexpr std::array<float, 5> kDepths = {4, 12, 20, 30, 45};

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerValueTest,
    ::testing::Values(
        // Cumulative depths: each layer is the difference of two successive columns.
        LayerCase{"StartDS", kStart, kDepths, DS, 4}, LayerCase{"StartBS", kStart, kDepths, BS, 8},
        LayerCase{"StartTS2", kStart, kDepths, TS2, 8},
        LayerCase{"StartTS", kStart, kDepths, TS, 10},
        LayerCase{"StartFS", kStart, kDepths, FS, 15},
        LayerCase{"MissingV2GivesMissingBS", kStart, {4, -1, 20, 30, 45}, BS, -1},
        LayerCase{"MissingV2GivesMissingTS2", kStart, {4, -1, 20, 30, 45}, TS2, -1},
        LayerCase{"MissingV2LeavesTS", kStart, {4, -1, 20, 30, 45}, TS, 10},
        LayerCase{"NegativeDifferenceIsZero", kStart, {5, 4, 20, 30, 45}, BS, 0},
        LayerCase{"AllMasksZero", {0, 0, 0, 0, 0}, kDepths, TS, 0},
        LayerCase{"NoColumnHasTheLayer", {1, 3, 0, 0, 0}, kDepths, TS, 0},
        // Every column measures one layer on its own.
        LayerCase{"SingleLayerColumns", {1, 2, 4, 8, 16}, {4, 8, 10, 6, 15}, TS, 10},
        // Third pass: the layer is what is left after the column that measures exactly
        // the rest is taken away (4 + 8 + TS2 = 20).
        LayerCase{"ThirdPassSubtracts", {1, 2, 11, 0, 0}, {4, 8, 20, 0, 0}, TS2, 8},
        LayerCase{"ThirdPassNegativeIsZero", {1, 2, 11, 0, 0}, {4, 18, 20, 0, 0}, TS2, 0},
        LayerCase{"ThirdPassMissingRest", {1, 2, 11, 0, 0}, {4, -1, 20, 0, 0}, TS2, -1},
        LayerCase{"SecondPassMissingFirst", {1, 2, 11, 0, 0}, {-1, 8, 20, 0, 0}, TS2, -1},
        // Masks prepared for a lot without TS2 and FS (15 became 7).
        LayerCase{"PreparedWithoutTS2", {1, 3, 0, 7, 0}, {4, 12, 0, 30, 0}, TS, 18},
        // DS with TS2 but no BS (11 became 9).
        LayerCase{"PreparedWithoutBS", {1, 0, 9, 0, 0}, {4, 0, 20, 0, 0}, TS2, 16}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases show SH capping 4.81 to 4.8 but leaving 4.80001 as it is. LSA caps type 10 at 5.5 and
// type 11 at 4.5 and leaves type 23 alone. The Autobahn rule and no rule never cap.
struct CapCase {
    const char* name;
    int rule;
    int16_t surfaceType;
    float value;
    float expected;
    bool capped;
};

class SurfaceCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(SurfaceCapTest, CapsTheSurfaceCourseByTheRegionalRule) {
    const auto& c = GetParam();
    CAufmassblatt sheet;
    CMessung row;
    row.Schicht1 = c.value;
    CBauleistung lot;
    lot.SpAuswertung = c.rule;
    lot.Deckschicht_ID = c.surfaceType;
    bool capped = false;
    EXPECT_FLOAT_EQ(SurfaceCourseValue(row, sheet, lot, capped), c.expected);
    EXPECT_EQ(capped, c.capped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceCapTest,
    ::testing::Values(CapCase{"ShKeepsTheThreshold", kRegionalSH, 23, 4.80001f, 4.80001f, false},
                      CapCase{"ShCaps", kRegionalSH, 23, 4.81f, 4.8f, true},
                      CapCase{"LsaSma11", kRegionalLSA, 10, 5.6f, 5.5f, true},
                      CapCase{"LsaSma11Below", kRegionalLSA, 10, 5.5f, 5.5f, false},
                      CapCase{"LsaSma8", kRegionalLSA, 11, 4.6f, 4.5f, true},
                      CapCase{"LsaOtherType", kRegionalLSA, 23, 6.0f, 6.0f, false},
                      CapCase{"AutobahnNoCap", kRegionalAutobahn, 10, 6.0f, 6.0f, false},
                      CapCase{"NoRule", kRegionalNone, 11, 6.0f, 6.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
