#pragma once

#include "persistence/CDb.h"

#include <optional>
#include <string>

inline constexpr const char* kCurrentVersion = "4.2";
inline constexpr int kCurrentVersionNumber = 42;
inline constexpr int kOldestUpgradableVersionNumber = 10;

// "4.2" -> 42, "1.7" -> 17: the dots removed, read as a decimal integer; nullopt when the
// rest is not a number.
std::optional<int> VersionNumber(const std::string& versNr);

extern const char* const kVersionConflictText;

// How a database's version row stands against the program.
enum class VersionStanding { Missing, Current, Older, Conflict };
struct VersionState {
    VersionStanding standing = VersionStanding::Missing;
    std::string versNr;
    int number = 0;
};
// Reads the first row of table Version; throws DbError.
VersionState ReadVersionState(SqliteConnection& db);

// The check of a read-only open: a current database passes silently; a missing version row
// and an unknown version are refused as in every open; an older database is refused with
// a message, because only a writable open upgrades.
VersionCheckResult CheckVersionReadOnly(CDb& db);
