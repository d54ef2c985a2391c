/*
 * Tests the life of the working copy beside the saved database. PrepareWorkingCopy takes the lock
 * and makes the copy, OpenWorkingCopy opens the store on it, SaveDatabase copies it back and turns
 * the earlier saved file into the backup, and RemoveWorkingCopy deletes it. Results are checked by
 * opening the saved and backup files read-only with stores of their own, so the store under test
 * is never disturbed. The later tests check how the database directory is chosen from cfg.dat, the
 * environment and the program folder, with the environment given as a lookup function instead of
 * the real one.
 */
#include "persistence/WorkingCopy.h"
#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/DatabaseDirectory.h"
#include "persistence/InitialDatabase.h"
#include "persistence/ProjectLotAccess.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class WorkingCopyTest : public ::testing::Test {
protected:
    void CreateDatabase() {
        std::string error;
        ASSERT_TRUE(CreateInitialDatabase(DatabasePath(dir.Path()), error)) << error;
    }

    // Starts like the program: lock and working copy, then the store on it. The lock is
    // held until the next Start, as if the earlier run had ended.
    bool Start(CDb& db, bool* leftOver = nullptr) {
        // Dropping the earlier start before preparing again ends its lock first, so the new
        // preparation does not meet the lock of the run it stands for.
        started = WorkingCopyStart{};
        started = PrepareWorkingCopy(dir.Path(), prompter);
        if (leftOver)
            *leftOver = started.leftOver;
        // The store is opened only after a successful preparation, and leftOver is passed on so
        // that a copy left from an earlier run opens as unsaved work.
        return started.ok && OpenWorkingCopy(db, dir.Path(), started.leftOver);
    }

    // Uses a quiet prompter of its own so that the read's messages never reach the test's
    // prompter, and returns -1 when the file cannot be opened.
    int CountProjects(const std::string& path) {
        RecordingPrompter quiet;
        CDb reader(quiet);
        if (!reader.OpenReadOnly(path))
            return -1;
        return static_cast<int>(ListProjects(reader).size());
    }

    TempDir dir;
    RecordingPrompter prompter;
    WorkingCopyStart started;
};

void AddNamedProject(CDb& db, const std::string& name) {
    CBaumassnahme project;
    project.Name = name;
    ASSERT_TRUE(AddProject(db, project));
}

} // namespace

// The directory has no database, so preparation fails with one error that names the expected path.
TEST_F(WorkingCopyTest, MissingDatabaseEndsTheStart) {
    CDb db(prompter);
    EXPECT_FALSE(Start(db));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Es konnte keine temporäre Datenbank angelegt werden!\n"
                                         "Die Anwendung wird geschlossen !!!\n"
                                         "Existiert " +
                                             DatabasePath(dir.Path()) + "?");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
}

TEST_F(WorkingCopyTest, ChangesReachTheDatabaseOnlyOnSave) {
    CreateDatabase();
    CDb db(prompter);
    bool leftOver = true;
    ASSERT_TRUE(Start(db, &leftOver));
    EXPECT_FALSE(leftOver);
    EXPECT_FALSE(db.IsModified());
    AddNamedProject(db, "A");
    EXPECT_TRUE(db.IsModified());
    // The saved database still has no project while the change exists only in the working copy.
    EXPECT_EQ(CountProjects(DatabasePath(dir.Path())), 0);

    bool persisted = false;
    // The callback runs once the save has gone through, and afterwards the store is unmodified and
    // still open.
    ASSERT_TRUE(SaveDatabase(db, dir.Path(), prompter, [&] { persisted = true; }));
    EXPECT_TRUE(persisted);
    EXPECT_FALSE(db.IsModified());
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(CountProjects(DatabasePath(dir.Path())), 1);
    EXPECT_EQ(CountProjects(BackupPath(dir.Path())), 0);

    // Saving again at once: the first save becomes the backup; the store stays usable.
    AddNamedProject(db, "B");
    ASSERT_TRUE(SaveDatabase(db, dir.Path(), prompter));
    // After the second save the backup holds the first save's single project, and after the third
    // it holds the second save's two.
    EXPECT_EQ(CountProjects(DatabasePath(dir.Path())), 2);
    EXPECT_EQ(CountProjects(BackupPath(dir.Path())), 1);
    ASSERT_TRUE(SaveDatabase(db, dir.Path(), prompter));
    EXPECT_EQ(CountProjects(BackupPath(dir.Path())), 2);
    EXPECT_TRUE(prompter.messages.empty());

    EXPECT_TRUE(RemoveWorkingCopy(db, dir.Path(), prompter));
    EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));
}

TEST_F(WorkingCopyTest, LeftOverWorkingCopyIsUnsavedWork) {
    CreateDatabase();
    {
        // The store goes out of scope without a save or removal, so its working copy with one
        // project stays behind, as after a crash.
        CDb crashed(prompter);
        ASSERT_TRUE(Start(crashed));
        AddNamedProject(crashed, "ungesichert");
        // The run ends without save and without removing the working copy.
    }
    CDb db(prompter);
    bool leftOver = false;
    ASSERT_TRUE(Start(db, &leftOver));
    EXPECT_TRUE(leftOver);
    // A left-over copy is opened as it is, not copied again from the database, so the project is
    // there and the store counts as modified.
    EXPECT_TRUE(db.IsModified());
    EXPECT_EQ(ListProjects(db).size(), 1u);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(WorkingCopyTest, SecondProcessIsRefusedByTheLock) {
    CreateDatabase();
    CDb db(prompter);
    ASSERT_TRUE(Start(db));

    // A second process is needed because the test process already holds the lock. The child
    // reports through its exit code only: 0 when preparation was refused with exactly the busy
    // message. _exit skips the test framework's exit handlers in the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RecordingPrompter childPrompter;
        const auto start = PrepareWorkingCopy(dir.Path(), childPrompter);
        const bool refused = !start.ok && childPrompter.messages.size() == 1 &&
                             childPrompter.messages[0].text == kDatabaseBusyMessage;
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(WorkingCopyTest, FailedRenameIsReportedAndSaveGoesOn) {
    CreateDatabase();
    CDb db(prompter);
    ASSERT_TRUE(Start(db));
    AddNamedProject(db, "A");
    // A directory in the way of the backup: neither deleting nor renaming over it works.
    std::filesystem::create_directories(BackupPath(dir.Path()) + "/inhalt");
    // The save still returns true and writes the database, reporting only the failed rename.
    EXPECT_TRUE(SaveDatabase(db, dir.Path(), prompter));
    EXPECT_THAT(prompter.Texts(),
                ElementsAre("Datei " + DatabasePath(dir.Path()) + " kann nicht umbenannt werden!"));
    EXPECT_EQ(CountProjects(DatabasePath(dir.Path())), 1);
    EXPECT_FALSE(db.IsModified());
}

TEST_F(WorkingCopyTest, FailedCopyKeepsTheWorkUnsaved) {
    CreateDatabase();
    CDb db(prompter);
    ASSERT_TRUE(Start(db));
    AddNamedProject(db, "A");
    // The working copy vanishes under the open store: nothing can be copied back.
    ASSERT_TRUE(RemoveFile(WorkingCopyPath(dir.Path())));
    EXPECT_FALSE(SaveDatabase(db, dir.Path(), prompter));
    EXPECT_THAT(prompter.Texts(),
                ::testing::Contains("Die Datenbank konnte nicht gespeichert werden!\n"));
    EXPECT_TRUE(db.IsModified());
    // The saved database stays as it was, also through a second failing save.
    EXPECT_EQ(CountProjects(DatabasePath(dir.Path())), 0);
    EXPECT_FALSE(SaveDatabase(db, dir.Path(), prompter));
    EXPECT_EQ(CountProjects(DatabasePath(dir.Path())), 0);
    EXPECT_TRUE(db.IsModified());
}

TEST_F(WorkingCopyTest, RemovingAMissingWorkingCopyWarns) {
    CDb db(prompter);
    // With no working copy the removal returns false and warns with the path it tried.
    EXPECT_FALSE(RemoveWorkingCopy(db, dir.Path(), prompter));
    EXPECT_THAT(prompter.Texts(), ElementsAre("Datei " + WorkingCopyPath(dir.Path()) +
                                              " konnte nicht gelöscht werden!"));
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
}

TEST_F(WorkingCopyTest, OlderOrUnknownVersionFailsTheOpen) {
    CreateDatabase();
    {
        SqliteConnection raw;
        raw.Open(DatabasePath(dir.Path()), SqliteConnection::Mode::ReadWrite);
        // 4.3 is newer than the program knows, so the open reports the version conflict and the
        // update error, and the start adds its own closing message.
        raw.Execute("UPDATE Version SET VersNr = '4.3'");
    }
    CDb db(prompter);
    EXPECT_FALSE(Start(db));
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_THAT(prompter.messages[0].text, HasSubstr("VERSIONSKONFLIKT !!!\n"));
    EXPECT_EQ(prompter.messages[1].text, "Fehler bei Update!");
    EXPECT_EQ(prompter.messages[2].text, "Die Datenbank konnte nicht geöffnet werden!\n"
                                         "Die Anwendung wird daher geschlossen!");
    EXPECT_FALSE(db.IsOpen());
}

namespace {

// Writes cfg.dat only for non-empty text and stubs the environment so that only USERNAME has a
// value.
std::string Resolve(const std::string& programDir, const std::string& cfg, RecordingPrompter& p,
                    const std::string& user = "meier") {
    if (!cfg.empty())
        std::ofstream(programDir + "/cfg.dat") << cfg;
    return ResolveDatabaseDirectory(programDir, p, [&](const char* name) {
        return std::string(name) == "USERNAME" ? user : std::string();
    });
}

} // namespace

TEST_F(WorkingCopyTest, DatabaseDirectoryFromConfiguration) {
    TempDir data;
    std::filesystem::create_directories(data.Path() + "/meier");
    RecordingPrompter p;
    // The key may be followed by spaces. %username% is replaced with the stubbed name, and the
    // trailing slash, space and CR are dropped, giving the existing folder under the data
    // directory.
    EXPECT_EQ(
        Resolve(dir.Path(), "erste Zeile\r\ndb-pfad:  " + data.Path() + "/%username%/ \r\n", p),
        data.Path() + "/meier");
    EXPECT_TRUE(p.messages.empty());
    // The write test on the chosen directory leaves no file of its own behind.
    EXPECT_FALSE(FileExists(data.Path() + "/meier/a.txt"));
}

TEST_F(WorkingCopyTest, DatabaseDirectoryFallsBackToDb) {
    RecordingPrompter p;
    // An empty cfg.dat and one without the db-pfad key both fall back to db beside the program,
    // silently. A path that cannot be written also falls back, but with a warning.
    EXPECT_EQ(Resolve(dir.Path(), "", p), dir.Path() + "/db");
    EXPECT_EQ(Resolve(dir.Path(), "anderes:x\n", p), dir.Path() + "/db");
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(Resolve(dir.Path(), "db-pfad:/gibt/es/nicht\n", p), dir.Path() + "/db");
    EXPECT_THAT(p.Texts(), ElementsAre("Fehler bein schreiben im das Verzeichnis: /gibt/es/nicht"));
    EXPECT_EQ(p.messages[0].icon, MessageIcon::Warning);
}

// An installed program cannot write beside itself: its database goes to the user's data
// directory. A folder without write bits counts as read-only also for root.
TEST_F(WorkingCopyTest, DefaultDatabaseDirectoryFollowsTheProgramFolder) {
    TempDir installed;
    const std::string bin = installed.Path() + "/bin";
    std::filesystem::create_directories(bin);
    // Only read and execute bits, so the folder counts as not writable even for a user that could
    // write anyway.
    std::filesystem::permissions(
        bin, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                 std::filesystem::perms::group_read | std::filesystem::perms::group_exec);
    struct Case {
        const char* name;
        bool writableFolder;
        std::string xdgDataHome;
        std::string home;
        std::string expected;
    };
    // A writable folder keeps db beside it. Otherwise an absolute XDG_DATA_HOME is used with its
    // trailing slash dropped, and an empty or relative one is replaced by HOME/.local/share. With
    // neither set, the unwritable program folder is kept.
    const Case cases[] = {
        {"build tree", true, "/xdg", "/home/meier", dir.Path() + "/db"},
        {"XDG_DATA_HOME", false, "/xdg/daten/", "/home/meier", "/xdg/daten/Stratana/db"},
        {"no XDG_DATA_HOME", false, "", "/home/meier", "/home/meier/.local/share/Stratana/db"},
        {"relative XDG_DATA_HOME", false, "daten", "/home/meier",
         "/home/meier/.local/share/Stratana/db"},
        {"no HOME", false, "", "", bin + "/db"},
    };
    for (const auto& c : cases) {
        const std::string program = c.writableFolder ? dir.Path() : bin;
        const auto environment = [&](const char* name) {
            const std::string key = name;
            return key == "XDG_DATA_HOME" ? c.xdgDataHome : key == "HOME" ? c.home : std::string();
        };
        EXPECT_EQ(DefaultDatabaseDirectory(program, environment), c.expected) << c.name;
        // Without a cfg.dat line the resolution takes the same directory.
        RecordingPrompter p;
        EXPECT_EQ(ResolveDatabaseDirectory(program, p, environment), c.expected) << c.name;
        EXPECT_TRUE(p.messages.empty()) << c.name;
    }
    // Gives the write bits back so the temporary directory can be deleted. The loop uses only
    // EXPECT, so this line is always reached.
    std::filesystem::permissions(bin, std::filesystem::perms::owner_all);
}

TEST_F(WorkingCopyTest, WriteProbeKeepsAnExistingFileOfTheUser) {
    TempDir data;
    std::ofstream(data.Path() + "/a.txt") << "Notizen";
    RecordingPrompter p;
    EXPECT_EQ(Resolve(dir.Path(), "db-pfad:" + data.Path() + "\n", p), data.Path());
    std::string content;
    ASSERT_TRUE(ReadWholeFile(data.Path() + "/a.txt", content));
    EXPECT_EQ(content, "Notizen");
    // The directory must still hold only the user's file with its text, so the write test neither
    // overwrote it nor left a file of its own.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.Path()),
                            std::filesystem::directory_iterator()),
              1);
}
