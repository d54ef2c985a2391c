#pragma once

#include "base/Clock.h"
#include "base/Prompter.h"
#include "persistence/Sqlite.h"
#include "persistence/StandardRecord.h"
#include "records/PointLists.h"

#include <functional>
#include <string>

class CDb;

// Result of the version check that every open runs: ok continues the open; otherwise the
// open fails, with "Fehler bei Update!" when errorFlag is set. `outdated`: a read-only open
// refused an older database, which only a writable open upgrades.
struct VersionCheckResult {
    bool ok = false;
    bool errorFlag = false;
    bool outdated = false;
};
using VersionCheck = std::function<VersionCheckResult(CDb&)>;
// Receives the progress line of a running upgrade.
using ProgressCallback = std::function<void(const std::string&)>;

// The store: owns the connection to the working copy, the defaults, the current selection,
// the modified flag and the object and point lists of the current lot.
class CDb {
public:
    explicit CDb(Prompter& prompter, Clock clock = SystemClock());
    ~CDb();
    CDb(const CDb&) = delete;
    CDb& operator=(const CDb&) = delete;

    // Opens the working copy exclusively and writably, checks the version and offers the
    // upgrade of an older database, loads the defaults and the current lot's lists. Shows
    // its own messages; false on failure.
    bool Open(const std::string& path);
    // Opens a database file for reading only (commands that do not write). An older
    // database is refused, since reading never upgrades.
    bool OpenReadOnly(const std::string& path);
    // Whether the last open failed because a read-only open met an older database.
    bool OpenRefusedAsOutdated() const { return refusedAsOutdated_; }
    void Close();
    bool IsOpen() const { return open_; }
    const std::string& Path() const { return path_; }

    // The connection for the operations of the data access layer; throws DbError while the
    // store is closed, so that operations refuse to run after a failed reopen.
    SqliteConnection& Connection();
    Prompter& prompter() { return prompter_; }
    int32_t Now() const { return clock_(); }
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // The check of writable opens; the update dialog's logic unless a test replaces it.
    void SetVersionCheck(VersionCheck check) { versionCheck_ = std::move(check); }
    // Where the upgrade shows its progress line (the GUI's dialog); none by default.
    void SetProgressCallback(ProgressCallback callback) { progress_ = std::move(callback); }
    void ShowProgress(const std::string& text) {
        if (progress_)
            progress_(text);
    }

    bool IsModified() const { return modified_; }
    void SetModified(bool modified = true) { modified_ = modified; }

    // Current selection, -1 for none.
    int32_t currentProject = -1;
    int32_t currentLot = -1;
    int32_t currentSheet = -1;
    // Key of the default quality-assurance number " ", -1 until the first open of a run.
    int16_t defaultQsNrId = -1;
    CDefaults defaults;
    BLObjektList objects;
    MesspunktList points;

    // Shows "DAO error %d, SOURCE = %s, DESCR = %s" for an engine error of an operation.
    void ShowOperationError(const DbError& error);
    // Runs one operation of the data access layer: an engine error is shown and the
    // failure value returned instead.
    template <class T, class F> T Guard(F&& operation, T failure) {
        try {
            return operation();
        } catch (const DbError& error) {
            ShowOperationError(error);
            return failure;
        }
    }

private:
    bool OpenSteps(const std::string& path, bool readOnly);
    void RequireSchemaColumns();
    void ShowStepError(const std::string& caption, const DbError& error);

    Prompter& prompter_;
    Clock clock_;
    VersionCheck versionCheck_;
    ProgressCallback progress_;
    SqliteConnection connection_;
    std::string path_;
    bool open_ = false;
    bool modified_ = false;
    bool refusedAsOutdated_ = false;
};

// The step-level text of an engine error with a caption ("%s: Error DAO %x: %s\nSrc: %s").
std::string StepErrorText(const std::string& caption, const DbError& error);
