/*
 * Path and file helpers built on std::filesystem and the DurableFiles steps. WriteFileAtomically
 * goes through ReplaceWithContent: a sibling temporary gets the target's existing mode, the full
 * content, fsync and close, and only then is renamed over the target, so a reader sees either the
 * old or the new file. ReadWholeFile feeds ReadTextLines, which splits on LF and strips a CR
 * before it.
 */
#include "base/Files.h"

#include "base/DurableFiles.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool ReplaceWithContent(const std::string& target, const char* data, size_t size) {
    std::string tempName;
    const int fd = CreateSiblingTemp(target, tempName);
    if (fd < 0)
        return false;
    ::fchmod(fd, ModeOfFileOrDefault(target));
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = std::rename(tempName.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempName.c_str());
        return false;
    }
    // The rename has already happened, so true is returned whatever the directory flush reports.
    SyncDirectoryOf(target);
    return true;
}

} // namespace

bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    // Checking first makes a missing source a plain false rather than relying on rename's error.
    if (!FileExists(from))
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // The content is cleared only once the file has opened, so a failed open leaves the caller's
    // string untouched.
    content.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
    return ReplaceWithContent(path, content.data(), content.size());
}

std::vector<std::string> ReadTextLines(const std::string& path) {
    std::string content;
    std::vector<std::string> lines;
    if (!ReadWholeFile(path, content))
        return lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        // Stepping past the newline means a final "\n" yields no empty last line: "a\nb\n" gives
        // {"a","b"}, while "a\n\nb" gives {"a","","b"}.
        start = end + 1;
    }
    return lines;
}

std::string ExecutableDirectory() {
    std::error_code error;
    // /proc/self/exe names the running binary on Linux; if it cannot be read the current working
    // directory is returned instead.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return fs::current_path().string();
    return exe.parent_path().string();
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    return (fs::path(directory) / name).string();
}
