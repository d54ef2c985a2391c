/*
 * Tests CArrayME, a list of measurement rows: duplicate removal with sorting, lateral order
 * assignment from a scheme, lookup, replacement and saving to a database. RemoveDuplicatesAndSort
 * is checked by fixed cases and also by a randomized comparison with PairwiseReference, a direct
 * pairwise form of the same rules. Two rows count as duplicates when station and lateral order are
 * both equal. Sorting moves row contents while each LfdNr stays with its position in the array.
 */
#include "evaluation/MeasurementArray.h"
#include "persistence/SheetAccess.h"
#include "support/DbFixture.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds a row on sheet 1 with only the fields the tests compare; remark and lateral text default
// to empty.
CMessung Row(float lfdNr, float station, int32_t lzaOrder, const char* remark = "",
             const char* lza = "") {
    CMessung row;
    row.Aufmassblatt_ID = 1;
    row.LfdNr = lfdNr;
    row.Station = station;
    row.LzaOrder = lzaOrder;
    row.Bemerkungen = remark;
    row.LZA = lza;
    return row;
}

// (station, lateral order, LfdNr) of every row in array order.
std::vector<std::tuple<float, int32_t, float>> Places(const CArrayME& rows) {
    std::vector<std::tuple<float, int32_t, float>> places;
    for (const auto& row : rows.Items())
        places.emplace_back(row.Station, row.LzaOrder, row.LfdNr);
    return places;
}

class MeasurementArrayTest : public ::testing::Test {
protected:
    RecordingPrompter prompter;
    // Declared after prompter, so the prompter already exists when the array is built with it,
    // since members are initialized in declaration order.
    CArrayME rows{prompter};
};

} // namespace

// Rows 1, 2 and 4 share station 0.1 and lateral order 0, so only the first of them stays. Row 3
// differs in lateral order and row 5 in station, so both stay, and the sort puts the 0.1 stations
// first.
TEST_F(MeasurementArrayTest, OnlyTheFirstOfEqualPlacesSurvives) {
    rows.Add(Row(1, 0.1f, 0, "first"));
    rows.Add(Row(2, 0.1f, 0, "second"));
    rows.Add(Row(3, 0.1f, 1, "other side"));
    rows.Add(Row(4, 0.1f, 0, "third"));
    rows.Add(Row(5, 0.2f, 0, "next station"));

    rows.RemoveDuplicatesAndSort(false);

    std::vector<std::string> remarks;
    for (const auto& row : rows.Items())
        remarks.push_back(row.Bemerkungen);
    EXPECT_EQ(remarks, (std::vector<std::string>{"first", "other side", "next station"}));
}

TEST_F(MeasurementArrayTest, DuplicateIsReplacedByTheLastRowWithItsNumber) {
    // Row 2 duplicates row 1: row 5 takes its place and is compared in turn; row 4, then
    // the last row, duplicates row 1 and is dropped. The sort then swaps contents only.
    rows.Add(Row(1, 0.1f, 0));
    rows.Add(Row(2, 0.1f, 0));
    rows.Add(Row(3, 0.1f, 1));
    rows.Add(Row(4, 0.1f, 0));
    rows.Add(Row(5, 0.2f, 0));

    rows.RemoveDuplicatesAndSort(false);

    using Place = std::tuple<float, int32_t, float>;
    // Slot two ends with row 3's place (0.1, 1) but number 5, and slot three with row 5's place
    // but number 3.
    EXPECT_EQ(Places(rows),
              (std::vector<Place>{{0.1f, 0, 1.0f}, {0.1f, 1, 5.0f}, {0.2f, 0, 3.0f}}));
}

TEST_F(MeasurementArrayTest, SortKeepsTheNumbersInPlace) {
    using Place = std::tuple<float, int32_t, float>;
    struct Case {
        bool descending;
        std::vector<Place> expected;
    };
    // Rows numbered 1 to 4 sit at stations 2.0, 1.0, 3.0 and 2.0; after sorting, the numbers still
    // read 1 to 4 in array order while the places move.
    const std::vector<Case> cases = {
        {false, {{1.0f, 0, 1.0f}, {2.0f, 0, 2.0f}, {2.0f, 1, 3.0f}, {3.0f, 0, 4.0f}}},
        // Descending stations, but lateral order ascending within a station.
        {true, {{3.0f, 0, 1.0f}, {2.0f, 0, 2.0f}, {2.0f, 1, 3.0f}, {1.0f, 0, 4.0f}}},
    };
    for (const auto& c : cases) {
        // The fixture array is shared by both cases, so it is emptied before each one.
        rows.Clear();
        rows.Add(Row(1, 2.0f, 1));
        rows.Add(Row(2, 1.0f, 0));
        rows.Add(Row(3, 3.0f, 0));
        rows.Add(Row(4, 2.0f, 0));

        rows.RemoveDuplicatesAndSort(c.descending);

        EXPECT_EQ(Places(rows), c.expected) << (c.descending ? "descending" : "ascending");
    }
}

TEST_F(MeasurementArrayTest, AssignLateralOrderByFirstSchemeText) {
    rows.Add(Row(1, 0, 7, "", "re"));
    rows.Add(Row(2, 0, 7, "", "li"));
    rows.Add(Row(3, 0, 7, "", "Achse"));
    rows.Add(Row(4, 0, 7, "", "mi"));

    // "mi" appears twice in the scheme, and row 4 is expected to get 1, so the first index is
    // used. Row 3's text is not in the scheme, so it keeps its order 7.
    rows.AssignLateralOrder({"li", "mi", "re", "mi"});

    std::vector<int32_t> orders;
    for (const auto& row : rows.Items())
        orders.push_back(row.LzaOrder);
    EXPECT_EQ(orders, (std::vector<int32_t>{2, 0, 7, 1}));
}

TEST_F(MeasurementArrayTest, FindByStationAndLzaComparesExactly) {
    rows.Add(Row(1, 0.1f, 0, "a", "li"));
    rows.Add(Row(2, 0.1f, 0, "b", "re"));
    rows.Add(Row(3, 0.1f, 0, "c", "re"));

    CMessung found;
    // Two rows match station 0.1 and "re"; the first one, "b", is returned.
    ASSERT_TRUE(rows.FindByStationAndLza(0.1f, "re", found));
    EXPECT_EQ(found.Bemerkungen, "b");
    // Text is compared case-sensitively and station without tolerance, so both lookups fail, and
    // the test expects found to keep its earlier content.
    EXPECT_FALSE(rows.FindByStationAndLza(0.1f, "Re", found));
    EXPECT_FALSE(rows.FindByStationAndLza(0.10001f, "li", found));
    EXPECT_EQ(found.Bemerkungen, "b");
}

TEST_F(MeasurementArrayTest, ReplaceBySheetAndNumber) {
    auto otherSheet = Row(2, 0.1f, 0, "other sheet");
    otherSheet.Aufmassblatt_ID = 9;
    rows.Add(otherSheet);
    rows.Add(Row(2, 0.2f, 0, "old"));

    auto replacement = Row(2, 0.5f, 1, "new");
    // A row is matched by sheet and LfdNr: the first row has number 2 but sheet 9, so only the
    // second is replaced, and number 3 matches nothing.
    EXPECT_TRUE(rows.Replace(replacement));
    replacement.LfdNr = 3;
    EXPECT_FALSE(rows.Replace(replacement));

    EXPECT_EQ(rows.Get(0)->Bemerkungen, "other sheet");
    EXPECT_EQ(rows.Get(1)->Bemerkungen, "new");
    EXPECT_EQ(rows.Get(1)->Station, 0.5f);
}

using MeasurementArraySaveTest = DbTest;

TEST_F(MeasurementArraySaveTest, SavesEveryRowAndReportsAFailedOne) {
    CMessung existing = Row(2, 0, 0, "alt");
    // The stored row with number 2 makes saving the array's row 2 fail.
    ASSERT_TRUE(AddMeasurement(*db, existing));
    CArrayME rows(prompter);
    for (float number : {1.0f, 2.0f, 2.5f}) {
        auto row = Row(number, 0, 0, "neu");
        row.Schicht1 = 4.5f;
        rows.Add(row);
    }

    // SaveAll reports false for the failed row yet goes on: row 2.5 is stored after it, row 2
    // keeps its old remark, and exactly one message reaches the prompter.
    EXPECT_FALSE(rows.SaveAll(*db));

    CMessung stored;
    ASSERT_TRUE(GetMeasurement(*db, 0, 1, 2.5f, stored));
    EXPECT_EQ(stored.Bemerkungen, "neu");
    EXPECT_EQ(stored.Schicht1, 4.5f);
    ASSERT_TRUE(GetMeasurement(*db, 0, 1, 2.0f, stored));
    EXPECT_EQ(stored.Bemerkungen, "alt");
    EXPECT_EQ(prompter.messages.size(), 1u);
}

namespace {

// The removal and sort as first written: every pair compared, the last row taking the place
// of a duplicate, adjacent swaps that keep the numbers in place.
std::vector<CMessung> PairwiseReference(std::vector<CMessung> rows, bool descending) {
    // Float equality, so -0 and 0 count as the same station.
    const auto same = [](const CMessung& a, const CMessung& b) {
        return a.Station == b.Station && a.LzaOrder == b.LzaOrder;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t j = i + 1;
        while (j < rows.size()) {
            if (!same(rows[i], rows[j])) {
                ++j;
                continue;
            }
            // The last row fills the duplicate's slot and j stays put, so that row is compared
            // next; when the duplicate is itself last, it is only popped.
            rows[j] = rows.back();
            rows.pop_back();
        }
    }
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t k = 1; k < rows.size(); ++k) {
            const CMessung& a = rows[k - 1];
            const CMessung& b = rows[k];
            // A pair is out of order on station in the chosen direction, or on equal stations when
            // the lateral order falls; passes repeat until one makes no swap.
            const bool out = (descending ? b.Station > a.Station : a.Station > b.Station) ||
                             (a.Station == b.Station && b.LzaOrder < a.LzaOrder);
            if (out) {
                std::swap(rows[k - 1], rows[k]);
                std::swap(rows[k - 1].LfdNr, rows[k].LfdNr);
                swapped = true;
            }
        }
    }
    return rows;
}

TEST(MeasurementArrayEquivalenceTest, SameRowsAsThePairwiseForm) {
    // Fixed seed, so every run draws the same 200 rounds; odd rounds sort descending.
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        const bool descending = round % 2 == 1;
        const int count = 1 + static_cast<int>(random() % 40);
        std::vector<CMessung> rows;
        for (int i = 0; i < count; ++i) {
            // Few stations and lateral orders, so that places repeat often; -0 equals 0.
            float station = static_cast<float>(random() % 6) * 0.01f;
            if (station == 0 && random() % 2)
                station = -0.0f;
            // The remark is the row's index, so comparing remarks shows which input row ended in
            // each slot.
            CMessung row = Row(static_cast<float>(i + 1), station,
                               static_cast<int32_t>(random() % 3), std::to_string(i).c_str());
            rows.push_back(row);
        }
        RecordingPrompter prompter;
        CArrayME array(prompter);
        for (const auto& row : rows)
            array.Add(row);
        array.RemoveDuplicatesAndSort(descending);
        const auto expected = PairwiseReference(rows, descending);
        // ASSERT ends the test on a count mismatch, so the loop below never indexes past either
        // list.
        ASSERT_EQ(array.Count(), static_cast<int>(expected.size())) << "round " << round;
        for (size_t k = 0; k < expected.size(); ++k) {
            const CMessung& got = array.Items()[k];
            EXPECT_EQ(got.Bemerkungen, expected[k].Bemerkungen) << "round " << round;
            EXPECT_EQ(got.LfdNr, expected[k].LfdNr) << "round " << round;
        }
    }
}

} // namespace
