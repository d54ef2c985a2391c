#pragma once

#include "base/Prompter.h"
#include "persistence/CDb.h"
#include "persistence/DatabaseLock.h"

#include <functional>
#include <string>

// The files of the database directory.
std::string DatabasePath(const std::string& directory);    // "Stratana.mdb"
std::string WorkingCopyPath(const std::string& directory); // "temp.mdb"
std::string BackupPath(const std::string& directory);      // "old.mdb"

// What the start of a writer found. `lock` is the directory's writer lock, held for as
// long as the caller keeps it (and with it the working copy).
struct WorkingCopyStart {
    bool ok = false;
    bool leftOver = false; // an unsaved working copy of an earlier run is used as it is
    DatabaseLock lock;
};

// Takes the writer lock; a second writer is refused with kDatabaseBusyMessage and touches
// nothing. Under the lock, temporaries of an interrupted save are removed; then a left-over
// working copy ("temp.mdb" without a lock holder) is used when it is a valid database and
// reported (with the recovery command) when it is not; otherwise the database is copied to
// a new working copy (under a temporary name, renamed when complete, no wider in its
// permissions than the database). On failure shows why and releases the lock.
WorkingCopyStart PrepareWorkingCopy(const std::string& directory, Prompter& prompter);

// Takes the writer lock and cleans up as PrepareWorkingCopy does, without looking at or
// making a working copy. Shows kDatabaseBusyMessage when another writer holds it.
bool LockDatabaseDirectory(const std::string& directory, Prompter& prompter, DatabaseLock& lock);

// Whether a file is a readable database with an intact structure and a version table.
bool IsValidDatabaseFile(const std::string& path);

// The text for a "temp.mdb" that is no valid database.
std::string DamagedWorkingCopyText(const std::string& directory);

// Opens the store on the working copy; a left-over copy counts as unsaved work. On failure
// shows "Die Datenbank konnte nicht geöffnet werden! ..." and returns false.
bool OpenWorkingCopy(CDb& db, const std::string& directory, bool leftOver);

// Save: the working copy is written beside the database and flushed, the database is kept as
// "old.mdb" (a hard link, or a copy where links are not possible), the new file is renamed
// over "Stratana.mdb" and the directory flushed; then the store is reopened. "Stratana.mdb"
// is never missing or half-written and keeps its permissions. Every failing step shows its
// message and the rest still runs. Returns
// false when the working copy could not be copied back; the modified flag then stays set,
// because the working copy holds the only copy of the work. `persistSelection` runs after
// the reopen (the program keeps the last selection in its settings).
bool SaveDatabase(CDb& db, const std::string& directory, Prompter& prompter,
                  const std::function<void()>& persistSelection = {});

// Normal end: the store is closed, then the working copy is deleted (warning on failure).
bool RemoveWorkingCopy(CDb& db, const std::string& directory, Prompter& prompter);
