// The command-line tool as a writer among others: the lock, left-overs, recover, bounded
// input, failures in the middle of a command, and kills at random moments.
#include "CliCommands.h"
#include "CliRunner.h"
#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/DatabaseLock.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/WorkingCopy.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <random>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using ::testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

// The path of the sample project archive that the import tests read.
std::string Archive() {
    return std::string(STRATANA_FIXTURES_DIR) + "/archive/sample.stx";
}

// The exact stderr of a writer refused by the lock, newline included, so tests can demand equality
// rather than a substring.
const std::string kBusy = std::string(kDatabaseBusyMessage) + "\n";

class CliStoreTest : public ::testing::Test {
protected:
    // Each test starts from an initialised database.
    void SetUp() override { ASSERT_EQ(Run({"init"}).status, 0); }

    CliRun Run(std::vector<std::string> args) { return RunCliOn(dir.Path(), std::move(args)); }

    // Returns a whole file as a string for byte-for-byte comparisons of the database, the working
    // copy and the backup.
    std::string Bytes(const std::string& path) {
        std::string bytes;
        ReadWholeFile(path, bytes);
        return bytes;
    }

    // Counts projects through a read-only handle, so counting takes no writer lock. It returns -1
    // when the database cannot be opened, which fails any comparison with a real count.
    int CountProjects() {
        RecordingPrompter quiet;
        CDb reader(quiet);
        if (!reader.OpenReadOnly(DatabasePath(dir.Path())))
            return -1;
        return static_cast<int>(ListProjects(reader).size());
    }

    // A run that ended without saving: its working copy holds project "ungesichert".
    void LeaveWorkingCopy() {
        RecordingPrompter prompter;
        CDb db(prompter);
        // Nothing saves this handle, and the tests that follow rely on the working copy still
        // lying on disk afterwards.
        auto start = PrepareWorkingCopy(dir.Path(), prompter);
        ASSERT_TRUE(start.ok && OpenWorkingCopy(db, dir.Path(), false));
        CBaumassnahme project;
        project.Name = "ungesichert";
        ASSERT_TRUE(AddProject(db, project));
    }

    TempDir dir;
};

} // namespace

// Holds the lock through a DatabaseLock in this process, then runs every writing command. Each
// must fail with exactly the busy text, print nothing, create no working copy and leave the
// database bytes unchanged.
TEST_F(CliStoreTest, EveryWriterIsRefusedWhileAnotherHoldsTheLock) {
    // The import first creates project 0 and lot 0, so each writer's arguments are otherwise valid
    // and only the lock can refuse them.
    ASSERT_EQ(Run({"import-project", Archive()}).status, 0);
    DatabaseLock other;
    ASSERT_EQ(other.TryAcquire(dir.Path()), DatabaseLock::Result::Acquired);
    const std::string database = Bytes(DatabasePath(dir.Path()));
    const std::vector<std::vector<std::string>> writers = {
        {"init"},
        {"upgrade"},
        {"import-project", Archive(), "--rename", "Neu"},
        {"import-gauge", "--lot", "0", std::string(STRATANA_FIXTURES_DIR) + "/gauge/positions.mit"},
        {"import-levelling", "--lot", "0",
         std::string(STRATANA_FIXTURES_DIR) + "/levelling/layers.d66"},
        {"export-project", "--project", "0", "--out", dir.File("p.stx")},
        {"recover", "--keep"},
        {"recover", "--discard"},
    };
    for (const auto& args : writers) {
        SCOPED_TRACE(args[0]);
        const auto run = Run(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, kBusy);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));
        EXPECT_EQ(Bytes(DatabasePath(dir.Path())), database);
    }
    // Readers need no lock.
    EXPECT_EQ(Run({"list", "projects"}).status, 0);
}

TEST_F(CliStoreTest, ALeftOverIsRefusedUntilRecoverKeepsIt) {
    LeaveWorkingCopy();
    const std::string working = Bytes(WorkingCopyPath(dir.Path()));
    const auto refused = Run({"import-project", Archive()});
    EXPECT_EQ(refused.status, 1);
    // The refusal names both ways out.
    EXPECT_THAT(refused.err, HasSubstr("recover --keep"));
    EXPECT_THAT(refused.err, HasSubstr("recover --discard"));
    EXPECT_EQ(refused.out, "");
    // The refused writer leaves the working copy untouched, and the database still holds no
    // project.
    EXPECT_EQ(Bytes(WorkingCopyPath(dir.Path())), working);
    EXPECT_EQ(CountProjects(), 0);

    const std::string saved = Bytes(DatabasePath(dir.Path()));
    const auto kept = Run({"recover", "--keep"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    // Keeping promotes the working copy to the database, moves the previous database to the backup
    // path and removes the working copy.
    EXPECT_EQ(kept.out, "kept " + WorkingCopyPath(dir.Path()) + "\n");
    EXPECT_EQ(Run({"list", "projects"}).out, "0\tungesichert\n");
    EXPECT_EQ(Bytes(BackupPath(dir.Path())), saved);
    EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));
    EXPECT_EQ(Run({"import-project", Archive()}).status, 0);
    // Two projects: "ungesichert" from the kept copy plus the one just imported.
    EXPECT_EQ(CountProjects(), 2);
}

TEST_F(CliStoreTest, RecoverDiscardThrowsAwayLeftOversAndDamagedCopies) {
    const std::string saved = Bytes(DatabasePath(dir.Path()));
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        LeaveWorkingCopy();
        if (damaged) {
            const std::string copy = Bytes(WorkingCopyPath(dir.Path()));
            // Truncating the copy to its first 4096 bytes damages it; writers and keep must then
            // refuse with the damage text, and only discard remains.
            ASSERT_TRUE(WriteFileAtomically(WorkingCopyPath(dir.Path()), copy.substr(0, 4096)));
            const auto writer = Run({"import-project", Archive()});
            EXPECT_EQ(writer.status, 1);
            EXPECT_EQ(writer.err, DamagedWorkingCopyText(dir.Path()) + "\n");
            const auto keep = Run({"recover", "--keep"});
            EXPECT_EQ(keep.status, 1);
            EXPECT_EQ(keep.err, DamagedWorkingCopyText(dir.Path()) + "\n");
        }
        const auto discarded = Run({"recover", "--discard"});
        EXPECT_EQ(discarded.status, 0) << discarded.err;
        EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));
        // Discarding never touches the saved database.
        EXPECT_EQ(Bytes(DatabasePath(dir.Path())), saved);
    }
    EXPECT_EQ(Run({"recover", "--discard"}).status, 1); // nothing left to discard
    // Recover needs exactly one of --keep or --discard; none or both is a usage error.
    EXPECT_EQ(Run({"recover"}).status, 2);
    EXPECT_EQ(Run({"recover", "--keep", "--discard"}).status, 2);
}

// Init in another directory that holds a stray backup or working copy must refuse with a message
// naming that file and must create no database.
TEST_F(CliStoreTest, InitRefusesWhereABackupOrAWorkingCopyLies) {
    TempDir other;
    for (const auto& name : {"old.mdb", "temp.mdb"}) {
        SCOPED_TRACE(name);
        std::ofstream(other.File(name)) << "Daten";
        const auto run = RunCliOn(other.Path(), {"init"});
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr(name));
        EXPECT_FALSE(FileExists(other.File("Stratana.mdb")));
        ASSERT_TRUE(RemoveFile(other.File(name)));
    }
}

TEST_F(CliStoreTest, OversizedInputIsRefusedBeforeItIsRead) {
    ASSERT_EQ(Run({"import-project", Archive()}).status, 0);
    const std::string database = Bytes(DatabasePath(dir.Path()));
    // A sparse file reports its size; a device reports none and must be read with a cap.
    const std::string sparse = dir.File("gross.stx");
    {
        std::ofstream(sparse) << "";
        // 256 MiB plus one byte, one byte over the archive limit, yet it takes no disk space.
        fs::resize_file(sparse, (size_t{256} << 20) + 1);
    }
    struct Case {
        std::vector<std::string> args;
        std::string file;
        const char* limit;
    };
    // Archives are limited to 256 MB; gauge and levelling files are limited to 16 MB.
    const Case cases[] = {
        {{"import-project", "--rename", "X"}, "/dev/zero", "256 MB"},
        {{"import-project", "--rename", "X"}, sparse, "256 MB"},
        {{"import-gauge", "--lot", "0"}, "/dev/zero", "16 MB"},
        {{"import-levelling", "--lot", "0"}, "/dev/zero", "16 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.file);
        auto args = c.args;
        args.push_back(c.file);
        const auto run = Run(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr("Die Datei " + c.file + " ist größer als " + c.limit +
                                       " und wird nicht eingelesen."));
        EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));
        // A refused import leaves no working copy and an unchanged database.
        EXPECT_EQ(Bytes(DatabasePath(dir.Path())), database);
    }
}

// Calls WithWorkingCopy directly with a body that adds a project, prints and then throws. The
// exception must become status 1 with a message, the printed line must never reach out, the
// working copy must be removed and no project saved.
TEST_F(CliStoreTest, AFailureInTheMiddleIsAMessageAndLeavesNoWorkingCopy) {
    std::ostringstream out, err;
    RecordingPrompter prompter;
    CliContext context{dir.Path(), false, out, err, prompter};
    const int status = WithWorkingCopy(context, [&](CDb& db) -> int {
        CBaumassnahme project;
        project.Name = "halb";
        AddProject(db, project);
        context.out << "project 0\n";
        throw std::bad_alloc();
    });
    EXPECT_EQ(status, 1);
    EXPECT_THAT(err.str(), HasSubstr("Der Befehl ist abgebrochen: std::bad_alloc"));
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(FileExists(WorkingCopyPath(dir.Path())));
    EXPECT_EQ(CountProjects(), 0);
    // The lock went with the working copy.
    EXPECT_EQ(Run({"import-project", Archive()}).status, 0);
}

TEST_F(CliStoreTest, ResultsArePrintedOnlyOnceTheSaveSucceeded) {
    for (const bool saveFails : {false, true}) {
        SCOPED_TRACE(saveFails);
        std::ostringstream out, err;
        RecordingPrompter prompter;
        CliContext context{dir.Path(), false, out, err, prompter};
        const std::string aside = dir.File("beiseite.mdb");
        // The body's output must appear only if the save after it succeeds.
        const int status = WithWorkingCopy(context, [&](CDb& db) {
            CBaumassnahme project;
            project.Name = "neu";
            EXPECT_TRUE(AddProject(db, project));
            context.out << "project " << project.Baumassnahme_ID << "\n";
            if (saveFails) {
                // A directory in place of the database: nothing can be renamed over it.
                fs::rename(DatabasePath(dir.Path()), aside);
                // A non-empty directory at the database path means the save cannot replace it.
                fs::create_directories(DatabasePath(dir.Path()) + "/inhalt");
            }
            return 0;
        });
        if (!saveFails) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(out.str(), "project 0\n");
            continue;
        }
        EXPECT_EQ(status, 1);
        // Although the body printed "project 0", the failed save withholds that output.
        EXPECT_EQ(out.str(), "");
        EXPECT_THAT(prompter.Texts(),
                    ::testing::Contains("Die Datenbank konnte nicht gespeichert werden!\n"));
        // The work stays in the working copy for recover.
        EXPECT_TRUE(FileExists(WorkingCopyPath(dir.Path())));
        // The real database goes back into place before recover keeps the working copy.
        fs::remove_all(DatabasePath(dir.Path()));
        fs::rename(aside, DatabasePath(dir.Path()));
        EXPECT_EQ(Run({"recover", "--keep"}).status, 0);
        // Two projects: the one saved in the first round plus the one kept from the failed save.
        EXPECT_EQ(CountProjects(), 2);
    }
}

namespace {

// Exit codes of a writer child: imported, refused by the lock, anything else.
constexpr int kImported = 0;
// 10 and 20 lie outside the tool's statuses 0 to 2, so a child's exit code tells the parent which
// case occurred.
constexpr int kRefused = 10;
constexpr int kOther = 20;

// Forks a child that imports the archive under a new name and leaves with _exit, which skips exit
// handlers and static destructors in the copy of the test process.
pid_t StartImport(const std::string& directory, const std::string& name) {
    const pid_t child = fork();
    if (child == 0) {
        const auto run = RunCliOn(directory, {"import-project", Archive(), "--rename", name});
        if (run.status == 0)
            _exit(kImported);
        // Counts as refused only with status 1 and exactly the busy text.
        _exit(run.status == 1 && run.err == kBusy ? kRefused : kOther);
    }
    return child;
}

// Returns -1 for a failed fork, a failed wait, or a child that did not exit normally; the test's
// check then fails on that value.
int ExitCode(pid_t child) {
    int status = 0;
    if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Two children import at the same time in each of 8 rounds; each must either import or be refused
// by the lock, and the count must match after every round.
TEST_F(CliStoreTest, TwoWritersAtOnceLoseNothing) {
    // The archive's own name comes first, so that every later import is renamed.
    ASSERT_EQ(Run({"import-project", Archive()}).status, 0);
    // Starts at 1 for the import just done.
    int imported = 1;
    int refused = 0;
    for (int round = 0; round < 8; ++round) {
        const pid_t a = StartImport(dir.Path(), "A" + std::to_string(round));
        const pid_t b = StartImport(dir.Path(), "B" + std::to_string(round));
        for (const int code : {ExitCode(a), ExitCode(b)}) {
            ASSERT_TRUE(code == kImported || code == kRefused) << "round " << round << ": " << code;
            imported += code == kImported ? 1 : 0;
            refused += code == kRefused ? 1 : 0;
        }
        // After every round the project count equals the number of successful imports, so no
        // import was lost or half saved and no working copy remains.
        ASSERT_EQ(CountProjects(), imported) << "round " << round;
        ASSERT_FALSE(FileExists(WorkingCopyPath(dir.Path())));
    }
    // At least 9 means the first import plus at least one import in each of the 8 rounds.
    EXPECT_GE(imported, 9);
    RecordProperty("refused", refused);
}

TEST_F(CliStoreTest, KilledAtRandomMomentsTheDatabaseIsBeforeOrAfter) {
    // A fixed seed makes the kill delays the same on every run.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 250000);
    int saved = 0;
    int leftOvers = 0;
    // The loop stops after 20 kills or 90 seconds, whichever comes first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    for (int kill = 0; kill < 20 && std::chrono::steady_clock::now() < deadline; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child keeps only the write end.
            close(pipeFds[0]);
            // Imports until killed; one byte reports each import that returned saved.
            for (int i = 0;; ++i) {
                const auto run =
                    RunCliOn(dir.Path(), {"import-project", Archive(), "--rename",
                                          "K" + std::to_string(kill) + "_" + std::to_string(i)});
                if (run.status != 0)
                    _exit(kOther);
                // The byte is written only after the import returned status 0, so each reported
                // import was saved.
                if (write(pipeFds[1], "s", 1) != 1)
                    _exit(kOther);
            }
        }
        // The parent closes its write end, so read sees end of file once the child is dead.
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        // SIGKILL cannot be caught, so the child stops wherever it happened to be.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child loops forever, so any other end is a failure.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        int reported = 0;
        char byte;
        while (read(pipeFds[0], &byte, 1) == 1)
            ++reported;
        close(pipeFds[0]);

        // A complete database, with every reported import and at most the one under way.
        ASSERT_TRUE(IsValidDatabaseFile(DatabasePath(dir.Path()))) << "kill " << kill;
        const int count = CountProjects();
        // For example, with 3 projects saved before and 2 reported, the count must be 5, or 6 if
        // the child was killed after a save but before writing its byte.
        ASSERT_TRUE(count == saved + reported || count == saved + reported + 1)
            << "kill " << kill << ": " << count << " projects, " << saved << " + " << reported;
        saved = count;
        // The next writer finds no lock holder: a left-over is refused with the way out,
        // which then throws it away.
        if (FileExists(WorkingCopyPath(dir.Path()))) {
            ++leftOvers;
            const auto writer = Run({"import-project", Archive(), "--rename", "danach"});
            ASSERT_EQ(writer.status, 1);
            ASSERT_THAT(writer.err, HasSubstr("recover --"));
            ASSERT_EQ(Run({"recover", "--discard"}).status, 0);
        } else {
            // Upgrade runs as a writer that changes nothing, so the directory check below still
            // follows a writer run.
            ASSERT_EQ(Run({"upgrade"}).status, 0); // a writer that changes nothing
        }
        // After the next writer no file containing ".tmp-" may remain in the database directory.
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            ASSERT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << "kill " << kill << ": " << entry.path() << " after the next writer";
    }
    RecordProperty("left_overs", leftOvers);
    // At least one import must have been saved across all the kills.
    EXPECT_GT(saved, 0);
}
