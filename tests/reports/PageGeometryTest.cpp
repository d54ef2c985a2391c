/*
 * Tests the `CDruck` page engine on a recording surface. `SetupPage` derives margins, pen widths,
 * line height and bottom from the printable area, the line count and the fixed-grid flag, in the
 * surface's mapping mode. The `Grid` methods then fill `xTabs` and `yTabs` from that geometry.
 * `CTabulatorArray`'s integer cell arithmetic and the insets of shaded cells are checked as well.
 */
#include "reports/Druck.h"
#include "support/DbFixture.h"
#include "support/RecordingSurface.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The engine on an A4 page with 5 mm printer margins (200 x 287 mm printable).
class PageGeometryTest : public DbTest {
protected:
    // The mapping is set before `SetupPage` so that every derived value comes out in that mode's
    // units.
    CDruck Setup(MappingMode mapping, int lines, bool fixedGrid) {
        surface.SetMapping(mapping);
        CDruck druck(*db, setup);
        druck.SetupPage(surface, surface.PrintableArea(), lines, fixedGrid);
        return druck;
    }

    static std::vector<int> Xs(const CDruck& druck) {
        std::vector<int> xs;
        for (int i = 0; i < druck.xTabs.Count(); ++i)
            xs.push_back(druck.xTabs[i]);
        return xs;
    }

    RecordingSurface surface;
    PrintSetup setup;
};

TEST_F(PageGeometryTest, HundredthsOfAMillimetreKeepThePhysicalMarginsAndPens) {
    const CDruck tenth = Setup(MappingMode::TenthMillimetre, 47, false);
    EXPECT_EQ(tenth.top, -80);
    EXPECT_EQ(tenth.left, 50);
    EXPECT_EQ(tenth.right, 1990);
    EXPECT_EQ(tenth.rightBlock, 1184);
    EXPECT_EQ(tenth.middle, 1020);
    EXPECT_EQ(tenth.thickPen, 7);
    EXPECT_EQ(tenth.thinPen, 3);
    EXPECT_EQ(tenth.lineHeight, 57); // (2790 - 80) / 47, floored
    // The bottom is top minus lines times the floored height, so the rounding leftover stays below
    // the last line.
    EXPECT_EQ(tenth.bottom, -80 - 47 * 57);

    const CDruck hundredth = Setup(MappingMode::HundredthMillimetre, 47, false);
    EXPECT_EQ(hundredth.top, -800);
    EXPECT_EQ(hundredth.left, 500);
    EXPECT_EQ(hundredth.right, 19900);
    EXPECT_EQ(hundredth.rightBlock, 11840);
    EXPECT_EQ(hundredth.middle, 10200);
    EXPECT_EQ(hundredth.thickPen, 70);
    EXPECT_EQ(hundredth.thinPen, 30);
    EXPECT_EQ(hundredth.hairPen, 0);
    // The values are ten times the tenth-millimetre ones, except the line height: flooring at the
    // finer unit gives 576, not 570.
    EXPECT_EQ(hundredth.lineHeight, 576); // 27100 / 47 = 576.6
    EXPECT_EQ(hundredth.bottom, -800 - 47 * 576);
}

TEST_F(PageGeometryTest, TheFixedGridGivesShortPagesTheLineHeightOfSixtyThreeLines) {
    // With 63 lines, 2710 / 63 = 43.0, so the height is 43.
    const CDruck full = Setup(MappingMode::TenthMillimetre, 63, true);
    const CDruck shorter = Setup(MappingMode::TenthMillimetre, 56, true);
    // Without the fixed grid, 2710 / 56 = 48.4, floored to 48.
    const CDruck free = Setup(MappingMode::TenthMillimetre, 56, false);
    EXPECT_EQ(full.lineHeight, 43);
    EXPECT_EQ(shorter.lineHeight, 43);
    EXPECT_EQ(shorter.bottom, -80 - 56 * 43);
    EXPECT_EQ(shorter.lines, 56);
    EXPECT_EQ(shorter.gridLines, 63);
    EXPECT_EQ(free.lineHeight, 48);
    EXPECT_EQ(free.gridLines, 56);
}

TEST_F(PageGeometryTest, EvaluationGridNarrowsTheLayerColumnsAndWidensTheRemarks) {
    CDruck druck = Setup(MappingMode::TenthMillimetre, 63, true);
    druck.GridEvaluation();
    // 194 is the printable width 1940 divided into ten units.
    EXPECT_EQ(druck.unit, 194);
    EXPECT_EQ(druck.right, 1990);
    // Columns 3 to 9 lose unit/8 each ((i - 2) * 194 / 8 rounded down).
    EXPECT_THAT(Xs(druck), ElementsAre(50, 244, 438, 608, 778, 948, 1117, 1287, 1457, 1627, 1990));
    EXPECT_EQ(druck.yTabs.Count(), 64);
    EXPECT_EQ(druck.yTabs[4], -80 - 4 * 43);
    // From tab 5 on, each y tab sits 2 lower.
    EXPECT_EQ(druck.yTabs[5], -80 - 5 * 43 - 2); // the gap under the header box
    EXPECT_EQ(druck.yTabs[63], -80 - 63 * 43 - 2);
}

TEST_F(PageGeometryTest, ElevenColumnGridSetsTheCellInsets) {
    CDruck druck = Setup(MappingMode::TenthMillimetre, 56, true);
    druck.GridEleven();
    // 1940 / 11 = 176.4, floored to 176.
    EXPECT_EQ(druck.unit, 176);
    EXPECT_EQ(druck.xTabs.Count(), 12);
    EXPECT_EQ(druck.xTabs[11], 50 + 11 * 176);
    EXPECT_EQ(druck.xTabs.leftInset, 17);
    EXPECT_EQ(druck.xTabs.RightInCell(3), 50 + 3 * 176 - 17);
    // The grid reaches the fixed count of lines even on a shorter page.
    EXPECT_EQ(druck.yTabs.Count(), 64);
}

TEST_F(PageGeometryTest, SheetGridHasFifteenTabsAndNoGap) {
    CDruck druck = Setup(MappingMode::HundredthMillimetre, 47, false);
    druck.GridSheet();
    // (19900 - 500) / 30 = 646.7 gives 646. `right` is then reset to 500 + 30 * 646 = 19880.
    EXPECT_EQ(druck.unit, 646);
    EXPECT_EQ(druck.right, 500 + 30 * 646);
    EXPECT_THAT(Xs(druck), ElementsAre(500, 1146, 2761, 4053, 5151, 6249, 7347, 8445, 9543, 10641,
                                       11610, 12579, 13548, 14517, 17198));
    ASSERT_EQ(druck.yTabs.Count(), 47);
    EXPECT_EQ(druck.yTabs[5], -800 - 5 * 576);
    EXPECT_EQ(druck.yTabs[46], -800 - 46 * 576);
    EXPECT_EQ(druck.xTabs.RightInCell(1), 1046); // the untouched inset of 1 mm
}

TEST_F(PageGeometryTest, TabulatorQueriesDivideWithIntegers) {
    CTabulatorArray tabs;
    for (int x : {0, 101, 300})
        tabs.Add(x);
    EXPECT_EQ(tabs.CellCentre(1, -1), 51);       // 101 - 101 / 2
    EXPECT_EQ(tabs.CellCentre(2, -1), 201);      // 300 - 199 / 2
    EXPECT_EQ(tabs.PointInCell(2, 25, -1), 151); // 300 - 75 * 199 / 100
    EXPECT_EQ(tabs.PointInCell(2, 75, -1), 251); // 300 - 25 * 199 / 100
    // Tab 1 plus 100, the same 1 mm inset as in the sheet grid.
    EXPECT_EQ(tabs.LeftInCell(1), 201);
}

TEST_F(PageGeometryTest, ShadedCellsStayInsideTheirRules) {
    // The brightness becomes the two weaker channels of each shade colour.
    setup.options.markBrightness = 180;
    CDruck druck = Setup(MappingMode::TenthMillimetre, 63, true);
    druck.GridEvaluation();
    druck.ShadeRed(surface, 608, -400, 778, -443);
    druck.ShadeBlue(surface, 608, -400, 778, -443);
    ASSERT_EQ(surface.fills.size(), 2u);
    // Left moves in by 194 / 30 = 6, top down by 43 / 8 = 5 and right in by 194 / 70 = 2. The
    // bottom is unchanged.
    EXPECT_EQ(surface.fills[0].rect, (Rect{608 + 194 / 30, -400 - 43 / 8, 778 - 194 / 70, -443}));
    EXPECT_EQ(surface.fills[0].colour, (Colour{255, 180, 180}));
    EXPECT_EQ(surface.fills[1].colour, (Colour{180, 180, 255}));
}

} // namespace
