#pragma once

#include <string>

// The writer lock of a database directory: an advisory lock (flock) on "Stratana.lock".
// Every writer, the program and the command-line tool alike, holds it for the whole life of
// its working copy, and takes it before it looks at "temp.mdb". The kernel releases it when
// the holder ends in any way, so a "temp.mdb" whose lock nobody holds is a crash's left-over.
// The lock file itself stays: deleting it would let two writers lock different files.
class DatabaseLock {
public:
    DatabaseLock() = default;
    ~DatabaseLock();
    DatabaseLock(DatabaseLock&& other) noexcept;
    DatabaseLock& operator=(DatabaseLock&& other) noexcept;
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    enum class Result { Acquired, Busy, NoLockFile };
    // Takes the lock without waiting. Busy: another writer holds it. NoLockFile: the lock
    // file cannot be opened or created (a missing or unwritable directory).
    Result TryAcquire(const std::string& directory);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

std::string LockFilePath(const std::string& directory); // "Stratana.lock"

// The refusal of a second writer.
extern const char* const kDatabaseBusyMessage;
