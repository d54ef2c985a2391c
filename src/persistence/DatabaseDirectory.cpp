#include "persistence/DatabaseDirectory.h"

#include "base/Files.h"
#include "base/Printf.h"
#include "base/Strings.h"

#include <cstdio>
#include <cstdlib>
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

} // namespace

std::string ResolveDatabaseDirectory(const std::string& programDirectory, Prompter& prompter,
                                     const EnvironmentLookup& environment) {
    const std::string fallback = JoinPath(programDirectory, "db");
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
