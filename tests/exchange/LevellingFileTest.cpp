/*
 * Tests the fixed-column levelling reader and its statistics. Line builds records from
 * right-aligned fields, and ListWithCodes gives a d66Liste with chosen level codes. The tests pass
 * data through CutLevellingLine or ReadLevellingFile and then ComputeStatistics, checking values,
 * skipped lines, sorting, position slots and per-level counts. Other tests cover LevelLayer's
 * choice of layer column and the scheme, dialog and preview texts.
 */
#include "ImportTestSupport.h"
#include "exchange/LevellingLevels.h"
#include "exchange/LevellingList.h"

#include <gmock/gmock.h>
#include <random>

using ::testing::ElementsAre;

namespace {

// A line with the fixed columns: record type, level code, station, two blanks, then the
// pairs of position value (8) and height (7).
std::string Line(const std::string& type, const std::string& code, const std::string& station,
                 const std::vector<std::pair<std::string, std::string>>& pairs = {}) {
    // Right-aligns text in the field. Text already as wide or wider is left unchanged, which
    // shifts every later column.
    auto pad = [](const std::string& text, size_t width) {
        return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    // The prefix is 20 columns: 7 for the type, 2 for the code, 9 for the station and 2 blanks.
    // Each pair then adds 15 columns.
    std::string line = pad(type, 7) + pad(code, 2) + pad(station, 9) + "  ";
    for (const auto& [value, height] : pairs)
        line += pad(value, 8) + pad(height, 7);
    return line;
}

d66Liste ListWithCodes(const LevelCodes& codes = kDefaultLevelCodes) {
    d66Liste list;
    list.codes = codes;
    return list;
}

} // namespace

// Only digits and minus signs count. "12-5" reads as -125, "1+234.567" as 1234567, and text
// without digits as 0. Overflow stops at 2147483647, or at -2147483647 for negative numbers.
TEST(LevellingFields, DigitRule) {
    EXPECT_EQ(LevellingFieldValue("1+234.567"), 1234567);
    EXPECT_EQ(LevellingFieldValue("12-5"), -125);
    EXPECT_EQ(LevellingFieldValue("  -3500 "), -3500);
    EXPECT_EQ(LevellingFieldValue("abc"), 0);
    EXPECT_EQ(LevellingFieldValue(""), 0);
    EXPECT_EQ(LevellingFieldValue("999999999"), 999999999);
    // Wider than any field; the value stops at the largest 32-bit number.
    EXPECT_EQ(LevellingFieldValue("99999999999999999999"), 2147483647);
    EXPECT_EQ(LevellingFieldValue("-99999999999999999999"), -2147483647);
}

// count is the number of fields read. Here it is 8: type, code, station, the blank columns (which
// read 0), then two pairs. The trailing blanks and \r add no field.
TEST(LevellingFields, FixedColumnsAndTheCountOfFieldsRead) {
    const auto full = CutLevellingLine(
        Line("66", "90", "1+234.567", {{"-3500", "12-5"}, {"0", "12145"}}) + "   \r");
    EXPECT_EQ(full.count, 8);
    EXPECT_THAT(std::vector<int32_t>(full.values.begin(), full.values.begin() + 8),
                ElementsAre(66, 90, 1234567, 0, -3500, -125, 0, 12145));

    // A line that ends inside a field gives that field from what is there.
    EXPECT_EQ(CutLevellingLine("     6690  1000000     -3500  121").count, 6);
    EXPECT_EQ(CutLevellingLine("     6690  1000000     -3500  121").values[5], 121);
    EXPECT_EQ(CutLevellingLine("     66").count, 1);
    // Even an empty line counts as one field read.
    EXPECT_EQ(CutLevellingLine("").count, 1);
    // Past column 110 nothing is read.
    const auto longLine = CutLevellingLine(std::string(110, '1') + std::string(100'000, '7'));
    EXPECT_EQ(longLine.count, 16);
    EXPECT_EQ(longLine.values[15], 1111111);
}

// Each pair of a type-66 line whose code is in the list becomes one point, numbered by its pair
// from 1. Three pairs plus one pair give four points.
TEST(LevellingFile, PointsOfALine) {
    auto list = ListWithCodes();
    ReadLevellingFile(
        Line("66", "90", "1000000", {{"-3500", "12140"}, {"0", "12145"}, {"3500", "12150"}}) +
            "\n" + Line("66", "80", "1000000", {{"-3500", "12100"}}),
        list);
    ASSERT_EQ(list.points.size(), 4u);
    const auto& third = list.points[2];
    EXPECT_EQ(third.station, 1000000);
    EXPECT_EQ(third.positionNumber, 3);
    EXPECT_EQ(third.levelCode, 90);
    EXPECT_EQ(third.height, 12150);
    EXPECT_EQ(third.positionValue, 3500);
    EXPECT_EQ(list.points[3].positionNumber, 1);
    EXPECT_EQ(list.points[3].levelCode, 80);
}

// Each case must give no point: a line without a pair, a record type other than 66, a code not in
// the list, or a code of 0 or blank.
TEST(LevellingFile, SkippedLines) {
    struct Case {
        const char* name;
        std::string line;
    };
    const Case cases[] = {
        {"empty", ""},
        {"too short", "     6690  1000000"},
        {"other record type", Line("55", "90", "1000000", {{"0", "1"}})},
        {"no level's code", Line("66", "33", "1000000", {{"0", "1"}})},
        {"code of an unused level", Line("66", "0", "1000000", {{"0", "1"}})},
        {"blank code", Line("66", "", "1000000", {{"0", "1"}})},
    };
    for (const auto& c : cases) {
        auto list = ListWithCodes();
        ReadLevellingFile(c.line + "\r\n", list);
        EXPECT_TRUE(list.points.empty()) << c.name;
    }
}

TEST(LevellingFile, GarbageNeverReadsPastTheBuffer) {
    // The fixed seed gives the same bytes every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(8192, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xFF);
        auto list = ListWithCodes();
        // Record type and code of real lines amid the garbage.
        ReadLevellingFile(bytes + "\n" + Line("66", "90", "5", {{"1", "2"}}) + "\n" + bytes, list);
        list.ComputeStatistics();
        ASSERT_FALSE(list.points.empty());
        // Garbage may yield more points, but never more than six positions, and never a point
        // whose code is 0 or missing from the list.
        EXPECT_LE(list.positionCount, 6);
        for (const auto& point : list.points) {
            EXPECT_NE(point.levelCode, 0);
            EXPECT_NE(std::find(list.codes.begin(), list.codes.end(), point.levelCode),
                      list.codes.end());
        }
    }
}

TEST(LevellingStatistics, SortPositionsAndCells) {
    auto list = ListWithCodes();
    ReadLevellingFile(FixtureBytes("levelling/layers.d66"), list);
    list.ComputeStatistics();
    ASSERT_EQ(list.points.size(), 42u);
    EXPECT_EQ(list.smallestStation, 1000000);
    EXPECT_EQ(list.largestStation, 1050000);
    // Station, then position number, then level code from the top down.
    std::vector<int32_t> firstGroup;
    for (size_t i = 0; i < 7; ++i)
        firstGroup.push_back(list.points[i].levelCode);
    EXPECT_THAT(firstGroup, ElementsAre(99, 90, 80, 70, 20, 15, 10));
    EXPECT_EQ(list.points[7].positionNumber, 2);

    EXPECT_EQ(list.positionCount, 3);
    EXPECT_EQ(list.positions[0].value, -3500);
    EXPECT_EQ(list.positions[1].value, 0);
    EXPECT_EQ(list.positions[2].value, 3500);
    EXPECT_EQ(list.positions[0].count, 14);
    // A slot past the used positions holds kFreePositionValue.
    EXPECT_EQ(list.positions[3].value, kFreePositionValue);
    // Two stations per level and position; level 1 (code 0) is counted nowhere.
    EXPECT_EQ(list.cells[kLevelTopSurface][2].count, 2);
    EXPECT_EQ(list.cells[kLevelTopSurface][2].levelCode, 90);
    EXPECT_EQ(list.cells[kLevelTopSurface][2].positionValue, 3500);
    EXPECT_EQ(list.cells[kLevelTopTS1][0].count, 0);
    EXPECT_EQ(list.cells[kLevelBottom][3].count, 0);

    // Clear empties the points, positions and cells but keeps the level codes.
    list.Clear();
    EXPECT_TRUE(list.points.empty());
    EXPECT_EQ(list.positionCount, 0);
    EXPECT_EQ(list.positions[0].value, kFreePositionValue);
    EXPECT_EQ(list.cells[kLevelTopSurface][2].count, 0);
    EXPECT_EQ(list.codes, kDefaultLevelCodes);
}

TEST(LevellingStatistics, PositionsOrderedByValueMatchByValueOrNumber) {
    auto list = ListWithCodes();
    // The right position is written first in the line; a later line has the left one as
    // its first pair: it matches the entry of pair 1 by number.
    ReadLevellingFile(Line("66", "90", "1000000", {{"3000", "100"}, {"-3000", "101"}}) + "\n" +
                          Line("66", "80", "1000000", {{"-3000", "90"}}),
                      list);
    // Positions are ordered by ascending value. The -3000 entry keeps number 2, its pair in the
    // first line. The first point, pair 1 of code 90 with value 3000, therefore maps to slot 1.
    list.ComputeStatistics();
    EXPECT_EQ(list.positionCount, 2);
    EXPECT_EQ(list.positions[0].value, -3000);
    EXPECT_EQ(list.positions[0].number, 2);
    EXPECT_EQ(list.positions[1].value, 3000);
    EXPECT_EQ(list.positions[1].count, 2);
    EXPECT_EQ(list.PositionSlot(list.points[0]), 1);
}

// LevelLayer returns the layer column, 0 to 3 for DS, BS, TS2 and TS1, only when lower is the next
// used level below upper; otherwise it returns -1. A code of 0 marks a level as unused, so with
// TS2 at 0 the binder reaches down to the bottom at 20.
TEST(LevellingLevelsTest, LayerBetweenTwoSurfaces) {
    const LevelCodes defaults = kDefaultLevelCodes;
    LevelCodes withTS1 = defaults;
    withTS1[kLevelTopTS1] = 60;
    LevelCodes withoutTS2 = defaults;
    withoutTS2[kLevelTopTS2] = 0;
    LevelCodes surfaceOnly = withoutTS2;
    surfaceOnly[kLevelTopBinder] = 0;
    struct Case {
        const char* name;
        const LevelCodes& codes;
        int32_t upper, lower;
        int column;
    };
    const Case cases[] = {
        {"DS", defaults, 90, 80, 0},
        {"BS", defaults, 80, 70, 1},
        {"TS2 down to the bottom", defaults, 70, 20, 2},
        {"no layer above DS", defaults, 99, 90, -1},
        {"below the bottom", defaults, 20, 15, -1},
        {"BS over TS2 with TS1", withTS1, 80, 70, 1},
        {"TS2 over TS1", withTS1, 70, 60, 2},
        {"TS1", withTS1, 60, 20, 3},
        {"TS1 surface missing", withTS1, 70, 20, -1},
        {"BS down to the bottom", withoutTS2, 80, 20, 1},
        {"DS over the bottom with a binder", withoutTS2, 90, 20, -1},
        {"DS down to the bottom", surfaceOnly, 90, 20, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelLayer(c.upper, c.lower, c.codes), c.column) << c.name;
}

TEST(LevellingLevelsTest, SchemesCodesAndTexts) {
    // Both "li;re" without spaces and "links ; rechts" are refused, while "re4; re5" still counts
    // toward five positions.
    EXPECT_EQ(SupportedLevellingScheme("li ; re"), 2);
    EXPECT_EQ(SupportedLevellingScheme("LI ; MI ; RE"), 3);
    EXPECT_EQ(SupportedLevellingScheme("re1 ; re2 ; re3 ; re4; re5"), 5);
    EXPECT_EQ(SupportedLevellingScheme("li;re"), std::nullopt);
    EXPECT_EQ(SupportedLevellingScheme("links ; rechts"), std::nullopt);
    EXPECT_EQ(SchemeTextForPositions(6), "li ; mi1 ; mi2 ; mi3 ; mi4; re");
    EXPECT_EQ(SchemeTextForPositions(1), std::nullopt);

    CBauleistung lot;
    lot.Deckschicht_ID = 1;
    lot.Tragschicht2_ID = 1;
    // A lot with only surface and upper base layers gets 0 for the levels of its missing layers,
    // and the binder top cannot be edited.
    const LevelCodes dialog = DialogLevelCodes(lot, kDefaultLevelCodes);
    EXPECT_THAT(dialog, ElementsAre(20, 0, 70, 0, 90, 99, 10, 15));
    EXPECT_FALSE(LevelEditable(lot, kLevelTopBinder));
    EXPECT_TRUE(LevelEditable(lot, kLevelTarget));

    EXPECT_EQ(DialogStationText(1.05, {false, true}), "1 + 050");
    EXPECT_EQ(LevellingFilePreviewText("a\r\nb\n"), "Dateiinhalt:\r\na\r\nb\r\n");
    std::string eleven;
    for (int i = 0; i < 11; ++i)
        eleven += std::to_string(i) + "\n";
    // The preview starts with a header line, turns line ends into \r\n, and shows at most ten
    // lines: here 0 to 9 of the eleven.
    EXPECT_EQ(LevellingFilePreviewText(eleven),
              "Dateiinhalt:\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n");
}
