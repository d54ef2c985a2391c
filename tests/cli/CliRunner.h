#pragma once

#include "Cli.h"

#include <sstream>
#include <string>
#include <vector>

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Runs stratana-cli in-process on the database directory `dbDir`.
inline CliRun RunCliOn(const std::string& dbDir, std::vector<std::string> args) {
    args.insert(args.begin(), {"--db-dir", dbDir});
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}
