/*
 * Tests the ordering and numbering of measurement sheets. SheetComesBefore is checked case by
 * case: start station, then end station, then whether Teilleistung3, 2 and 1 are set, then the
 * sheet key. NumberForInsert gives a new sheet its LfdNr among existing ones and lists which
 * sheets move up. NumberNewSheet applies that numbering to the stored sheets of one lot.
 */
#include "evaluation/SheetOrder.h"
#include "persistence/SheetAccess.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a sheet with just a key, its stations and the three Teilleistung texts.
CAufmassblatt Sheet(int32_t id, float start, float end, const char* tl1 = "", const char* tl2 = "",
                    const char* tl3 = "") {
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = id;
    sheet.Station_Anfang = start;
    sheet.Station_Ende = end;
    sheet.Teilleistung1 = tl1;
    sheet.Teilleistung2 = tl2;
    sheet.Teilleistung3 = tl3;
    return sheet;
}

struct OrderCase {
    const char* name;
    CAufmassblatt a;
    CAufmassblatt b;
    bool aBeforeB;
};

// Names each case in gtest output.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class SheetComesBeforeTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SheetComesBeforeTest, Compares) {
    const auto& c = GetParam();
    EXPECT_EQ(SheetComesBefore(c.a, c.b), c.aBeforeB);
}

// A set Teilleistung comes first, and only whether it is set counts: "a" against "b" falls through
// to the keys 3 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetComesBeforeTest,
    ::testing::Values(
        OrderCase{"SmallerStartFirst", Sheet(9, 1.0f, 5.0f), Sheet(1, 2.0f, 3.0f), true},
        OrderCase{"LargerStartLater", Sheet(1, 2.0f, 3.0f), Sheet(9, 1.0f, 5.0f), false},
        OrderCase{"EqualStartSmallerEndFirst", Sheet(9, 1.0f, 2.0f), Sheet(1, 1.0f, 3.0f), true},
        OrderCase{"EqualStartLargerEndLater", Sheet(1, 1.0f, 3.0f), Sheet(9, 1.0f, 2.0f), false},
        OrderCase{"Teilleistung3First", Sheet(9, 1, 2, "", "", "x"), Sheet(1, 1, 2), true},
        OrderCase{"WithoutTeilleistung3Later", Sheet(1, 1, 2), Sheet(9, 1, 2, "", "", "x"), false},
        // Teilleistung3 decides before Teilleistung2 and 1.
        OrderCase{"Teilleistung3OutranksTheOthers", Sheet(1, 1, 2, "x", "x", ""),
                  Sheet(9, 1, 2, "", "", "x"), false},
        OrderCase{"Teilleistung2Next", Sheet(9, 1, 2, "", "x", "x"), Sheet(1, 1, 2, "x", "", "x"),
                  true},
        OrderCase{"Teilleistung1Last", Sheet(9, 1, 2, "x"), Sheet(1, 1, 2), true},
        OrderCase{"WithoutTeilleistung1Later", Sheet(1, 1, 2), Sheet(9, 1, 2, "x"), false},
        OrderCase{"SmallerKeyFirst", Sheet(3, 1, 2, "a"), Sheet(5, 1, 2, "b"), true},
        OrderCase{"LargerKeyLater", Sheet(5, 1, 2), Sheet(3, 1, 2), false},
        OrderCase{"SameKeyBefore", Sheet(3, 1, 2), Sheet(3, 1, 2), true}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys run from 11 and LfdNr from 1 in list order; each sheet ends 0.1 after its start.
std::vector<CAufmassblatt> NumberedSheets(std::initializer_list<float> starts) {
    std::vector<CAufmassblatt> sheets;
    int16_t number = 1;
    for (float start : starts) {
        auto sheet = Sheet(10 + number, start, start + 0.1f);
        sheet.LfdNr = number++;
        sheets.push_back(sheet);
    }
    return sheets;
}

// Flattens the moves to (sheet key, new number) pairs so EXPECT_EQ can compare them.
std::vector<std::pair<int32_t, int16_t>> Moves(const SheetNumbering& numbering) {
    std::vector<std::pair<int32_t, int16_t>> moves;
    for (const auto& move : numbering.moves)
        moves.emplace_back(move.sheetId, move.number);
    return moves;
}

} // namespace

TEST(NumberForInsertTest, NumbersByStationOrder) {
    using Moves_ = std::vector<std::pair<int32_t, int16_t>>;
    struct Case {
        const char* name;
        std::vector<CAufmassblatt> existing;
        float start;
        int16_t newNumber;
        Moves_ moves;
    };
    // Each sheet starting after the new one moves up by one, listed from the highest number down.
    // Inserting at 1.5 gives number 2 and moves keys 13 and 12 to 4 and 3, while inserting after
    // all gives 4 and moves nothing.
    const std::vector<Case> cases = {
        {"EmptyLot", {}, 1.0f, 1, {}},
        {"BeforeAll", NumberedSheets({1.0f, 2.0f, 3.0f}), 0.5f, 1, {{13, 4}, {12, 3}, {11, 2}}},
        {"Between", NumberedSheets({1.0f, 2.0f, 3.0f}), 1.5f, 2, {{13, 4}, {12, 3}}},
        {"AfterAll", NumberedSheets({1.0f, 2.0f, 3.0f}), 4.0f, 4, {}},
    };
    for (const auto& c : cases) {
        const auto numbering = NumberForInsert(c.existing, Sheet(-1, c.start, c.start + 0.1f));
        EXPECT_EQ(numbering.newNumber, c.newNumber) << c.name;
        EXPECT_EQ(Moves(numbering), c.moves) << c.name;
    }
}

TEST(NumberForInsertTest, VisitsFromTheHighestNumberWhateverTheListOrder) {
    // Swapping reverses the list to keys 13, 12, 11; inserting at 2.5 still gives number 3 and
    // moves only key 13, at 3.0, to 4.
    auto sheets = NumberedSheets({1.0f, 2.0f, 3.0f});
    std::swap(sheets[0], sheets[2]);
    const auto numbering = NumberForInsert(sheets, Sheet(-1, 2.5f, 2.6f));
    EXPECT_EQ(numbering.newNumber, 3);
    EXPECT_EQ(Moves(numbering), (std::vector<std::pair<int32_t, int16_t>>{{13, 4}}));
}

using SheetNumberingTest = DbTest;

TEST_F(SheetNumberingTest, SheetBeforeAllMovesEveryOtherUp) {
    // AddSheet with key -1 gives these sheets keys 0 to 2 in insertion order, as the reads below
    // expect; the sheet of lot 8 gets key 3.
    for (int16_t number = 1; number <= 3; ++number) {
        auto sheet = Sheet(-1, number * 1.0f, number * 1.0f + 0.5f);
        sheet.Bauleistung_ID = 7;
        sheet.LfdNr = number;
        ASSERT_TRUE(AddSheet(*db, sheet));
    }
    auto otherLot = Sheet(-1, 5.0f, 6.0f);
    otherLot.Bauleistung_ID = 8;
    otherLot.LfdNr = 1;
    ASSERT_TRUE(AddSheet(*db, otherLot));
    // Cleared so the check at the end shows that numbering marked the store modified.
    db->SetModified(false);

    auto added = Sheet(-1, 0.2f, 0.8f);
    added.Bauleistung_ID = 7;
    // Numbering runs before the add and renumbers only the stored sheets of lot 7.
    ASSERT_TRUE(NumberNewSheet(*db, added));
    ASSERT_TRUE(AddSheet(*db, added));

    EXPECT_EQ(added.LfdNr, 1);
    for (int32_t id = 0; id < 3; ++id) {
        CAufmassblatt stored;
        ASSERT_TRUE(GetSheet(*db, id, stored));
        EXPECT_EQ(stored.LfdNr, id + 2) << "sheet " << id;
    }
    CAufmassblatt other;
    ASSERT_TRUE(GetSheet(*db, 3, other));
    EXPECT_EQ(other.LfdNr, 1);
    CAufmassblatt first;
    ASSERT_TRUE(GetSheetByNumber(*db, 7, 1, first));
    EXPECT_EQ(first.Aufmassblatt_ID, added.Aufmassblatt_ID);
    EXPECT_TRUE(db->IsModified());
}

TEST_F(SheetNumberingTest, StoredSheetIsNotCountedAmongTheOthers) {
    auto sheet = Sheet(-1, 1.0f, 2.0f);
    sheet.Bauleistung_ID = 7;
    sheet.LfdNr = 1;
    ASSERT_TRUE(AddSheet(*db, sheet));
    db->SetModified(false);

    // The sheet is already stored under its key and is not counted among the others, so its number
    // stays 1 and the store stays unmodified.
    ASSERT_TRUE(NumberNewSheet(*db, sheet));

    EXPECT_EQ(sheet.LfdNr, 1);
    EXPECT_FALSE(db->IsModified());
}
