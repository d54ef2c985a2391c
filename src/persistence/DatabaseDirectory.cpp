#include "persistence/DatabaseDirectory.h"

#include "base/Files.h"
#include "base/Printf.h"
#include "base/Strings.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

EnvironmentLookup ProcessEnvironment() {
    return [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
}

namespace {

// Writes the lines of cfg.dat into a probe file of the directory and deletes it again.
// An existing "a.txt" of the user is never overwritten: the probe then uses a fresh name.
bool ProbeWritable(const std::string& directory, const std::vector<std::string>& lines,
                   Prompter& prompter) {
    std::string probe = JoinPath(directory, "a.txt");
    FILE* file = nullptr;
    if (!FileExists(probe)) {
        file = std::fopen(probe.c_str(), "w");
    } else {
        std::string pattern = JoinPath(directory, "a.txt.XXXXXX");
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            probe = pattern;
            file = ::fdopen(fd, "w");
        }
    }
    if (!file)
        return false;
    bool ok = true;
    for (const auto& line : lines)
        ok = std::fprintf(file, "%s\n", line.c_str()) >= 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!RemoveFile(probe))
        prompter.Show("Datei kann nicht gelöscht werden!", MessageIcon::Error);
    return ok;
}

// A folder counts as writable when the process may write it and it carries a write
// permission bit at all: a folder marked read-only is respected also by root, who could
// write it anyway.
bool FolderWritable(const std::string& directory) {
    struct stat status {};
    return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(directory.c_str(), W_OK) == 0;
}

} // namespace

std::string DefaultDatabaseDirectory(const std::string& programDirectory,
                                     const EnvironmentLookup& environment) {
    const std::string besideProgram = JoinPath(programDirectory, "db");
    if (FolderWritable(programDirectory))
        return besideProgram;
    std::string dataHome = environment("XDG_DATA_HOME");
    if (!StartsWith(dataHome, "/")) {
        const std::string home = environment("HOME");
        if (!StartsWith(home, "/"))
            return besideProgram;
        dataHome = JoinPath(JoinPath(home, ".local"), "share");
    }
    return JoinPath(JoinPath(dataHome, "Stratana"), "db");
}

std::string ResolveDatabaseDirectory(const std::string& programDirectory, Prompter& prompter,
                                     const EnvironmentLookup& environment) {
    const std::string fallback = DefaultDatabaseDirectory(programDirectory, environment);
    const auto lines = ReadTextLines(JoinPath(programDirectory, "cfg.dat"));
    std::string value;
    for (const auto& line : lines) {
        if (StartsWith(line, "db-pfad:")) {
            value = Trim(line.substr(8));
            break;
        }
    }
    std::string user = environment("USERNAME");
    if (user.empty())
        user = environment("USER");
    if (user.size() > 1024)
        user.resize(1024);
    if (!user.empty())
        value = ReplaceAll(value, "%username%", user);
    if (value.empty())
        return fallback;
    if (value.size() > 1 && (value.back() == '/' || value.back() == '\\'))
        value.pop_back();
    if (!ProbeWritable(value, lines, prompter)) {
        prompter.Show(Printf("Fehler bein schreiben im das Verzeichnis: %s", value.c_str()),
                      MessageIcon::Warning);
        return fallback;
    }
    return value;
}
