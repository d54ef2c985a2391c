/*
 * Parses the stratana-cli command line and dispatches to one command from CliCommands. Global
 * options (--db-dir, --yes, --help) are read only before the command name. After it, each argument
 * becomes an option with a value (per a fixed list), a flag, or a positional argument in
 * CommandArgs. CliPrompter writes every message to the error stream and answers from the --yes
 * setting without reading input. Exit status 2 marks usage errors, and a std::exception escaping a
 * command becomes status 1.
 */
#include "Cli.h"

#include "CliCommands.h"
#include "base/Files.h"
#include "persistence/DatabaseDirectory.h"

#include <cstdlib>
#include <exception>
#include <ostream>

// Never waits for input. Ok always answers Ok, and OkCancel answers Ok only with --yes. Both
// yes/no kinds answer Yes with --yes and No otherwise, so YesNoCancel never yields Cancel. A
// newline is added unless the text already ends with one, so an empty text still prints one blank
// line.
MessageAnswer CliPrompter::Show(const std::string& text, MessageIcon, MessageButtons buttons) {
    err_ << text;
    if (text.empty() || text.back() != '\n')
        err_ << '\n';
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return yes_ ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return yes_ ? MessageAnswer::Yes : MessageAnswer::No;
    }
    // Reached only for a value outside the listed enumerators.
    return MessageAnswer::No;
}

bool CommandArgs::HasFlag(const std::string& name) const {
    for (const auto& flag : flags)
        if (flag == name)
            return true;
    return false;
}

std::optional<std::string> CommandArgs::Option(const std::string& name) const {
    const auto found = options.find(name);
    if (found == options.end())
        return std::nullopt;
    return found->second;
}

// Accepts only a base-10 number with nothing after it: "42" and "-3" pass, while "42x" and "" give
// nullopt. strtol skips leading whitespace, and errno is not consulted, so an out-of-range text
// comes back as LONG_MAX or LONG_MIN.
std::optional<long> CommandArgs::IntOption(const std::string& name) const {
    const auto text = Option(name);
    if (!text || text->empty())
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    if (*end != '\0')
        return std::nullopt;
    return value;
}

namespace {

void PrintUsage(std::ostream& err) {
    err << "usage: stratana-cli [--db-dir DIR] [--yes] COMMAND ...\n";
    for (const auto& command : CliCommands())
        err << "  " << command.usage << "\n";
}

// Options that take a value; anything else starting with "--" is a flag.
bool TakesValue(const std::string& option) {
    // Only these options consume the next argument. Any other argument starting with "--" becomes
    // a flag, so an option missing from this list leaves its value among the positional arguments.
    static const char* const valued[] = {"--project", "--lot",  "--sheet", "--range", "--out",
                                         "--csv",     "--xlsx", "--pdf",   "--svg",   "--place",
                                         "--name",    "--file", "--codes", "--rename"};
    for (const char* name : valued)
        if (option == name)
            return true;
    return false;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string dbDirectory;
    bool yes = false;
    size_t i = 0;
    // The first argument that is not a global option ends the loop and is taken as the command. A
    // --db-dir with nothing after it falls to the else branch, becomes the command name and fails
    // as unknown.
    for (; i < args.size(); ++i) {
        if (args[i] == "--db-dir" && i + 1 < args.size()) {
            dbDirectory = args[++i];
        } else if (args[i] == "--yes") {
            yes = true;
        } else if (args[i] == "--help" || args[i] == "-h") {
            PrintUsage(err);
            return 2;
        } else {
            break;
        }
    }
    if (i >= args.size()) {
        PrintUsage(err);
        return 2;
    }
    const std::string name = args[i++];
    const CliCommand* command = nullptr;
    // There is no break, so if two commands share a name the last match wins.
    for (const auto& candidate : CliCommands())
        if (candidate.name == name)
            command = &candidate;
    if (!command) {
        err << "Unbekannter Befehl: " << name << "\n";
        PrintUsage(err);
        return 2;
    }

    CommandArgs commandArgs;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A value is taken even when it starts with "--": --out --force stores "--force" as the
        // file name. A repeated valued option keeps its last value because the map entry is
        // overwritten.
        if (arg.rfind("--", 0) == 0 && TakesValue(arg)) {
            if (i + 1 >= args.size()) {
                err << "Option " << arg << " braucht einen Wert.\n";
                return 2;
            }
            commandArgs.options[arg] = args[++i];
        } else if (arg.rfind("--", 0) == 0) {
            commandArgs.flags.push_back(arg);
        } else {
            commandArgs.positional.push_back(arg);
        }
    }

    CliPrompter prompter(err, yes);
    // The directory is resolved when --db-dir was not given and also when its value was empty.
    if (dbDirectory.empty())
        dbDirectory = ResolveDatabaseDirectory(ExecutableDirectory(), prompter);
    CliContext context{dbDirectory, yes, out, err, prompter};
    // A failure that no command expects still ends as a message and exit status 1.
    try {
        return command->run(context, commandArgs);
    } catch (const std::exception& error) {
        err << "Der Befehl ist abgebrochen: " << error.what() << "\n";
        return 1;
    }
}
