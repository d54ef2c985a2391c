/*
 * Tests the record lists of lots, sheets, ranges, objects, deductions and points. It covers adding
 * when memory runs out, index and key lookups, and saving to the database. SaveAllWithNewKeys
 * gives each new record the lowest free key in its table, filling gaps. SaveAll inserts records
 * under the keys they already carry and reports insert failures through the prompter. A
 * RecordingPrompter collects the messages so the tests can count and read them.
 */
#include "evaluation/LotLists.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "support/DbFixture.h"

#include <functional>
#include <new>
#include <vector>

namespace {

// An element whose copy runs out of memory once `failCopies` is set.
struct Fragile {
    // Static, so the failure can be switched on between the first and the second Add without
    // reaching into the list.
    static inline bool failCopies = false;
    int value = 0;
    explicit Fragile(int v) : value(v) {}
    Fragile(const Fragile& other) : value(other.value) {
        if (failCopies)
            throw std::bad_alloc();
    }
    Fragile& operator=(const Fragile&) = default;
};

// Works with any list type built from a prompter. The first Add copies normally and the second
// throws bad_alloc while copying. The list must then return false, keep its one element and show
// exactly one warning.
template <class List> void ExpectAddWithoutMemoryWarnsAndKeepsList() {
    RecordingPrompter prompter;
    List list(prompter);
    Fragile::failCopies = false;
    ASSERT_TRUE(list.Add(Fragile(1)));
    Fragile::failCopies = true;
    EXPECT_FALSE(list.Add(Fragile(2)));
    // Reset before the checks, so later copies in this or other tests do not throw.
    Fragile::failCopies = false;

    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->value, 1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Es ist nicht genug Arbeitsspeicher vorhanden!\n"
                                         "Das Objekt konnte nicht hinzugefügt werden!");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
}

} // namespace

TEST(RecordListTest, AddWithoutMemoryShowsWarningAndLeavesListUnchanged) {
    ExpectAddWithoutMemoryWarnsAndKeepsList<OwningList<Fragile>>();
    ExpectAddWithoutMemoryWarnsAndKeepsList<ValueArray<Fragile>>();
}

TEST(RecordListTest, GetOutsideTheListIsNull) {
    RecordingPrompter prompter;
    CArrayAB sheets(prompter);
    sheets.Add(CAufmassblatt{});
    EXPECT_NE(sheets.Get(0), nullptr);
    // Negative and past-the-end indices give null rather than an element.
    EXPECT_EQ(sheets.Get(-1), nullptr);
    EXPECT_EQ(sheets.Get(1), nullptr);
}

TEST(RecordListTest, KeyLookupsOfLotsAndSheets) {
    RecordingPrompter prompter;
    CArrayBL lots(prompter);
    CArrayAB sheets(prompter);
    for (int32_t key : {5, 7, 5}) {
        CBauleistung lot;
        lot.Bauleistung_ID = key;
        lot.Name = "Los " + std::to_string(lots.Count());
        lots.Add(lot);
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = key;
        sheets.Add(sheet);
    }

    // Key 5 appears twice and IndexOf returns the first match, 0. An absent key gives the count,
    // 3, not -1.
    EXPECT_EQ(lots.IndexOf(5), 0);
    EXPECT_EQ(lots.IndexOf(7), 1);
    EXPECT_EQ(lots.IndexOf(9), 3); // absent: the count
    EXPECT_EQ(lots.KeyAt(1), 7);
    // KeyAt answers -1 for an index outside the list.
    EXPECT_EQ(lots.KeyAt(3), -1);
    ASSERT_NE(lots.Find(5), nullptr);
    EXPECT_EQ(lots.Find(5)->Name, "Los 0");
    EXPECT_EQ(lots.Find(9), nullptr);

    EXPECT_EQ(sheets.IndexOf(7), 1);
    EXPECT_EQ(sheets.IndexOf(-1), 3);
    EXPECT_EQ(sheets.KeyAt(2), 5);
    EXPECT_EQ(sheets.KeyAt(-1), -1);
}

using LotListsTest = DbTest;

// The first new key of each kind in an empty table.
TEST_F(LotListsTest, EmptyTableGivesKeyZero) {
    struct Case {
        const char* kind;
        std::function<int32_t(CDb&, Prompter&)> saveOne;
    };
    const std::vector<Case> cases = {
        {"lot",
         [](CDb& db, Prompter& prompter) {
             CArrayBL list(prompter);
             list.Add(CBauleistung{});
             EXPECT_TRUE(list.SaveAllWithNewKeys(db));
             return list.KeyAt(0);
         }},
        {"sheet",
         [](CDb& db, Prompter& prompter) {
             CArrayAB list(prompter);
             list.Add(CAufmassblatt{});
             EXPECT_TRUE(list.SaveAllWithNewKeys(db));
             return list.KeyAt(0);
         }},
        {"range",
         [](CDb& db, Prompter& prompter) {
             CArrayAbrBer list(prompter);
             list.Add(CAbrBereich{});
             EXPECT_TRUE(list.SaveAllWithNewKeys(db));
             return static_cast<int32_t>(list.Get(0)->AbrBer_ID);
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.saveOne(*db, prompter), 0) << c.kind;
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(LotListsTest, NewSheetsFillTheGapsInTheKeys) {
    // Sheets 0 and 2 belong to lot 9 while the new sheets belong to lot 4, so free keys are
    // counted over the whole table. The three new sheets get 1, 3 and 4.
    for (int32_t key : {0, 2}) {
        CAufmassblatt existing;
        existing.Aufmassblatt_ID = key;
        existing.Bauleistung_ID = 9;
        ASSERT_TRUE(AddSheet(*db, existing));
    }
    CArrayAB sheets(prompter);
    for (const char* place : {"A", "B", "C"}) {
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = 4;
        sheet.Ort = place;
        sheets.Add(sheet);
    }

    EXPECT_TRUE(sheets.SaveAllWithNewKeys(*db));

    EXPECT_EQ(sheets.KeyAt(0), 1);
    EXPECT_EQ(sheets.KeyAt(1), 3);
    EXPECT_EQ(sheets.KeyAt(2), 4);
    CAufmassblatt stored;
    ASSERT_TRUE(GetSheet(*db, 3, stored));
    EXPECT_EQ(stored.Ort, "B");
    EXPECT_EQ(stored.Bauleistung_ID, 4);
}

TEST_F(LotListsTest, NewLotsAndRangesFillTheGapsInTheKeys) {
    // Keys 1 and 2 are taken, so the two new lots and the two new ranges each get 0 and then 3,
    // the first free key after the run.
    for (int32_t key : {1, 2}) {
        CBauleistung lot;
        lot.Bauleistung_ID = key;
        ASSERT_TRUE(AddLot(*db, lot));
        CAbrBereich range;
        range.AbrBer_ID = static_cast<int16_t>(key);
        ASSERT_TRUE(AddRange(*db, range));
    }
    CArrayBL lots(prompter);
    CArrayAbrBer ranges(prompter);
    for (int i = 0; i < 2; ++i) {
        lots.Add(CBauleistung{});
        ranges.Add(CAbrBereich{});
    }

    EXPECT_TRUE(lots.SaveAllWithNewKeys(*db));
    EXPECT_TRUE(ranges.SaveAllWithNewKeys(*db));

    EXPECT_EQ(lots.KeyAt(0), 0);
    EXPECT_EQ(lots.KeyAt(1), 3);
    EXPECT_EQ(ranges.Get(0)->AbrBer_ID, 0);
    EXPECT_EQ(ranges.Get(1)->AbrBer_ID, 3);
    CBauleistung stored;
    EXPECT_TRUE(GetLot(*db, 3, stored));
    EXPECT_TRUE(db->IsModified());
}

TEST_F(LotListsTest, FailedInsertDoesNotStopSavingObjects) {
    CBLObjekt taken;
    taken.Bauleistung_ID = 3;
    taken.LfdNr = 2;
    taken.Name = "alt";
    ASSERT_TRUE(AddObject(*db, taken));
    CArrayObj objects(prompter);
    for (int16_t number : {1, 2, 3}) {
        CBLObjekt object;
        object.Bauleistung_ID = 3;
        object.LfdNr = number;
        object.Name = "neu";
        objects.Add(object);
    }

    // Object 2 of lot 3 already exists, so its insert fails: SaveAll returns false and shows one
    // message starting with "DAO error ". Object 3 after it is still saved, and the old object 2
    // keeps its name.
    EXPECT_FALSE(objects.SaveAll(*db));

    CBLObjekt stored;
    ASSERT_TRUE(GetObject(*db, 3, 3, stored));
    EXPECT_EQ(stored.Name, "neu");
    ASSERT_TRUE(GetObject(*db, 3, 2, stored));
    EXPECT_EQ(stored.Name, "alt");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text.rfind("DAO error ", 0), 0u);
}

TEST_F(LotListsTest, SavesDeductionSettings) {
    CArrayAbzug deductions(prompter);
    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = 6;
    deduction.AEP_DS = 12.5f;
    deduction.Einzel[2] = 1;
    deductions.Add(deduction);

    EXPECT_TRUE(deductions.SaveAll(*db));

    CAbzugsberechnung stored;
    ASSERT_TRUE(GetDeduction(*db, 6, stored));
    EXPECT_EQ(stored.AEP_DS, 12.5f);
    EXPECT_EQ(stored.Einzel[2], 1);
}

// Saving points: numbers 1 to 12, of which the odd numbers up to `taken` already exist, so
// their inserts fail.
struct PointSaveCase {
    const char* name;
    int takenUpTo;
    bool result;
    int messages;
    bool lastSaved;
};

// Gives gtest the case name when a parameter is printed in failure output.
void PrintTo(const PointSaveCase& c, std::ostream* out) {
    *out << c.name;
}

class PointSaveTest : public DbTest, public ::testing::WithParamInterface<PointSaveCase> {};

TEST_P(PointSaveTest, ToleratesFiveFailuresAndStopsAtTheSixth) {
    const auto& c = GetParam();
    // The odd numbers from 1 up to takenUpTo are stored first. The later insert of each of these
    // numbers collides and fails.
    for (int number = 1; number <= c.takenUpTo; number += 2) {
        CMesspunktRow taken;
        taken.Bauleistung_ID = 2;
        taken.LfdNr = static_cast<float>(number);
        taken.Station = 99;
        ASSERT_TRUE(AddPoint(*db, taken));
    }
    CArrayMpkt points(prompter);
    for (int number = 1; number <= 12; ++number) {
        CMesspunkt point;
        point.Bauleistung_ID = 2;
        point.LfdNr = static_cast<float>(number);
        point.Station = static_cast<float>(number) / 10;
        point.LZA = "li";
        point.Flaeche_TS2 = 7;
        points.Add(point);
    }

    // With takenUpTo 9, five inserts fail (1, 3, 5, 7, 9) and SaveAll still returns true after
    // five messages. With 11, the sixth failure makes it return false.
    EXPECT_EQ(points.SaveAll(*db), c.result);

    EXPECT_EQ(static_cast<int>(prompter.messages.size()), c.messages);
    CMesspunktRow stored;
    // Number 10 is even, so it is saved in every case, with station 10 / 10 = 1.0 and its LZA and
    // Flaeche_TS2 values.
    ASSERT_TRUE(GetPoint(*db, 2, 10, stored));
    EXPECT_FLOAT_EQ(stored.Station, 1.0f);
    EXPECT_EQ(stored.LZA, "li");
    EXPECT_EQ(stored.Flaeche_TS2, 7);
    EXPECT_EQ(GetPoint(*db, 2, 12, stored), c.lastSaved);
}

// Each case's name is used as the test's suffix, and PrintTo uses it in failure output.
INSTANTIATE_TEST_SUITE_P(
    Failures, PointSaveTest,
    ::testing::Values(PointSaveCase{"none", 0, true, 0, true},
                      PointSaveCase{"five", 9, true, 5, true},
                      // the sixth failure (number 11) ends the loop before number 12
                      PointSaveCase{"six", 11, false, 6, false}),
    [](const auto& info) { return std::string(info.param.name); });
