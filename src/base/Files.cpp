#include "base/Files.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool SyncDirectoryOf(const std::string& path) {
    const std::string dir = fs::path(path).parent_path().string();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Creates a unique temporary file next to `target`; returns its descriptor and name.
int CreateSiblingTemp(const std::string& target, std::string& tempName) {
    std::string pattern = target + ".tmp-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd >= 0)
        tempName = buffer.data();
    return fd;
}

// The mode the replaced file should have: that of the file it replaces, or what a newly
// created file would get (mkstemp alone would leave it readable by the owner only).
mode_t ModeFor(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool ReplaceWithContent(const std::string& target, const char* data, size_t size) {
    std::string tempName;
    const int fd = CreateSiblingTemp(target, tempName);
    if (fd < 0)
        return false;
    ::fchmod(fd, ModeFor(target));
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = std::rename(tempName.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempName.c_str());
        return false;
    }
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
    if (!FileExists(from))
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    content.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool CopyFileNoOverwrite(const std::string& from, const std::string& to) {
    std::string content;
    if (!ReadWholeFile(from, content))
        return false;
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        ::unlink(to.c_str());
    return ok;
}

bool CopyFileAtomically(const std::string& from, const std::string& to) {
    std::string content;
    if (!ReadWholeFile(from, content))
        return false;
    return ReplaceWithContent(to, content.data(), content.size());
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
        start = end + 1;
    }
    return lines;
}

std::string ExecutableDirectory() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return fs::current_path().string();
    return exe.parent_path().string();
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    return (fs::path(directory) / name).string();
}
