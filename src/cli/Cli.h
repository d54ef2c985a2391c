#pragma once

#include "base/Prompter.h"

#include <iosfwd>
#include <string>
#include <vector>

// Answers the core's questions on the command line: texts go to stderr; yes/no questions
// are answered by the --yes policy, other choices with their affirmative button.
class CliPrompter : public Prompter {
public:
    CliPrompter(std::ostream& err, bool yes) : err_(err), yes_(yes) {}
    MessageAnswer Show(const std::string& text, MessageIcon icon, MessageButtons buttons) override;

private:
    std::ostream& err_;
    bool yes_;
};

struct CliContext {
    std::string dbDirectory;
    bool yes = false;
    std::ostream& out;
    std::ostream& err;
    Prompter& prompter;
};

// Runs stratana-cli with its arguments (without the program name). Exit status: 0 success,
// 1 refused or failed operation, 2 bad usage.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
