#pragma once

#include "persistence/CDb.h"

#include <optional>
#include <string>

inline constexpr const char* kCurrentVersion = "4.2";
inline constexpr int kCurrentVersionNumber = 42;

// "4.2" -> 42, "1.7" -> 17: the dots removed, read as a decimal integer; nullopt when the
// rest is not a number.
std::optional<int> VersionNumber(const std::string& versNr);

// The check every open runs: the current version passes silently; a missing version row or
// an unknown version is refused with its warning and the error flag.
VersionCheckResult CheckVersion(CDb& db);

extern const char* const kVersionConflictText;
