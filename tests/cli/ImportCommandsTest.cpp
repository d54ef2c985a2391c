/*
 * Tests the `import-gauge` and `import-levelling` commands by running the command-line tool on a
 * database that `init` creates in SetUp. AddTestLot writes a project, a position scheme with key 5
 * and a lot that uses it straight into that database. SheetCount reopens the database read-only
 * and counts the sheets of lot 0. The tests compare stdout and stderr with exact texts, expect
 * status 1 for a refused import and 2 for a usage error, and check that refusals add no sheet.
 */
#include "CliRunner.h"
#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"
#include "persistence/WorkingCopy.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <sstream>

using ::testing::HasSubstr;

namespace {

// STRATANA_FIXTURES_DIR is a compile-time define naming the folder of the sample import files.
std::string Fixture(const std::string& name) {
    return std::string(STRATANA_FIXTURES_DIR) + "/" + name;
}

class ImportCommandsTest : public ::testing::Test {
protected:
    // Every test starts from the empty database that `init` creates in the fixture's temporary
    // directory.
    void SetUp() override { ASSERT_EQ(Run({"init"}).status, 0); }

    CliRun Run(std::vector<std::string> args) { return RunCliOn(dir.Path(), std::move(args)); }

    // A lot (key 0) from km `start` to km `end` with DS, BS and TS2 and the given scheme.
    void AddTestLot(const std::string& scheme, float start, float end) {
        RecordingPrompter prompter;
        CDb db(prompter);
        ASSERT_TRUE(db.Open(DatabasePath(dir.Path())));
        CBaumassnahme project;
        project.Name = "B 76";
        ASSERT_TRUE(AddProject(db, project));
        CLageZurAchse entry;
        entry.LZA_ID = 5;
        entry.LZA = scheme;
        // The scheme is stored under key 5, the key the lot refers to. Its text decides whether a
        // levelling import is accepted.
        ASSERT_TRUE(LageZurAchseList().Add(db, entry));
        CBauleistung lot;
        lot.Baumassnahme_ID = project.Baumassnahme_ID;
        lot.LZA_ID = 5;
        lot.Deckschicht_ID = lot.Binderschicht_ID = lot.Tragschicht2_ID = 1;
        lot.Station_Anfang = start;
        lot.Station_Ende = end;
        lot.PlusNotation = 1;
        ASSERT_TRUE(AddLot(db, lot));
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    int SheetCount() {
        RecordingPrompter prompter;
        CDb db(prompter);
        EXPECT_TRUE(db.OpenReadOnly(DatabasePath(dir.Path())));
        return CountSheets(db, 0);
    }

    TempDir dir;
};

} // namespace

TEST_F(ImportCommandsTest, GaugeImportPrintsTheSheetsAndTheStationing) {
    // The lot covers km 0.2 to 0.5, narrower than the file's stations, so the import adjusts the
    // lot's stationing and reports the new range on stdout.
    AddTestLot("li ; mi ; re", 0.2f, 0.5f);
    const auto run = Run({"import-gauge", "--lot", "0", Fixture("gauge/two_places.mit")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "sheet 0 1 Nord 2\nsheet 1 2 Süd 1\n"
                       "Die Stationierung der Bauleistung wurde auf 0 + 150 - 1 + 020 angepasst\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(SheetCount(), 2);
    // After the command ends no working copy of the database is left in the directory.
    EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));

    // With `--place` only the named place is imported. The new sheet's numbers continue after the
    // two sheets already there.
    const auto one =
        Run({"import-gauge", "--lot", "0", "--place", "Nord", Fixture("gauge/two_places.mit")});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, "sheet 2 3 Nord 2\n");
}

TEST_F(ImportCommandsTest, GaugeImportRefusals) {
    AddTestLot("li ; mi ; re", 0, 10);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // A missing file and a file of another kind get the same format message. A missing `--lot` or
    // a missing file argument is a usage error whose text is not compared.
    const Case cases[] = {
        {{"import-gauge", "--lot", "0", dir.File("fehlt.mit")},
         1,
         "Die ausgewählte Datei hat nicht das richtige Format!\n"
         "Die Messwerte können nicht importiert werden!\n"},
        {{"import-gauge", "--lot", "0", Fixture("levelling/layers.d66")},
         1,
         "Die ausgewählte Datei hat nicht das richtige Format!\n"
         "Die Messwerte können nicht importiert werden!\n"},
        {{"import-gauge", "--lot", "0", "--place", "Ost", Fixture("gauge/two_places.mit")},
         1,
         "Der Ort \"Ost\" kommt in der Datei nicht vor.\n"},
        {{"import-gauge", "--lot", "9", Fixture("gauge/two_places.mit")},
         1,
         "Bauleistung 9 existiert nicht.\n"},
        {{"import-gauge", Fixture("gauge/two_places.mit")}, 2, ""},
        {{"import-gauge", "--lot", "0"}, 2, ""},
    };
    for (const auto& c : cases) {
        const auto run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        // No case prints anything on stdout.
        EXPECT_EQ(run.out, "");
    }
    // None of the refused imports left a sheet behind.
    EXPECT_EQ(SheetCount(), 0);
}

TEST_F(ImportCommandsTest, LevellingImportPrintsStatisticsAndTheSheet) {
    AddTestLot("li ; mi ; re", 1, 2);
    const auto run = Run({"import-levelling", "--lot", "0", Fixture("levelling/layers.d66")});
    EXPECT_EQ(run.status, 0) << run.err;
    // The output lists the positions, then one statistics line per level, then the sheet made.
    EXPECT_EQ(run.out, "positions: -3500 0 3500\n"
                       "level 6 10: 2 2 2 0 0 0\n"
                       "level 5 99: 2 2 2 0 0 0\n"
                       "level 4 90: 2 2 2 0 0 0\n"
                       "level 3 80: 2 2 2 0 0 0\n"
                       "level 2 70: 2 2 2 0 0 0\n"
                       "level 1 0: 0 0 0 0 0 0\n"
                       "level 0 20: 2 2 2 0 0 0\n"
                       "level 7 15: 2 2 2 0 0 0\n"
                       "sheet 0 1 6\n");

    // The same range again collides with the sheet just made.
    const auto again =
        Run({"import-levelling", "--lot", "0", "--codes", "20,0,70,80,90,99,10,15",
             Fixture("levelling/layers.d66"), Fixture("levelling/two_positions.d66")});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "Der Stationsbereich km 1.000 - 1.050 ist von:\n"
                         "Aufmaßblatt 1 Stationen km 1.000 - 1.050 belegt\n");
    EXPECT_THAT(again.out, HasSubstr("level 4 90: 3 3 2 0 0 0\n"));
    // The refused import leaves only the first sheet.
    EXPECT_EQ(SheetCount(), 1);
}

TEST_F(ImportCommandsTest, LevellingCodesAndRefusals) {
    AddTestLot("li ; mi ; re", 1, 2);
    // The binder level's code is ignored: the lot has a binder, so 85 is used and the 80
    // lines are skipped.
    const auto custom = Run({"import-levelling", "--lot", "0", "--codes", "20,0,70,85,90,99,10,15",
                             Fixture("levelling/layers.d66")});
    EXPECT_EQ(custom.status, 0) << custom.err;
    EXPECT_THAT(custom.out, HasSubstr("level 3 85: 0 0 0 0 0 0\n"));

    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Too few, too many or non-numeric codes and a missing file argument are usage errors (2). A
    // missing file or an unknown lot is a refusal (1). Each case writes a message on stderr.
    const Case cases[] = {
        {{"import-levelling", "--lot", "0", "--codes", "1,2,3", "x.d66"}, 2},
        {{"import-levelling", "--lot", "0", "--codes", "1,2,3,4,5,6,7,8,9", "x.d66"}, 2},
        {{"import-levelling", "--lot", "0", "--codes", "1,2,3,4,5,6,7,x", "x.d66"}, 2},
        {{"import-levelling", "--lot", "0"}, 2},
        {{"import-levelling", "--lot", "0", dir.File("fehlt.d66")}, 1},
        {{"import-levelling", "--lot", "3", Fixture("levelling/layers.d66")}, 1},
    };
    for (const auto& c : cases) {
        const auto run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
        EXPECT_FALSE(run.err.empty());
    }
    // The one sheet is the one the custom-code import made at the start of this test.
    EXPECT_EQ(SheetCount(), 1);
}

TEST_F(ImportCommandsTest, LevellingNeedsASupportedScheme) {
    // This scheme has two positions instead of three; the import is refused with a message naming
    // the scheme.
    AddTestLot("links ; rechts", 1, 2);
    const auto run = Run({"import-levelling", "--lot", "0", Fixture("levelling/layers.d66")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("links ; rechts"));
    EXPECT_EQ(SheetCount(), 0);
}
