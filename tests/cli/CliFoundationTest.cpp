/*
 * Drives the command-line tool in-process against a fresh temporary directory for each test and
 * checks its basic commands. It covers init creating the database exactly once and info naming
 * every table in order. It also checks that list prints projects, lots and sheets seeded straight
 * through the persistence layer, and that usage errors end with status 2. Each test's fixture owns
 * a TempDir, and Run hands that directory to RunCliOn, so all commands within one test share one
 * database.
 */
#include "CliRunner.h"
#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/WorkingCopy.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <sstream>

using ::testing::HasSubstr;

namespace {

// Fixture whose Run always targets its own temporary directory, so a test has no database until it
// runs init.
class CliTest : public ::testing::Test {
protected:
    CliRun Run(std::vector<std::string> args) { return RunCliOn(dir.Path(), std::move(args)); }

    TempDir dir;
};

} // namespace

// The second init must fail with status 1 and leave the file byte for byte as the first one wrote
// it, so init never overwrites an existing database.
TEST_F(CliTest, InitCreatesTheDatabaseOnce) {
    const auto first = Run({"init"});
    EXPECT_EQ(first.status, 0) << first.err;
    // A successful init prints the database directory followed by a newline.
    EXPECT_EQ(first.out, dir.Path() + "\n");
    std::string before;
    ASSERT_TRUE(ReadWholeFile(DatabasePath(dir.Path()), before));

    const auto second = Run({"init"});
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.err, HasSubstr("existiert bereits"));
    std::string after;
    ASSERT_TRUE(ReadWholeFile(DatabasePath(dir.Path()), after));
    EXPECT_EQ(before, after);
}

TEST_F(CliTest, InfoListsEveryTableInSchemaOrder) {
    ASSERT_EQ(Run({"init"}).status, 0);
    const auto info = Run({"info"});
    ASSERT_EQ(info.status, 0) << info.err;
    // Each output line has the form "name: value"; the text before the first colon is the name,
    // and comparing the vector fixes both the set of names and their order.
    std::istringstream lines(info.out);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(lines, line))
        names.push_back(line.substr(0, line.find(':')));
    const std::vector<std::string> expected = {
        "directory",          "version",       "Baumassnahme",  "Bauleistung", "Objekt",
        "Abrechnungsbereich", "Messpunkt",     "Aufmassblatt",  "Messung",     "Abzugsberechnung",
        "Standard",           "Auftraggeber",  "Auftragnehmer", "Gegenpol",    "Geraetetyp",
        "Lage_zur_Achse",     "Messmethode",   "Ort",           "QSNr",        "Teilleistung1",
        "Teilleistung2",      "Teilleistung3", "Waehrung",      "TPD",         "ZTVT",
        "ZTV_Asphalt",        "Version"};
    EXPECT_EQ(names, expected);
    EXPECT_THAT(info.out, HasSubstr("version: 4.2\n"));
    EXPECT_THAT(info.out, HasSubstr("\nStandard: 1\n"));
    EXPECT_THAT(info.out, HasSubstr("directory: " + dir.Path() + "\n"));
}

TEST_F(CliTest, ListsProjectsLotsAndSheets) {
    ASSERT_EQ(Run({"init"}).status, 0);
    {
        RecordingPrompter prompter;
        CDb db(prompter);
        ASSERT_TRUE(db.Open(DatabasePath(dir.Path())));
        CBaumassnahme project;
        project.Name = "B 76 Ortsdurchfahrt";
        ASSERT_TRUE(AddProject(db, project));
        CBauleistung lot;
        lot.Baumassnahme_ID = project.Baumassnahme_ID;
        lot.Name = "Los 1";
        lot.PlusNotation = 1;
        ASSERT_TRUE(AddLot(db, lot));
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = lot.Bauleistung_ID;
        sheet.LfdNr = 1;
        sheet.Station_Anfang = 1.5f;
        sheet.Station_Ende = 12.345f;
        ASSERT_TRUE(AddSheet(db, sheet));
    }
    // IDs count from 0, so the first project, lot and sheet each get ID 0.
    EXPECT_EQ(Run({"list", "projects"}).out, "0\tB 76 Ortsdurchfahrt\n");
    EXPECT_EQ(Run({"list", "lots", "--project", "0"}).out, "0\tLos 1\n");
    // Columns are ID, LfdNr, start and end, separated by tabs; with PlusNotation 1 the station 1.5
    // prints as "1 + 500" and 12.345 as "12 + 345", the whole part followed by three digits of the
    // fraction.
    EXPECT_EQ(Run({"list", "sheets", "--lot", "0"}).out, "0\t1\t1 + 500\t12 + 345\n");
    // An unknown lot is a refusal with status 1, not a usage error.
    EXPECT_EQ(Run({"list", "sheets", "--lot", "7"}).status, 1);
}

TEST_F(CliTest, BadUsageAndMissingDatabase) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 marks usage errors: no command, an unknown command, no subject, a missing option,
    // and a non-numeric or absent ID. Info gives 1 because this test never ran init, so no
    // database exists.
    const Case cases[] = {{{}, 2},
                          {{"frobnicate"}, 2},
                          {{"list"}, 2},
                          {{"list", "lots"}, 2},
                          {{"list", "lots", "--project", "x"}, 2},
                          {{"list", "lots", "--project"}, 2},
                          {{"info"}, 1}};
    for (const auto& c : cases) {
        const auto run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
        // Every failure, usage or refusal, must explain itself on err.
        EXPECT_FALSE(run.err.empty());
    }
}
