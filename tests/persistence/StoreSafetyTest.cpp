// The store under faults: full disks, second writers, crashed runs and damaged files.
#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/DatabaseLock.h"
#include "persistence/InitialDatabase.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/WorkingCopy.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::Contains;
using ::testing::ElementsAre;

namespace fs = std::filesystem;

namespace {

// The fixture works in a real temporary directory that starts with a newly created database file.
// Tests reach it through the working-copy steps or inspect the files directly.
class StoreSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(CreateInitialDatabase(DatabasePath(dir.Path()), error)) << error;
    }

    // started is reset before the new preparation, so a previous start's state, including its
    // lock, is dropped before PrepareWorkingCopy runs. The database is opened only when
    // preparation succeeded, and leftOver tells OpenWorkingCopy whether a working copy from an
    // earlier run was found.
    bool Start(CDb& db) {
        started = WorkingCopyStart{};
        started = PrepareWorkingCopy(dir.Path(), prompter);
        return started.ok && OpenWorkingCopy(db, dir.Path(), started.leftOver);
    }

    void AddNamedProject(CDb& db, const std::string& name) {
        CBaumassnahme project;
        project.Name = name;
        ASSERT_TRUE(AddProject(db, project));
    }

    // Uses its own quiet prompter, so counting adds no messages to the test's prompter. It returns
    // -1 when the file cannot be opened, a value no real count can take.
    int CountProjects(const std::string& path) {
        RecordingPrompter quiet;
        CDb reader(quiet);
        if (!reader.OpenReadOnly(path))
            return -1;
        return static_cast<int>(ListProjects(reader).size());
    }

    // Every file of the directory with a hash of its content, to show that a refusal
    // touched nothing.
    std::map<std::string, size_t> Snapshot() {
        std::map<std::string, size_t> files;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            std::string content;
            ReadWholeFile(entry.path().string(), content);
            files[entry.path().filename().string()] = std::hash<std::string>{}(content);
        }
        return files;
    }

    // Runs `body` in a child process; true when it returned true there.
    static bool InChild(const std::function<bool()>& body) {
        // Forking gives the body its own process with its own file locks. _exit ends the child
        // without running the parent's test teardown. A failed fork, a failed wait or an abnormal
        // exit all count as false.
        const pid_t child = fork();
        if (child == 0)
            _exit(body() ? 0 : 1);
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    // started keeps the last start's result, lock included, alive for the whole test.
    TempDir dir;
    RecordingPrompter prompter;
    WorkingCopyStart started;
};

// Masks with 07777 so that only the permission, setuid, setgid and sticky bits are compared, not
// the file type bits.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Files may grow no larger than `bytes` while it lives, as on a full disk.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of killing the
    // test process. Only the soft limit is changed.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    // The limit and signal handler the constructor replaced; the destructor puts both back.
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

} // namespace

// The first save stores project A. The second save, under a 4096-byte file size limit, must fail.
TEST_F(StoreSafetyTest, AFullDiskDuringTheSaveKeepsTheDatabase) {
    CDb db(prompter);
    ASSERT_TRUE(Start(db));
    AddNamedProject(db, "A");
    ASSERT_TRUE(SaveDatabase(db, dir.Path(), prompter));
    AddNamedProject(db, "B");
    {
        const FileSizeLimit full(4096);
        EXPECT_FALSE(SaveDatabase(db, dir.Path(), prompter));
    }
    EXPECT_THAT(prompter.Texts(), Contains("Die Datenbank konnte nicht gespeichert werden!\n"));
    EXPECT_TRUE(db.IsModified());
    // The last saved state is still the database, and its backup the state before it.
    EXPECT_EQ(CountProjects(DatabasePath(dir.Path())), 1);
    EXPECT_EQ(CountProjects(BackupPath(dir.Path())), 0);
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
    // Once there is room again the work is saved.
    prompter.messages.clear();
    // Without the limit, the same unsaved change goes through: the database holds 2 projects and
    // the backup moves on to 1.
    EXPECT_TRUE(SaveDatabase(db, dir.Path(), prompter));
    EXPECT_EQ(CountProjects(DatabasePath(dir.Path())), 2);
    EXPECT_EQ(CountProjects(BackupPath(dir.Path())), 1);
    EXPECT_TRUE(prompter.messages.empty());
}

// The removed names all end in .mdb.tmp- followed by six letters or digits. The kept names break
// that pattern: one has a longer suffix containing a dot, the other lacks .mdb.
TEST_F(StoreSafetyTest, TemporariesOfAnInterruptedRunAreRemovedAtTheNextStart) {
    const std::vector<std::string> stale = {"Stratana.mdb.tmp-a1B2c3", "temp.mdb.tmp-XyZ789",
                                            "old.mdb.tmp-000000"};
    const std::vector<std::string> foreign = {"Stratana.mdb.tmp-notiz.txt", "andere.tmp-abcdef"};
    for (const auto& name : stale)
        std::ofstream(dir.File(name)) << "halb";
    for (const auto& name : foreign)
        std::ofstream(dir.File(name)) << "gehört dem Benutzer";
    CDb db(prompter);
    ASSERT_TRUE(Start(db));
    for (const auto& name : stale)
        EXPECT_FALSE(FileExists(dir.File(name))) << name;
    for (const auto& name : foreign)
        EXPECT_TRUE(FileExists(dir.File(name))) << name;
}

// Each round sets a mode on the database before starting. The working copy may be narrower, but
// after a save both the database and its backup must carry exactly that mode. RemoveWorkingCopy
// ends the round, so the next mode starts without a working copy.
TEST_F(StoreSafetyTest, SavingKeepsThePermissionsOfTheDatabase) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(DatabasePath(dir.Path()).c_str(), mode), 0);
        CDb db(prompter);
        ASSERT_TRUE(Start(db));
        // The working copy is no wider than the database it was made from.
        EXPECT_EQ(ModeOf(WorkingCopyPath(dir.Path())) & ~mode, 0u);
        AddNamedProject(db, "A");
        ASSERT_TRUE(SaveDatabase(db, dir.Path(), prompter));
        EXPECT_EQ(ModeOf(DatabasePath(dir.Path())), mode);
        EXPECT_EQ(ModeOf(BackupPath(dir.Path())), mode);
        ASSERT_TRUE(RemoveWorkingCopy(db, dir.Path(), prompter));
    }
}

TEST_F(StoreSafetyTest, ASecondWriterIsRefusedAndTouchesNothing) {
    CDb db(prompter);
    ASSERT_TRUE(Start(db));
    AddNamedProject(db, "A");
    // Between the close and the reopen of a save the working copy is not open; the lock
    // still keeps the second writer from taking it for a crash's left-over.
    for (const bool storeOpen : {true, false}) {
        SCOPED_TRACE(storeOpen);
        if (!storeOpen)
            db.Close();
        // The child must fail to prepare, hold no lock and show only the busy message, and every
        // file's content must be the same afterwards.
        const auto before = Snapshot();
        EXPECT_TRUE(InChild([&] {
            RecordingPrompter childPrompter;
            const auto start = PrepareWorkingCopy(dir.Path(), childPrompter);
            return !start.ok && !start.lock.Held() &&
                   childPrompter.Texts() == std::vector<std::string>{kDatabaseBusyMessage};
        }));
        EXPECT_EQ(Snapshot(), before);
    }
    // The first writer goes on undisturbed.
    ASSERT_TRUE(db.Open(WorkingCopyPath(dir.Path())));
    AddNamedProject(db, "B");
    EXPECT_TRUE(SaveDatabase(db, dir.Path(), prompter));
    EXPECT_EQ(CountProjects(DatabasePath(dir.Path())), 2);
    EXPECT_TRUE(prompter.messages.empty());
}

// The child prepares and opens a working copy, adds a project and leaves through _exit, so nothing
// is saved and no cleanup runs. Its exit status 0 still satisfies InChild.
TEST_F(StoreSafetyTest, TheWorkOfACrashedRunIsALeftOver) {
    // A run that dies without saving: the kernel releases its lock, its working copy stays.
    ASSERT_TRUE(InChild([&] {
        RecordingPrompter childPrompter;
        CDb crashed(childPrompter);
        auto start = PrepareWorkingCopy(dir.Path(), childPrompter);
        if (!start.ok || !OpenWorkingCopy(crashed, dir.Path(), false))
            return false;
        CBaumassnahme project;
        project.Name = "ungesichert";
        if (!AddProject(crashed, project))
            return false;
        _exit(0);
    }));
    CDb db(prompter);
    ASSERT_TRUE(Start(db));
    // The parent finds that copy as a left-over and opens it as unsaved work, hence IsModified,
    // with the child's project in it and no message shown.
    EXPECT_TRUE(started.leftOver);
    EXPECT_TRUE(db.IsModified());
    EXPECT_EQ(ListProjects(db).size(), 1u);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(StoreSafetyTest, ADamagedWorkingCopyIsReportedWithTheWayOut) {
    std::string database;
    ASSERT_TRUE(ReadWholeFile(DatabasePath(dir.Path()), database));
    struct Case {
        const char* name;
        std::string content;
    };
    // The three damaged copies are half of a valid file, an empty file and a short piece of plain
    // text.
    const Case cases[] = {
        {"half copied", database.substr(0, database.size() / 2)},
        {"empty", ""},
        {"not a database", "temp.mdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomically(WorkingCopyPath(dir.Path()), c.content));
        prompter.messages.clear();
        CDb db(prompter);
        // In every case Start fails without keeping the lock and shows only the damage text. The
        // copy must stay byte for byte as written, and the database must still hold no projects.
        EXPECT_FALSE(Start(db));
        EXPECT_FALSE(started.lock.Held());
        EXPECT_THAT(prompter.Texts(), ElementsAre(DamagedWorkingCopyText(dir.Path())));
        std::string left;
        ASSERT_TRUE(ReadWholeFile(WorkingCopyPath(dir.Path()), left));
        EXPECT_TRUE(left == c.content) << "the damaged working copy was changed";
        EXPECT_EQ(CountProjects(DatabasePath(dir.Path())), 0);
    }
    // The damage text names the recover --discard command as the way out.
    EXPECT_THAT(DamagedWorkingCopyText(dir.Path()), ::testing::HasSubstr("recover --discard"));
}

// The new database is refused while another holder has the lock.
TEST_F(StoreSafetyTest, ANewDatabaseNeverReplacesWhatMayHoldData) {
    TempDir empty;
    std::string error;
    // The lock of a running writer refuses it too.
    {
        DatabaseLock held;
        ASSERT_EQ(held.TryAcquire(empty.Path()), DatabaseLock::Result::Acquired);
        EXPECT_FALSE(CreateInitialDatabaseIn(empty.Path(), error));
        EXPECT_EQ(error, kDatabaseBusyMessage);
    }
    // The new database is also refused whenever any one of the three files exists. The error names
    // that file, its content is kept, and Stratana.mdb does not appear beside the others. Each
    // file is removed again, so every name is tried alone and the emptied directory finally
    // accepts the new database.
    for (const auto& name : {"Stratana.mdb", "old.mdb", "temp.mdb"}) {
        SCOPED_TRACE(name);
        std::ofstream(empty.File(name)) << "Daten";
        EXPECT_FALSE(CreateInitialDatabaseIn(empty.Path(), error));
        EXPECT_THAT(error, ::testing::HasSubstr(name));
        std::string content;
        ASSERT_TRUE(ReadWholeFile(empty.File(name), content));
        EXPECT_EQ(content, "Daten");
        EXPECT_EQ(FileExists(empty.File("Stratana.mdb")), std::string(name) == "Stratana.mdb");
        ASSERT_TRUE(RemoveFile(empty.File(name)));
    }
    EXPECT_TRUE(CreateInitialDatabaseIn(empty.Path(), error)) << error;
}
