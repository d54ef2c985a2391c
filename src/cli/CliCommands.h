#pragma once

#include "Cli.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CDb;

// Options of one command: "--name value" pairs and flags; positional arguments in order.
struct CommandArgs {
    std::map<std::string, std::string> options;
    std::vector<std::string> flags;
    std::vector<std::string> positional;

    bool HasFlag(const std::string& name) const;
    std::optional<std::string> Option(const std::string& name) const;
    // An integer option; nullopt when missing or not a whole number.
    std::optional<long> IntOption(const std::string& name) const;
};

struct CliCommand {
    std::string name;
    std::string usage;
    std::function<int(CliContext&, const CommandArgs&)> run;
};

// Every command, in the order the help lists them.
const std::vector<CliCommand>& CliCommands();

// Opens "Stratana.mdb" of the context's directory read-only, runs `work` and closes again.
// Returns 1 when the database cannot be opened, otherwise the result of `work`.
int WithReadOnlyDatabase(CliContext& context, const std::function<int(CDb&)>& work);
// Runs `work` through the working-copy protocol: refuses when another program holds the
// directory's lock or an unsaved working copy is left, works on "temp.mdb", saves when
// `work` returns 0, and removes the working copy. What `work` prints appears only after the
// save succeeded (or when there was nothing to save). An exception of `work` is reported,
// and its changes are discarded with the working copy.
int WithWorkingCopy(CliContext& context, const std::function<int(CDb&)>& work);

// The commands of this program (one function per command file).
int CommandInit(CliContext& context, const CommandArgs& args);
int CommandInfo(CliContext& context, const CommandArgs& args);
int CommandList(CliContext& context, const CommandArgs& args);
int CommandEvaluate(CliContext& context, const CommandArgs& args);
int CommandImportGauge(CliContext& context, const CommandArgs& args);
int CommandImportLevelling(CliContext& context, const CommandArgs& args);
int CommandReport(CliContext& context, const CommandArgs& args);
int CommandUpgrade(CliContext& context, const CommandArgs& args);
int CommandExportProject(CliContext& context, const CommandArgs& args);
int CommandImportProject(CliContext& context, const CommandArgs& args);
// recover --keep saves a left-over working copy as the database; --discard deletes it.
int CommandRecover(CliContext& context, const CommandArgs& args);
