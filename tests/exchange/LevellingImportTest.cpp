/*
 * Tests the import of levelling files into measurement sheets and rows of a lot. Each test reads
 * fixture files with `ReadLevellingFiles`, using level codes derived from the lot and the program
 * codes. It then writes them with `ImportLevelling` and inspects the stored sheet, its rows and
 * the prompter's messages. The tests cover clipping to the lot's range, lateral position schemes,
 * point groups, collisions with existing sheets, renumbering by station, empty reads and a
 * rolled-back failed write. `BuildLevellingRows` and `CollidingSheet` are also checked directly,
 * without a database.
 */
#include "exchange/LevellingImport.h"
#include "ImportTestSupport.h"
#include "base/Files.h"
#include "exchange/LevellingLevels.h"
#include "exchange/LevellingRows.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <utime.h>

using ::testing::ElementsAre;

namespace {

// Joins the build-defined fixtures directory with the levelling subfolder, so a name such as
// "missing.d66" just yields a path to a file that is not there.
std::string FixturePath(const std::string& name) {
    return std::string(STRATANA_FIXTURES_DIR) + "/levelling/" + name;
}

class LevellingImportTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The program level codes are shared global state, and the collision test changes them.
        // Resetting them in each SetUp keeps one test's codes from reaching the next.
        ProgramLevelCodes() = kDefaultLevelCodes;
    }

    // Lots of these tests run from km 1 to km 2 unless a test says otherwise.
    static TestLot DefaultLotSetup() {
        TestLot lotSetup;
        lotSetup.start = 1.0f;
        lotSetup.end = 2.0f;
        return lotSetup;
    }

    CBauleistung MakeLot(const TestLot& lotSetup = DefaultLotSetup()) {
        auto lot = AddTestLot(*db, lotSetup);
        // Clearing the modified flag after adding the lot lets later checks of IsModified see only
        // what the import did.
        db->SetModified(false);
        return lot;
    }

    d66Liste Read(const CBauleistung& lot, const std::vector<std::string>& names,
                  int32_t* fileDate = nullptr) {
        d66Liste list;
        // The codes start from `DialogLevelCodes` for this lot, so they are set before reading;
        // `Import` passes the same `list.codes` on to `ImportLevelling`.
        list.codes = DialogLevelCodes(lot, ProgramLevelCodes());
        std::vector<std::string> paths;
        for (const auto& name : names)
            paths.push_back(FixturePath(name));
        // The returned value is the file date. The first test matches it against the fixture's
        // modification time, and it stays 0 when no file could be read.
        const int32_t date = ReadLevellingFiles(paths, list, prompter);
        if (fileDate)
            *fileDate = date;
        return list;
    }

    LevellingImportResult Import(const CBauleistung& lot, const std::vector<std::string>& names) {
        int32_t date = 0;
        const auto list = Read(lot, names, &date);
        // The date read from the files is passed on and becomes the sheet's `aufgestellt_am`.
        return ImportLevelling(*db, lot.Bauleistung_ID, list, list.codes, date);
    }

    std::vector<CMessung> Rows(const CBauleistung& lot, int32_t sheetId) {
        return ListMeasurements(*db, lot.Bauleistung_ID, sheetId);
    }

    static std::vector<std::string> Positions(const std::vector<CMessung>& rows) {
        std::vector<std::string> positions;
        // `LZA` holds the position text of a row, such as "li", "mi" or "re", so the collected
        // texts show both the order and the number of rows.
        for (const auto& row : rows)
            positions.push_back(row.LZA);
        return positions;
    }
};

} // namespace

TEST_F(LevellingImportTest, LayersHeightsAndPositionsOfTheDefaultCodes) {
    const auto lot = MakeLot();
    int32_t date = 0;
    const auto list = Read(lot, {"layers.d66"}, &date);
    struct stat status {};
    ASSERT_EQ(stat(FixturePath("layers.d66").c_str(), &status), 0);
    // `stat` gives the fixture's modification time, which is cast to the same int32_t width that
    // `ReadLevellingFiles` returns.
    EXPECT_EQ(date, static_cast<int32_t>(status.st_mtime));

    const auto result = ImportLevelling(*db, lot.Bauleistung_ID, list, list.codes, date);
    ASSERT_EQ(result.outcome, LevellingImportResult::Outcome::Imported);
    EXPECT_EQ(result.lfdNr, 1);
    EXPECT_EQ(result.rows, 6);
    EXPECT_EQ(db->currentSheet, result.sheetId);
    EXPECT_TRUE(prompter.messages.empty());

    CAufmassblatt sheet;
    ASSERT_TRUE(GetSheet(*db, result.sheetId, sheet));
    // With the default codes the first three measurement type slots are filled and the last two
    // stay 0.
    EXPECT_THAT((std::vector<int>{sheet.MessType1, sheet.MessType2, sheet.MessType3,
                                  sheet.MessType4, sheet.MessType5}),
                ElementsAre(1, 3, 11, 0, 0));
    EXPECT_FLOAT_EQ(sheet.Station_Anfang, 1.0f);
    // The sheet ends at the last station read from the file (1.05), not at the lot's end of km 2.
    EXPECT_FLOAT_EQ(sheet.Station_Ende, 1.05f);
    EXPECT_EQ(sheet.aufgestellt_am, date);
    EXPECT_EQ(sheet.Ort, DefaultEvaluationPlace(*db));

    const auto rows = Rows(lot, result.sheetId);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_THAT(Positions(rows), ElementsAre("li", "mi", "re", "li", "mi", "re"));
    const auto& first = rows[0];
    EXPECT_EQ(first.LfdNr, 1);
    EXPECT_FLOAT_EQ(first.Station, 1.0f);
    EXPECT_FLOAT_EQ(first.Schicht1, 4.0f);  // 90 to 80
    EXPECT_FLOAT_EQ(first.Schicht2, 12.0f); // + 80 to 70
    EXPECT_FLOAT_EQ(first.Schicht3, 24.0f); // + 70 to 20
    // Layer slots beyond those the codes define stay 0. They are not `kMissingValue`, which marks
    // a defined layer whose surfaces are missing.
    EXPECT_EQ(first.Schicht4, 0);
    EXPECT_EQ(first.Schicht5, 0);
    EXPECT_DOUBLE_EQ(first.Hoehe3, 11.8);
    EXPECT_DOUBLE_EQ(first.HoeheDeckbuch, 12.15);
    EXPECT_DOUBLE_EQ(first.HoeheDecke, 12.14);
    EXPECT_DOUBLE_EQ(first.Hoehe4, 11.9);
    EXPECT_DOUBLE_EQ(first.Hoehe5, 11.85);
    // Left positions are stored with a negative offset and right positions with a positive one:
    // "li" gives -3500 and "re" gives 3500.
    EXPECT_EQ(first.LageZurAchse, -3500);
    EXPECT_EQ(rows[5].LageZurAchse, 3500);
    EXPECT_FLOAT_EQ(rows[5].Station, 1.05f);
    EXPECT_DOUBLE_EQ(rows[5].Hoehe3, 11.81);
    EXPECT_EQ(rows[5].LfdNr, 6);
    // After a successful import the program's level codes equal the codes that were used for it.
    EXPECT_EQ(ProgramLevelCodes(), list.codes);
}

TEST_F(LevellingImportTest, RangeIsClippedToTheLotAndRowsOutsideAreLeftOut) {
    TestLot lotSetup = DefaultLotSetup();
    // An end of 1.04 lies between the stations 1.00 and 1.05. The sheet is therefore cut at 1.04,
    // and only the three rows at station 1.00 remain.
    lotSetup.end = 1.04f;
    const auto lot = MakeLot(lotSetup);
    const auto result = Import(lot, {"layers.d66"});
    ASSERT_EQ(result.outcome, LevellingImportResult::Outcome::Imported);
    CAufmassblatt sheet;
    ASSERT_TRUE(GetSheet(*db, result.sheetId, sheet));
    EXPECT_FLOAT_EQ(sheet.Station_Ende, 1.04f);
    const auto rows = Rows(lot, result.sheetId);
    EXPECT_EQ(rows.size(), 3u);
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(row.Station, 1.0f);
}

TEST_F(LevellingImportTest, TwoTermSchemeTakesTheOuterPositions) {
    TestLot lotSetup = DefaultLotSetup();
    // With the two-term scheme "li ; re", a file with three positions per station keeps only the
    // outer two, so the middle position is dropped.
    lotSetup.scheme = "li ; re";
    const auto lot = MakeLot(lotSetup);
    const auto three = Import(lot, {"layers.d66"});
    ASSERT_EQ(three.outcome, LevellingImportResult::Outcome::Imported);
    const auto rows = Rows(lot, three.sheetId);
    EXPECT_THAT(Positions(rows), ElementsAre("li", "re", "li", "re"));
    EXPECT_EQ(rows[1].LageZurAchse, 3500);

    // A fresh lot keeps the first import's sheet out of the second import.
    const auto secondLot = MakeLot(lotSetup);
    const auto two = Import(secondLot, {"two_positions.d66"});
    ASSERT_EQ(two.outcome, LevellingImportResult::Outcome::Imported);
    const auto bothRows = Rows(secondLot, two.sheetId);
    EXPECT_THAT(Positions(bothRows), ElementsAre("li", "re"));
    EXPECT_EQ(bothRows[1].LageZurAchse, 3000);
    EXPECT_FLOAT_EQ(bothRows[1].Schicht3, 24.0f);
}

TEST_F(LevellingImportTest, GroupsStartFromAClearedRow) {
    const auto lot = MakeLot();
    const auto result = Import(lot, {"groups.d66"});
    ASSERT_EQ(result.outcome, LevellingImportResult::Outcome::Imported);
    const auto rows = Rows(lot, result.sheetId);
    // Station 1.000: the third position has only surfaces without a layer; station 1.100
    // holds a single point: neither gives a row.
    ASSERT_EQ(rows.size(), 5u);
    // Only positions that have a layer give a row, which is why station 1.000 contributes two rows
    // here instead of three.
    EXPECT_THAT(Positions(rows), ElementsAre("li", "mi", "li", "mi", "re"));
    EXPECT_DOUBLE_EQ(rows[0].Hoehe3, 11.8);
    EXPECT_FLOAT_EQ(rows[2].Station, 1.05f);
    // Nothing of the group before (heights 10 and 15 at 1.000 "re") is carried over.
    EXPECT_EQ(rows[2].Hoehe3, 0);
    EXPECT_EQ(rows[2].Hoehe5, 0);
    EXPECT_EQ(rows[2].LageZurAchse, -3500);
    EXPECT_FLOAT_EQ(rows[2].Schicht3, 24.0f);
    CAufmassblatt sheet;
    ASSERT_TRUE(GetSheet(*db, result.sheetId, sheet));
    // The sheet range reaches 1.1 although the single point there gave no row: the range covers
    // every station read, not just the rows written.
    EXPECT_FLOAT_EQ(sheet.Station_Ende, 1.1f);
}

// Rows are built here directly from points, with no database involved.
TEST(LevellingRowsTest, MissingSurfacesLeaveTheirColumnsMissing) {
    // One group with 90, 70 and 20 only: no binder top, so neither DS nor BS, and the TS2
    // value is not added to anything.
    d66Liste list;
    list.codes = kDefaultLevelCodes;
    list.points = {{1000000, 1, 90, 12140, -3500},
                   {1000000, 1, 70, 12020, -3500},
                   {1000000, 1, 20, 11900, -3500}};
    list.ComputeStatistics();
    CAufmassblatt sheet;
    sheet.Station_Anfang = 0;
    sheet.Station_Ende = 2;
    // A sheet range of 0 to 2 contains the station, so clipping removes nothing here.
    const auto rows = BuildLevellingRows(list, list.codes, {"li", "mi", "re"}, sheet);
    ASSERT_EQ(rows.size(), 1u);
    // Layers 1 and 2 lack their top surface, so they are marked missing instead of 0.
    EXPECT_EQ(rows[0].Schicht1, kMissingValue);
    EXPECT_EQ(rows[0].Schicht2, kMissingValue);
    // The height at 70 minus the height at 20 is 12020 - 11900 = 120, which is stored as 12.0.
    EXPECT_FLOAT_EQ(rows[0].Schicht3, 12.0f);
    EXPECT_EQ(rows[0].Schicht4, 0);
}

// The existing sheet's range 1.01 - 1.02 lies wholly inside the import's range 1.00 - 1.05.
TEST_F(LevellingImportTest, ACollisionWithAnEnclosedSheetWritesNothing) {
    const auto lot = MakeLot();
    CAufmassblatt existing;
    existing.Bauleistung_ID = lot.Bauleistung_ID;
    existing.LfdNr = 1;
    existing.Station_Anfang = 1.01f;
    existing.Station_Ende = 1.02f;
    ASSERT_TRUE(AddSheet(*db, existing));
    db->SetModified(false);

    const LevelCodes codes = kDefaultLevelCodes;
    const d66Liste list = Read(lot, {"layers.d66"});
    // The program codes are changed between reading and importing. The last check then shows that
    // `ImportLevelling` sets them from its `codes` argument even when it writes nothing.
    ProgramLevelCodes()[kLevelTopTS2] = 71;
    const auto result = ImportLevelling(*db, lot.Bauleistung_ID, list, codes, 0);
    EXPECT_EQ(result.outcome, LevellingImportResult::Outcome::Collision);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // Both ranges in the message are written as km with three decimals.
    EXPECT_EQ(prompter.messages[0].text,
              "Der Stationsbereich km 1.000 - 1.050 ist von:\nAufmaßblatt 1 Stationen km "
              "1.010 - 1.020 belegt");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
    // Only the pre-existing sheet remains and no measurement row was written, so the modified flag
    // also stays false.
    EXPECT_EQ(CountRows(*db, "Aufmassblatt"), 1);
    EXPECT_EQ(CountRows(*db, "Messung"), 0);
    EXPECT_FALSE(db->IsModified());
    // The codes of the attempt stay the program's codes.
    EXPECT_EQ(ProgramLevelCodes(), codes);
}

// The cases show the overlap rule against a sheet from 1.0 to 2.0. Ending exactly at the other's
// start (0.5 - 1.0) collides, while starting exactly at its end (2.0 - 3.0) does not. A range that
// encloses the other (0.5 - 3.0) collides too.
TEST(LevellingCollision, RangesThatOverlap) {
    CAufmassblatt other;
    other.Station_Anfang = 1.0f;
    other.Station_Ende = 2.0f;
    struct Case {
        float start, end;
        bool collides;
    };
    const Case cases[] = {{0.5f, 0.9f, false}, {0.5f, 1.0f, true}, {0.5f, 1.5f, true},
                          {1.2f, 1.5f, true},  {1.9f, 3.0f, true}, {2.0f, 3.0f, false},
                          {0.5f, 3.0f, true},  {2.5f, 3.0f, false}};
    for (const auto& c : cases) {
        CAufmassblatt sheet;
        sheet.Station_Anfang = c.start;
        sheet.Station_Ende = c.end;
        EXPECT_EQ(CollidingSheet(sheet, {other}).has_value(), c.collides)
            << c.start << " - " << c.end;
    }
}

// The existing sheet at 1.5 - 1.6 holds number 1. The import at 1.00 - 1.05 comes before it by
// station, so it takes number 1 and the existing sheet moves to 2.
TEST_F(LevellingImportTest, SheetNumberFollowsStationOrder) {
    const auto lot = MakeLot();
    CAufmassblatt later;
    later.Bauleistung_ID = lot.Bauleistung_ID;
    later.LfdNr = 1;
    later.Station_Anfang = 1.5f;
    later.Station_Ende = 1.6f;
    ASSERT_TRUE(AddSheet(*db, later));
    const auto result = Import(lot, {"layers.d66"});
    ASSERT_EQ(result.outcome, LevellingImportResult::Outcome::Imported);
    EXPECT_EQ(result.lfdNr, 1);
    CAufmassblatt moved;
    ASSERT_TRUE(GetSheet(*db, later.Aufmassblatt_ID, moved));
    EXPECT_EQ(moved.LfdNr, 2);
}

// A file that cannot be read leaves no points and a date of 0. The import then reports `Nothing`,
// shows no message and does not touch the database.
TEST_F(LevellingImportTest, NothingReadNothingImported) {
    const auto lot = MakeLot();
    int32_t date = 0;
    const auto list = Read(lot, {"missing.d66"}, &date);
    EXPECT_TRUE(list.points.empty());
    EXPECT_EQ(date, 0);
    const auto result = ImportLevelling(*db, lot.Bauleistung_ID, list, list.codes, date);
    EXPECT_EQ(result.outcome, LevellingImportResult::Outcome::Nothing);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(db->IsModified());

    // An unreadable file among readable ones contributes nothing.
    EXPECT_EQ(Read(lot, {"missing.d66", "layers.d66"}).points.size(), 42u);
}

// The later sheet is added first so that the import must renumber it; the rollback check at the
// end depends on that.
TEST_F(LevellingImportTest, AFailedWriteLeavesNothingBehind) {
    const auto lot = MakeLot();
    CAufmassblatt later;
    later.Bauleistung_ID = lot.Bauleistung_ID;
    later.LfdNr = 1;
    later.Station_Anfang = 1.5f;
    later.Station_Ende = 1.6f;
    ASSERT_TRUE(AddSheet(*db, later));
    db->SetModified(false);
    // The trigger aborts the insert once four points exist, so the failure happens partway
    // through, after the sheet, the renumbering and some points have already been written.
    db->Connection().Execute("CREATE TRIGGER fail BEFORE INSERT ON Messpunkt WHEN "
                             "(SELECT COUNT(*) FROM Messpunkt) >= 4 BEGIN "
                             "SELECT RAISE(ABORT, 'kaputt'); END");
    const auto result = Import(lot, {"layers.d66"});
    EXPECT_EQ(result.outcome, LevellingImportResult::Outcome::Failed);
    // A single message reports the failure; every earlier write, including the renumbering, is
    // rolled back.
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(CountRows(*db, "Aufmassblatt"), 1);
    EXPECT_EQ(CountRows(*db, "Messung"), 0);
    EXPECT_EQ(CountRows(*db, "Messpunkt"), 0);
    CAufmassblatt unchanged;
    ASSERT_TRUE(GetSheet(*db, later.Aufmassblatt_ID, unchanged));
    EXPECT_EQ(unchanged.LfdNr, 1); // the renumbering is undone too
    EXPECT_FALSE(db->IsModified());
}
