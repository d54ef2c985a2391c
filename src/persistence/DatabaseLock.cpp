#include "persistence/DatabaseLock.h"

#include "base/DurableFiles.h"
#include "base/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

const char* const kDatabaseBusyMessage =
    "Die Datenbank wird gerade von einem anderen Programm bearbeitet.";

std::string LockFilePath(const std::string& directory) {
    return JoinPath(directory, "Stratana.lock");
}

DatabaseLock::~DatabaseLock() {
    Release();
}

DatabaseLock::DatabaseLock(DatabaseLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DatabaseLock& DatabaseLock::operator=(DatabaseLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DatabaseLock::Result DatabaseLock::TryAcquire(const std::string& directory) {
    Release();
    const std::string path = LockFilePath(directory);
    // The lock file is no wider than the database it guards. flock works on a descriptor
    // opened for reading, so a user who may only read the lock file can still take it.
    const mode_t mode = ModeOfFileOrDefault(JoinPath(directory, "Stratana.mdb"));
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
    if (fd < 0)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Result::NoLockFile;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::Busy : Result::NoLockFile;
    }
    fd_ = fd;
    return Result::Acquired;
}

void DatabaseLock::Release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}
