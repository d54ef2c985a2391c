/*
 * Runs the command-line tool against a temporary database directory and checks how it handles
 * databases at an older, the current and an unknown version. Each test first writes the database
 * file and keeps its bytes. It then runs one or two commands through RunCliOn and compares the
 * exit status, standard output, standard error and the file bytes afterwards. Without --yes the
 * file stays byte-for-byte unchanged and no working copy is left behind. With --yes the upgraded
 * database replaces the file, the old bytes go to the backup path and the working copy is removed.
 */
#include "CliRunner.h"
#include "base/Files.h"
#include "persistence/InitialDatabase.h"
#include "persistence/WorkingCopy.h"
#include "support/OldDatabase.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <sstream>

using ::testing::HasSubstr;

namespace {

class CliUpgradeTest : public ::testing::Test {
protected:
    // Each command runs on the fixture's temporary directory, so the tool opens the database that
    // the test wrote there just before.
    CliRun Run(std::vector<std::string> args) { return RunCliOn(dir.Path(), std::move(args)); }

    // A failed read is recorded by EXPECT_TRUE without stopping the test. The string it returns
    // then cannot match the expected bytes, so later comparisons fail as well.
    std::string DatabaseBytes() {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(DatabasePath(dir.Path()), bytes));
        return bytes;
    }

    TempDir dir;
};

} // namespace

TEST_F(CliUpgradeTest, WithoutYesAnOldDatabaseStaysUntouched) {
    CreateDatabaseAtVersion(DatabasePath(dir.Path()), "2.2");
    const std::string before = DatabaseBytes();

    // Even a read-only command refuses an outdated database. It exits with status 1, prints
    // nothing to standard output and names the --yes upgrade call as the way on.
    const auto info = Run({"info"});
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(info.out, "");
    EXPECT_THAT(info.err, HasSubstr("Die Datenbank hat die Version 2.2 und muss erst auf die "
                                    "Version 4.2 gebracht werden.\n"));
    EXPECT_THAT(info.err, HasSubstr("stratana-cli --yes upgrade"));

    // Without --yes the question is printed but not answered yes, so the open fails and no update
    // step is announced.
    const auto upgrade = Run({"upgrade"});
    EXPECT_EQ(upgrade.status, 1);
    EXPECT_EQ(upgrade.out, "");
    EXPECT_THAT(upgrade.err, HasSubstr("Die Datenbank ist veraltet!\n"
                                       "Soll ein Update durchgeführt werden?\n"));
    EXPECT_THAT(upgrade.err, HasSubstr("Die Datenbank konnte nicht geöffnet werden!"));
    EXPECT_THAT(upgrade.err, ::testing::Not(HasSubstr("Update läuft")));

    // The unchanged bytes and the absent working copy together show that nothing was written.
    EXPECT_EQ(DatabaseBytes(), before);
    EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));
}

TEST_F(CliUpgradeTest, WithYesTheUpgradedDatabaseIsSaved) {
    CreateDatabaseAtVersion(DatabasePath(dir.Path()), "3.8");
    const std::string before = DatabaseBytes();

    // A 3.8 database goes through each intermediate version step, and the steps are announced on
    // standard error in this order.
    const auto upgrade = Run({"--yes", "upgrade"});
    ASSERT_EQ(upgrade.status, 0) << upgrade.err;
    EXPECT_EQ(upgrade.out, "version: 4.2\n");
    EXPECT_THAT(upgrade.err, HasSubstr("Update läuft. Bitte etwas Geduld...\n"
                                       "Update auf Version 4.0 vom 09.09.2020\n"
                                       "Update auf Version 4.1 vom 28.11.2025\n"
                                       "Update auf Version 4.2 vom 10.09.2026\n"));
    // After saving, the working copy must be gone, and the backup must hold exactly the
    // pre-upgrade bytes.
    EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));
    std::string backup;
    ASSERT_TRUE(ReadWholeFile(BackupPath(dir.Path()), backup));
    EXPECT_EQ(backup, before);

    // A second run opens the upgraded file without any question.
    const auto info = Run({"info"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_THAT(info.out, HasSubstr("version: 4.2\n"));
    EXPECT_THAT(info.out, HasSubstr("\nGegenpol: 10\n"));
}

TEST_F(CliUpgradeTest, CurrentDatabaseIsNotRewritten) {
    std::string error;
    ASSERT_TRUE(CreateInitialDatabase(DatabasePath(dir.Path()), error)) << error;
    const std::string before = DatabaseBytes();
    // With a current database there is nothing to announce: standard error stays empty, the file
    // keeps its bytes and no backup is made.
    const auto upgrade = Run({"--yes", "upgrade"});
    EXPECT_EQ(upgrade.status, 0) << upgrade.err;
    EXPECT_EQ(upgrade.out, "version: 4.2\n");
    EXPECT_EQ(upgrade.err, "");
    EXPECT_EQ(DatabaseBytes(), before);
    EXPECT_FALSE(FileExists(BackupPath(dir.Path())));
}

TEST_F(CliUpgradeTest, UnknownVersionIsRefused) {
    // A version newer than the tool knows is refused even with --yes, and the file is left as it
    // was.
    CreateDatabaseAtVersion(DatabasePath(dir.Path()), "4.3");
    const std::string before = DatabaseBytes();
    const auto upgrade = Run({"--yes", "upgrade"});
    EXPECT_EQ(upgrade.status, 1);
    EXPECT_THAT(upgrade.err, HasSubstr("VERSIONSKONFLIKT !!!\n"));
    EXPECT_THAT(upgrade.err, HasSubstr("Fehler bei Update!\n"));
    EXPECT_EQ(DatabaseBytes(), before);
}
