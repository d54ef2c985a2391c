#pragma once

#include "base/Prompter.h"

#include <functional>
#include <string>

using EnvironmentLookup = std::function<std::string(const char* name)>;
EnvironmentLookup ProcessEnvironment();

// The directory a program without a "db-pfad:" line uses: "db" in the program directory
// while that folder can be written (a build tree, a copied program folder); otherwise, as an
// installed program, "Stratana/db" in the user's data directory ($XDG_DATA_HOME when it is an
// absolute path, else ~/.local/share). Without HOME it stays "db" in the program directory.
std::string DefaultDatabaseDirectory(const std::string& programDirectory,
                                     const EnvironmentLookup& environment = ProcessEnvironment());

// The database directory: the "db-pfad:" line of "cfg.dat" in the program directory, with
// "%username%" replaced (USERNAME, else USER) and one trailing separator removed, if that
// directory can be written; otherwise (and without such a line) the default directory above.
// A directory that cannot be written is reported as a warning.
std::string ResolveDatabaseDirectory(const std::string& programDirectory, Prompter& prompter,
                                     const EnvironmentLookup& environment = ProcessEnvironment());
