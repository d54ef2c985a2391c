#pragma once

#include "base/Prompter.h"
#include "persistence/CDb.h"
#include "persistence/DatabaseLock.h"

#include <string>

// The document: owns the store and the database directory from the start of the program
// to its end.
class CStratanaDoc {
public:
    enum class StartResult {
        Ok,
        NoWorkingCopy, // the working copy could not be made; the program ends quietly
        OpenFailed,    // the store could not be opened; the start fails
    };

    explicit CStratanaDoc(Prompter& prompter);
    ~CStratanaDoc();
    CStratanaDoc(const CStratanaDoc&) = delete;
    CStratanaDoc& operator=(const CStratanaDoc&) = delete;

    // The document of this process, null before Start and after destruction.
    static CStratanaDoc* Current();

    // Offers to create the initial database when the directory holds none, makes or
    // reuses the working copy, restores the last selection and opens the store.
    StartResult Start(const std::string& directory);

    CDb& Db() { return db_; }
    const std::string& Directory() const { return directory_; }
    Prompter& prompter() { return prompter_; }

    // Copies the working copy back and remembers the selection. False when the copy failed:
    // the working copy then holds the only copy of the work.
    bool Save();
    // The normal end: closes the store and deletes the working copy.
    void End();
    // The end after a failed start: the working copy goes only when this start made it and
    // nothing was changed; the lock is released either way.
    void EndUnchanged();

private:
    Prompter& prompter_;
    CDb db_;
    std::string directory_;
    // The directory's writer lock, from the start to the end of the working copy. Declared
    // after the store, so that the store closes first.
    DatabaseLock lock_;
    bool madeWorkingCopy_ = false;
};
