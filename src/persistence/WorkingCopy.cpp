#include "persistence/WorkingCopy.h"

#include "base/DurableFiles.h"
#include "base/Files.h"
#include "persistence/Sqlite.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::string DatabasePath(const std::string& directory) {
    return JoinPath(directory, "Stratana.mdb");
}

std::string WorkingCopyPath(const std::string& directory) {
    return JoinPath(directory, "temp.mdb");
}

std::string BackupPath(const std::string& directory) {
    return JoinPath(directory, "old.mdb");
}

namespace {

void ShowMissingDatabase(const std::string& directory, Prompter& prompter) {
    prompter.Show("Es konnte keine temporäre Datenbank angelegt werden!\n"
                  "Die Anwendung wird geschlossen !!!\n"
                  "Existiert " +
                      DatabasePath(directory) + "?",
                  MessageIcon::Error);
}

// Copies the database to "temp.mdb" through a temporary name, so that a crash never leaves
// a half-copied working copy. Its permissions are those of the database, never wider.
bool CreateWorkingCopy(const std::string& directory) {
    const std::string database = DatabasePath(directory);
    const std::string working = WorkingCopyPath(directory);
    const std::string temporary =
        CopyBeside(database, working, ModeOfFileOrDefault(database) & 0666);
    if (temporary.empty())
        return false;
    // link() never replaces an existing working copy.
    const bool placed = ::link(temporary.c_str(), working.c_str()) == 0;
    ::unlink(temporary.c_str());
    if (placed)
        SyncDirectory(directory);
    return placed;
}

// Keeps the current database as "old.mdb": a hard link costs nothing; a file system without
// links gets a copy. The previous backup is replaced in one step either way.
bool KeepBackup(const std::string& database, const std::string& backup) {
    std::string temporary;
    const int fd = CreateSiblingTemp(backup, temporary);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(temporary.c_str());
    bool made = ::link(database.c_str(), temporary.c_str()) == 0;
    if (!made) {
        temporary = CopyBeside(database, backup, ModeOfFileOrDefault(database));
        made = !temporary.empty();
    }
    if (made && std::rename(temporary.c_str(), backup.c_str()) == 0)
        return true;
    if (made)
        ::unlink(temporary.c_str());
    return false;
}

// Writes the working copy over the database in the order that never leaves the directory
// without a complete "Stratana.mdb".
bool WriteBack(const std::string& directory, Prompter& prompter) {
    const std::string database = DatabasePath(directory);
    const std::string working = WorkingCopyPath(directory);
    const std::string fresh = CopyBeside(working, database, ModeOfFileOrDefault(database));
    if (fresh.empty())
        return false;
    if (FileExists(database) && !KeepBackup(database, BackupPath(directory)))
        prompter.Show("Datei " + database + " kann nicht umbenannt werden!", MessageIcon::Error);
    if (std::rename(fresh.c_str(), database.c_str()) != 0) {
        ::unlink(fresh.c_str());
        return false;
    }
    return SyncDirectory(directory);
}

} // namespace

bool IsValidDatabaseFile(const std::string& path) {
    // SQLite would take an empty file for a new database and write into it.
    char header[16] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool readable = ::read(fd, header, sizeof header) == sizeof header;
    ::close(fd);
    if (!readable || std::memcmp(header, "SQLite format 3", sizeof header) != 0)
        return false;
    try {
        SqliteConnection probe;
        probe.Open(path, SqliteConnection::Mode::ReadWrite);
        auto check = probe.Prepare("PRAGMA quick_check");
        if (!check.Step() || check.ColumnText(0) != "ok")
            return false;
        auto version = probe.Prepare("SELECT COUNT(*) FROM Version");
        return version.Step();
    } catch (const DbError&) {
        return false;
    }
}

std::string DamagedWorkingCopyText(const std::string& directory) {
    return "Die Arbeitskopie " + WorkingCopyPath(directory) +
           " ist keine gültige Datenbank (ein Absturz beim Anlegen?).\n"
           "\"stratana-cli --db-dir " +
           directory + " recover --discard\" verwirft sie; Stratana.mdb bleibt unverändert.";
}

bool LockDatabaseDirectory(const std::string& directory, Prompter& prompter, DatabaseLock& lock) {
    switch (lock.TryAcquire(directory)) {
    case DatabaseLock::Result::Acquired:
        break;
    case DatabaseLock::Result::Busy:
        prompter.Show(kDatabaseBusyMessage, MessageIcon::Error);
        return false;
    case DatabaseLock::Result::NoLockFile:
        ShowMissingDatabase(directory, prompter);
        return false;
    }
    // Only an interrupted writer leaves these; with the lock held nobody writes them now.
    RemoveStaleTemporaries(DatabasePath(directory));
    RemoveStaleTemporaries(WorkingCopyPath(directory));
    RemoveStaleTemporaries(BackupPath(directory));
    return true;
}

WorkingCopyStart PrepareWorkingCopy(const std::string& directory, Prompter& prompter) {
    WorkingCopyStart start;
    if (!LockDatabaseDirectory(directory, prompter, start.lock))
        return start;
    const std::string working = WorkingCopyPath(directory);
    const std::string database = DatabasePath(directory);
    if (FileExists(working)) {
        // Nobody holds the lock, so no program works on it: the left-over of a crash.
        if (!IsValidDatabaseFile(working)) {
            prompter.Show(DamagedWorkingCopyText(directory), MessageIcon::Error);
            start.lock.Release();
            return start;
        }
        start.ok = true;
        start.leftOver = true;
        return start;
    }
    // A journal without its working copy would be played back into the next one.
    RemoveFile(working + "-journal");
    if (CreateWorkingCopy(directory)) {
        start.ok = true;
        return start;
    }
    if (!FileExists(database)) {
        ShowMissingDatabase(directory, prompter);
    } else {
        prompter.Show("Auf die Datenbank:\n" + database +
                          "\ngreift zurzeit ein anderer Benutzer zu\n\n"
                          "Die Anwendung kann deshalb nicht geöffnet werden !\n"
                          "Versuchen Sie es bitte zu einem späteren Zeitpunkt erneut !\n",
                      MessageIcon::Error);
    }
    start.lock.Release();
    return start;
}

bool OpenWorkingCopy(CDb& db, const std::string& directory, bool leftOver) {
    if (!db.Open(WorkingCopyPath(directory))) {
        db.prompter().Show("Die Datenbank konnte nicht geöffnet werden!\n"
                           "Die Anwendung wird daher geschlossen!",
                           MessageIcon::Error);
        return false;
    }
    if (leftOver)
        db.SetModified();
    return true;
}

bool SaveDatabase(CDb& db, const std::string& directory, Prompter& prompter,
                  const std::function<void()>& persistSelection) {
    db.Close();
    const bool copied = WriteBack(directory, prompter);
    if (!copied)
        prompter.Show("Die Datenbank konnte nicht gespeichert werden!\n", MessageIcon::Error);
    db.Open(WorkingCopyPath(directory));
    if (persistSelection)
        persistSelection();
    // Only a completed copy makes the work safe; otherwise the end must still ask to save.
    db.SetModified(!copied);
    return copied;
}

bool RemoveWorkingCopy(CDb& db, const std::string& directory, Prompter& prompter) {
    db.Close();
    const std::string working = WorkingCopyPath(directory);
    RemoveFile(working + "-journal"); // only a crash of the store leaves one
    if (!RemoveFile(working)) {
        prompter.Show("Datei " + working + " konnte nicht gelöscht werden!", MessageIcon::Warning);
        return false;
    }
    return true;
}
