#pragma once

#include <string>

// Creates a new database file at `path` with every table, the single Standard row, the
// Version row "4.2" and the supplied value lists and regulation editions. Refuses an
// existing file. The file appears complete or not at all. On failure `error` says why.
bool CreateInitialDatabase(const std::string& path, std::string& error);
