#pragma once

#include "base/Prompter.h"

#include <functional>
#include <string>

using EnvironmentLookup = std::function<std::string(const char* name)>;
EnvironmentLookup ProcessEnvironment();

// The database directory: the "db-pfad:" line of "cfg.dat" in the program directory, with
// "%username%" replaced (USERNAME, else USER) and one trailing separator removed, if that
// directory can be written; otherwise (and without such a line) "db" in the program
// directory. A directory that cannot be written is reported as a warning.
std::string ResolveDatabaseDirectory(const std::string& programDirectory, Prompter& prompter,
                                     const EnvironmentLookup& environment = ProcessEnvironment());
