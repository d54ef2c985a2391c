/*
 * Checks the texts and ordering behind the selection lists. This covers info texts for projects
 * and lots, the measuring-system inputs of a sheet, sort keys and their comparison, stable sorting
 * in both directions, column-sort toggling, stored column widths, and which lot to select. Texts
 * use CRLF line ends and align station values by padding them with blanks. Sort keys are built per
 * column and compared with CompareSortKeys. SortedOrder returns record positions rather than
 * reordering the records.
 */
#include "capture/SelectionTexts.h"
#include "capture/SelectionCommands.h"
#include "capture/SelectionSorting.h"
#include "records/MeasuringSystems.h"

#include <gtest/gtest.h>

namespace {

// Builds a lot with only its stations and the two format switches set.
CBauleistung LotWith(float start, float end, int profile, int plus) {
    CBauleistung lot;
    lot.Station_Anfang = start;
    lot.Station_Ende = end;
    lot.ProfilNr = profile;
    lot.PlusNotation = plus;
    return lot;
}

} // namespace

// The shorter value is padded with blanks so start and end end in the same column, and Ende gets
// two extra blanks to line up with Anfang.
TEST(SelectionTextsTest, StationsOfTheLotAlign) {
    const struct {
        float start, end;
        int profile, plus;
        const char* text;
    } cases[] = {
        {1.5f, 12.75f, 0, 1, "Station Anfang:  1 + 500\r\nStation Ende:   12 + 750"},
        {112.5f, 2.0f, 0, 1, "Station Anfang: 112 + 500\r\nStation Ende:     2 + 000"},
        {1.5f, 12.75f, 0, 0, "Station Anfang:  1,500\r\nStation Ende:   12,750"},
        {3.0f, 4.0f, 0, 0, "Station Anfang: 3,000\r\nStation Ende:   4,000"},
        {7.0f, 1200.0f, 1, 0, "Station Anfang: 7\r\nStation Ende:   1200"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LotInfoText(LotWith(c.start, c.end, c.profile, c.plus)), c.text) << c.text;
}

TEST(SelectionTextsTest, InformationTextsShowTheRemarkAfterAnEmptyLine) {
    CBauleistung lot = LotWith(1, 2, 1, 0);
    lot.Bemerkungen = "nur rechts";
    // A remark follows an empty line under a Bemerkungen heading. Without one, the text ends after
    // the stations.
    EXPECT_EQ(LotInfoText(lot),
              "Station Anfang: 1\r\nStation Ende:   2\r\n\r\nBemerkungen:\r\nnur rechts");
    CBaumassnahme project;
    project.AG1 = "Land SH";
    project.AG2 = "LBV";
    project.AN1 = "Bau AG";
    // Only AG1 and AN1 appear; AG2 is set but is not part of the expected text.
    EXPECT_EQ(ProjectInfoText(project), "AG: Land SH\r\nAN: Bau AG");
    project.Bemerkungen = "B 76";
    EXPECT_EQ(ProjectInfoText(project), "AG: Land SH\r\nAN: Bau AG\r\n\r\nBemerkungen:\r\nB 76");
    // A lot with no name is shown as unbenannt.
    EXPECT_EQ(LotDisplayName(CBauleistung{}), "unbenannt");
}

TEST(SelectionTextsTest, InputsLeaveOutColumnsThatMeasureNothing) {
    CAufmassblatt sheet;
    // A default sheet lists five inputs, each followed by a blank. The entries set to 0 and the
    // one set to 99 are left out, leaving two.
    EXPECT_EQ(SheetInputsText(sheet), "DS DS+BS DS+BS+TS2 DS+BS+TS2+TS1 DS+BS+TS2+1+FS ");
    sheet.MessType1 = 0;
    sheet.MessType2 = 28;
    sheet.MessType3 = 99; // no measuring system
    sheet.MessType4 = 0;
    sheet.MessType5 = 4;
    EXPECT_EQ(SheetInputsText(sheet), "TS2+TS1+FS TS1 ");
    EXPECT_EQ(MeasuringSystemText(0), "nicht gemessen");
    // The measuring-system list is expected to hold 19 entries.
    EXPECT_EQ(MeasuringSystems().size(), 19u);
}

TEST(SelectionSortingTest, ProjectKeysCompareAsTheySayIgnoringCase) {
    CBaumassnahme a, b;
    a.Baumassnahme_ID = 5;
    b.Baumassnahme_ID = 12;
    a.Name = "ärger";
    b.Name = "Ärger";
    a.Bemerkungen = "x";
    b.Bemerkungen = "a";
    EXPECT_LT(CompareSortKeys(ProjectSortKey(a, 0), ProjectSortKey(b, 0)), 0); // "  5" < " 12"
    // Column 1 compares names ignoring case, even ä against Ä. Column 4 also finds these two
    // projects equal, and column 2 orders them by angelegt_am.
    EXPECT_EQ(CompareSortKeys(ProjectSortKey(a, 1), ProjectSortKey(b, 1)), 0);
    EXPECT_EQ(CompareSortKeys(ProjectSortKey(a, 4), ProjectSortKey(b, 4)), 0);
    a.angelegt_am = 1700000000; // 14.11.2023
    b.angelegt_am = 1600000000; // 13.09.2020
    EXPECT_GT(CompareSortKeys(ProjectSortKey(a, 2), ProjectSortKey(b, 2)), 0);
}

TEST(SelectionSortingTest, SheetStationsSortAsNumbers) {
    CAufmassblatt near, far;
    near.Station_Anfang = 9.5f;
    far.Station_Anfang = 10.25f; // as text "10,250" would come first
    // Column 1 compares stations as numbers, so 9.5 sorts before 10.25. Column 8 finds these two
    // sheets equal.
    EXPECT_LT(CompareSortKeys(SheetSortKey(near, 1), SheetSortKey(far, 1)), 0);
    EXPECT_EQ(CompareSortKeys(SheetSortKey(near, 8), SheetSortKey(far, 8)), 0);
}

TEST(SelectionSortingTest, EqualKeysKeepTheirOrderBothWays) {
    std::vector<SortKey> keys = {{SortKey::Kind::Text, "b", 0},
                                 {SortKey::Kind::Text, "a", 0},
                                 {SortKey::Kind::Text, "b", 0},
                                 {SortKey::Kind::Text, "c", 0}};
    // The two b keys keep index 0 before 2 in both directions, so descending order is not simply
    // the ascending order reversed.
    EXPECT_EQ(SortedOrder(keys, true), (std::vector<size_t>{1, 0, 2, 3}));
    EXPECT_EQ(SortedOrder(keys, false), (std::vector<size_t>{3, 0, 2, 1}));
}

TEST(SelectionSortingTest, SameColumnReversesNewColumnAscends) {
    // A fresh ColumnSort has no column. Clicking the same column toggles the direction, and a
    // different column starts ascending again.
    ColumnSort sort;
    EXPECT_FALSE(sort.IsSorted());
    sort.Click(2);
    EXPECT_TRUE(sort.Ascending());
    sort.Click(2);
    EXPECT_FALSE(sort.Ascending());
    sort.Click(0);
    EXPECT_EQ(sort.Column(), 0);
    EXPECT_TRUE(sort.Ascending());
}

TEST(SelectionSortingTest, ColumnWidthsText) {
    // Each width is followed by a semicolon. Parsing stops at the first empty field, so 46;;110;
    // yields only 46, and empty text yields nothing.
    EXPECT_EQ(FormatColumnWidths({46, 110, 400}), "46;110;400;");
    EXPECT_EQ(ParseColumnWidths("46;110;400;"), (std::vector<int>{46, 110, 400}));
    EXPECT_EQ(ParseColumnWidths("46;;110;"), (std::vector<int>{46}));
    EXPECT_TRUE(ParseColumnWidths("").empty());
}

TEST(SelectionCommandsTest, LotToSelectKeepsTheCurrentOrTakesTheFirst) {
    std::vector<CBauleistung> lots(2);
    lots[0].Bauleistung_ID = 4;
    lots[1].Bauleistung_ID = 9;
    // The current lot is kept when it is in the list; otherwise the first lot is chosen, and an
    // empty list gives -1.
    EXPECT_EQ(LotToSelect(lots, 9), 9);
    EXPECT_EQ(LotToSelect(lots, 3), 4);
    EXPECT_EQ(LotToSelect(lots, -1), 4);
    EXPECT_EQ(LotToSelect({}, 9), -1);
}
