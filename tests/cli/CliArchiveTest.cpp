/*
 * Runs stratana-cli end to end in a temporary directory to check project archive import and
 * export. SetUp runs init, so each test starts from a fresh database, and every later call goes
 * through Run. Results are judged by exit status (0 done, 1 refused, 2 bad usage), by stdout and
 * stderr, by the raw database bytes and by the files left behind. A refused command must leave the
 * database byte for byte as before, with no working copy.
 */
#include "CliRunner.h"
#include "base/Files.h"
#include "exchange/ArchiveFiles.h"
#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"
#include "persistence/WorkingCopy.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <sstream>

using ::testing::HasSubstr;

namespace {

std::string Fixture(const std::string& name) {
    // Archives are read from the archive folder under the fixtures directory that the build
    // defines.
    return std::string(STRATANA_FIXTURES_DIR) + "/archive/" + name;
}

class CliArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Run({"init"}).status, 0); }

    CliRun Run(std::vector<std::string> args) { return RunCliOn(dir.Path(), std::move(args)); }

    // Reads the raw file bytes, so a refused command can be shown to have written nothing at all.
    std::string DatabaseBytes() {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(DatabasePath(dir.Path()), bytes));
        return bytes;
    }

    // The scheme texts of the lots of project 0.
    std::vector<std::string> LotSchemes() {
        RecordingPrompter prompter;
        CDb db(prompter);
        // The database is opened read-only, so reading the schemes leaves the file as the CLI
        // wrote it.
        EXPECT_TRUE(db.OpenReadOnly(DatabasePath(dir.Path())));
        std::vector<std::string> schemes;
        // Lists the lots of project 0 and maps each one from its LZA_ID to its scheme text.
        for (const auto& lot : ListLots(db, 0))
            schemes.push_back(LzaText(db, lot.LZA_ID));
        return schemes;
    }

    TempDir dir;
};

TEST_F(CliArchiveTest, ImportPrintsTheNewKeysAndSaves) {
    const auto run = Run({"import-project", Fixture("sample.stx")});
    EXPECT_EQ(run.status, 0) << run.err;
    // The output lines are "project NEW" and "lot OLD NEW": the archive's lot 7 becomes lot 0
    // here.
    EXPECT_EQ(run.out, "project 0\nlot 7 0\n");
    EXPECT_EQ(Run({"list", "projects"}).out, "0\tOrtsumgehung Süd; 2. BA\n");
    // After a successful import, no working copy remains.
    EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));
}

TEST_F(CliArchiveTest, NameConflictNeedsAnOption) {
    ASSERT_EQ(Run({"import-project", Fixture("sample.stx")}).status, 0);
    const std::string before = DatabaseBytes();

    // Importing again under the same name is refused with status 1 and nothing on stdout.
    const auto refused = Run({"import-project", Fixture("sample.stx")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_THAT(refused.err, HasSubstr("Eine vorhandene Baumaßnahme hat den gleichen Namen"));
    EXPECT_THAT(refused.err, HasSubstr("--rename NAME oder --replace"));
    EXPECT_EQ(DatabaseBytes(), before);
    EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));

    // Renaming to the existing name does not count as a rename and is refused as well.
    const auto sameName =
        Run({"import-project", Fixture("sample.stx"), "--rename", "Ortsumgehung Süd; 2. BA"});
    EXPECT_EQ(sameName.status, 1);
    EXPECT_THAT(sameName.err, HasSubstr("muss sich\nvom Namen der vorhandenen"));
    EXPECT_EQ(DatabaseBytes(), before);

    const auto renamed = Run({"import-project", Fixture("sample.stx"), "--rename", "Kopie"});
    EXPECT_EQ(renamed.status, 0) << renamed.err;
    // The renamed copy gets project 1 and lot 1.
    EXPECT_EQ(renamed.out, "project 1\nlot 7 1\n");

    const auto replaced = Run({"import-project", Fixture("sample.stx"), "--replace"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // --replace keeps project key 0, but the lot gets the next free key, 2. Listing project 0
    // shows only that lot, so the old lot is gone.
    EXPECT_EQ(replaced.out, "project 0\nlot 7 2\n");
    EXPECT_EQ(Run({"list", "projects"}).out, "0\tOrtsumgehung Süd; 2. BA\n1\tKopie\n");
    EXPECT_EQ(Run({"list", "lots", "--project", "0"}).out, "2\tLos 1\n");
}

TEST_F(CliArchiveTest, LateralPositionQuestionIsAnsweredByYes) {
    // Without --yes, the correction question goes to stderr and is answered no. The import still
    // succeeds, and the first lot keeps "li ; re".
    const auto declined = Run({"import-project", Fixture("lateral_positions.stx")});
    EXPECT_EQ(declined.status, 0) << declined.err;
    EXPECT_THAT(declined.err, HasSubstr("Korrektur auf: 'li ; re ; mi' ?"));
    EXPECT_THAT(LotSchemes(), ::testing::ElementsAre("li ; re", "li ; mi ; re"));

    const auto accepted =
        Run({"--yes", "import-project", Fixture("lateral_positions.stx"), "--replace"});
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_THAT(LotSchemes(), ::testing::ElementsAre("li ; re ; mi", "li ; X"));
}

TEST_F(CliArchiveTest, NotAnArchiveChangesNothing) {
    const std::string before = DatabaseBytes();
    const auto run = Run({"import-project", Fixture("not_an_archive.stx")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("keine Stratana-Exportdatei"));
    EXPECT_EQ(DatabaseBytes(), before);
}

TEST_F(CliArchiveTest, ExportRefusesToOverwriteWithoutForce) {
    ASSERT_EQ(Run({"import-project", Fixture("sample.stx")}).status, 0);
    const std::string file = dir.File("out.stx");
    // Puts a file with known content at the target path.
    ASSERT_TRUE(WriteFileAtomically(file, "alt"));

    const auto refused = Run({"export-project", "--project", "0", "--out", file});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("existiert bereits"));
    std::string content;
    ASSERT_TRUE(ReadWholeFile(file, content));
    EXPECT_EQ(content, "alt");

    const auto forced = Run({"export-project", "--project", "0", "--out", file, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_TRUE(IsProjectArchive(file));
    ASSERT_TRUE(ReadWholeFile(file, content));
    // The preview lines end in CR LF.
    EXPECT_THAT(ArchivePreviewText(content), HasSubstr("Name: Ortsumgehung Süd; 2. BA\r\n"));

    // The exported file imports again.
    const auto again = Run({"import-project", file, "--rename", "Wieder"});
    EXPECT_EQ(again.status, 0) << again.err;
    // The export carries the lot's database key 0, which the reimport prints as OLD.
    EXPECT_EQ(again.out, "project 1\nlot 0 1\n");
}

TEST_F(CliArchiveTest, ExportOfAnUnknownProjectWritesNoFile) {
    const std::string file = dir.File("none.stx");
    const auto run = Run({"export-project", "--project", "9", "--out", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("Baumaßnahme 9 existiert nicht."));
    EXPECT_FALSE(FileExists(file));
}

TEST_F(CliArchiveTest, BadUsage) {
    // Every case is a usage error with status 2 and a message: missing or malformed options, two
    // files, --rename together with --replace, or --rename without a name.
    const std::vector<std::vector<std::string>> cases = {
        {"export-project"},
        {"export-project", "--project", "0"},
        {"export-project", "--out", "x.stx"},
        {"export-project", "--project", "x", "--out", "x.stx"},
        {"import-project"},
        {"import-project", "a.stx", "b.stx"},
        {"import-project", "a.stx", "--rename", "N", "--replace"},
        {"import-project", "a.stx", "--rename"}};
    for (const auto& args : cases) {
        const auto run = Run(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(run.err.empty());
    }
}

} // namespace

// A damaged archive may bring a point numbered 1e30 (as a float) and stations beyond every
// range: every output of its lot still comes out, with the number written in full.
TEST_F(CliArchiveTest, OutputsOfALotWithOversizedNumbers) {
    const auto imported = Run({"import-project", Fixture("oversized_numbers.stx")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // "lot OLD NEW": the key in the archive, then the new one.
    const std::string lotLine = imported.out.substr(imported.out.find("lot "));
    const std::string lot =
        lotLine.substr(lotLine.rfind(' ') + 1, lotLine.find('\n') - lotLine.rfind(' ') - 1);
    const std::string out = dir.Path() + "/out";
    const std::vector<std::vector<std::string>> commands = {
        {"evaluate", "--lot", lot, "--csv", out + ".csv"},
        {"evaluate", "--lot", lot, "--xlsx", out + ".xlsx"},
        {"report", "sheets", "--lot", lot, "--pdf", out + "-sheets.pdf"},
        {"report", "evaluation", "--lot", lot, "--profile", "--pdf", out + "-evaluation.pdf"},
        {"report", "compensation", "--lot", lot, "--pdf", out + "-compensation.pdf"},
        {"report", "deduction", "--lot", lot, "--pdf", out + "-deduction.pdf"},
    };
    // Every output format must finish with status 0 despite the oversized values.
    for (const auto& command : commands) {
        const auto run = Run(command);
        EXPECT_EQ(run.status, 0) << command[0] << ' ' << command[1] << ": " << run.err;
    }
    const auto json = Run({"evaluate", "--lot", lot, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The JSON carries the number as a quoted string of digits.
    EXPECT_THAT(json.out, HasSubstr("\"number\":\"1000000015047466219876688855040\""));
}
