/*
 * Low-level POSIX file steps for replacing a file without ever exposing half-written content.
 * CreateSiblingTemp makes a uniquely named file next to the target, CopyBeside or a caller fills
 * it with WriteAll, fsyncs and closes it, then the caller renames it over the target and flushes
 * the directory with SyncDirectory. RemoveStaleTemporaries clears leftovers of that sequence by
 * the shared ".tmp-" infix. ReadFileBounded is the guarded reader that refuses files larger than a
 * limit.
 */
#include "base/DurableFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempInfix = ".tmp-";

// Reads up to `size` bytes; retried on interruption. -1 on error.
ssize_t ReadSome(int fd, char* data, size_t size) {
    ssize_t n;
    do {
        n = ::read(fd, data, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

} // namespace

// A short write is normal for pipes and full disks, so the loop advances by what was written until
// nothing is left; EINTR retries without moving.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool SyncDirectory(const std::string& directory) {
    // An empty directory means the current one, which is what parent_path yields for a bare file
    // name such as "lots.db".
    const int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool SyncDirectoryOf(const std::string& path) {
    return SyncDirectory(fs::path(path).parent_path().string());
}

int CreateSiblingTemp(const std::string& target, std::string& tempName) {
    // mkostemp replaces the six X's in place, so the pattern string becomes the real file name
    // only when the descriptor is valid.
    std::string pattern = target + kTempInfix + "XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0)
        tempName = pattern;
    return fd;
}

mode_t ModeOfFileOrDefault(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and put straight back; with
    // umask 022 the result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string CopyBeside(const std::string& from, const std::string& target, mode_t mode) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return {};
    std::string tempName;
    const int out = CreateSiblingTemp(target, tempName);
    if (out < 0) {
        ::close(in);
        return {};
    }
    // The mode is set before any data so the file already has its final permissions when it is
    // renamed into place.
    bool ok = ::fchmod(out, mode) == 0;
    std::vector<char> buffer(1 << 16);
    while (ok) {
        const ssize_t n = ReadSome(in, buffer.data(), buffer.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteAll(out, buffer.data(), static_cast<size_t>(n));
    }
    // fsync runs before close, and close's result is checked too, because a delayed write error
    // may only surface there; the copy is reported good only if both succeed.
    ok = ok && ::fsync(out) == 0;
    ok = (::close(out) == 0) && ok;
    ::close(in);
    // On any failure the partial temporary is unlinked, so an empty result never leaves a stray
    // file behind.
    if (!ok) {
        ::unlink(tempName.c_str());
        return {};
    }
    return tempName;
}

void RemoveStaleTemporaries(const std::string& target) {
    const fs::path path(target);
    const std::string prefix = path.filename().string() + kTempInfix;
    std::error_code error;
    for (fs::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), error),
         end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Only names of exactly prefix plus six characters match, the form mkostemp produces, so
        // other files sharing the prefix survive; a directory read error just ends the loop.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            ::unlink(it->path().c_str());
    }
}

BoundedRead ReadFileBounded(const std::string& path, size_t limit, std::string& content) {
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return BoundedRead::Unreadable;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return BoundedRead::Unreadable;
    }
    // The fstat size is checked first so a large regular file is refused without reading; a size
    // of 0 falls through to the read loop.
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > limit) {
        ::close(fd);
        return BoundedRead::TooLarge;
    }
    // Devices and pipes report no size: the cap below is what bounds them.
    BoundedRead result = BoundedRead::Ok;
    std::vector<char> buffer(1 << 16);
    while (true) {
        const ssize_t n = ReadSome(fd, buffer.data(), buffer.size());
        if (n < 0) {
            result = BoundedRead::Unreadable;
            break;
        }
        if (n == 0)
            break;
        // The cap is checked before appending, so content never exceeds limit: with limit 100 and
        // a 150-byte read the result is TooLarge and nothing is kept.
        if (content.size() + static_cast<size_t>(n) > limit) {
            result = BoundedRead::TooLarge;
            break;
        }
        content.append(buffer.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    if (result != BoundedRead::Ok)
        content.clear();
    return result;
}
