#pragma once

#include <string>

// Creates a new database file at `path` with every table, the single Standard row, the
// Version row "4.2" and the supplied value lists and regulation editions. Refuses an
// existing file. The file appears complete or not at all. On failure `error` says why.
bool CreateInitialDatabase(const std::string& path, std::string& error);

// Creates the initial database "Stratana.mdb" in `directory` (made when missing) while
// holding the directory's writer lock. Refuses when another writer holds it, and when any
// of "Stratana.mdb", "old.mdb" or "temp.mdb" exists: a backup or a left-over working copy
// may hold the only copy of someone's data.
bool CreateInitialDatabaseIn(const std::string& directory, std::string& error);
