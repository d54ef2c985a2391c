#pragma once

#include "base/Prompter.h"
#include "persistence/CDb.h"

#include <functional>
#include <string>

// The files of the database directory.
std::string DatabasePath(const std::string& directory);    // "Stratana.mdb"
std::string WorkingCopyPath(const std::string& directory); // "temp.mdb"
std::string BackupPath(const std::string& directory);      // "old.mdb"

struct WorkingCopyStart {
    bool ok = false;
    bool leftOver = false; // an unsaved working copy of an earlier run is used as it is
};

// True when the file can be opened exclusively and writably right now.
bool CanOpenExclusively(const std::string& path);

// Uses a left-over working copy that can be opened exclusively, or copies the database to a
// new working copy. On failure shows why (database missing, or held by another user).
WorkingCopyStart PrepareWorkingCopy(const std::string& directory, Prompter& prompter);

// Opens the store on the working copy; a left-over copy counts as unsaved work. On failure
// shows "Die Datenbank konnte nicht geöffnet werden! ..." and returns false.
bool OpenWorkingCopy(CDb& db, const std::string& directory, bool leftOver);

// Save: the database becomes "old.mdb", the working copy is copied back (atomically) and the
// store reopened. Every failing step shows its message and the rest still runs. Returns
// false when the working copy could not be copied back; the modified flag then stays set,
// because the working copy holds the only copy of the work. `persistSelection` runs after
// the reopen (the program keeps the last selection in its settings).
bool SaveDatabase(CDb& db, const std::string& directory, Prompter& prompter,
                  const std::function<void()>& persistSelection = {});

// Normal end: the store is closed, then the working copy is deleted (warning on failure).
bool RemoveWorkingCopy(CDb& db, const std::string& directory, Prompter& prompter);
