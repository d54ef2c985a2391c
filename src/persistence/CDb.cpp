/*
 * Opens, checks and closes the working database, and reports engine errors. OpenSteps runs a fixed
 * sequence of steps. It closes any previous connection, opens the file and runs the version check.
 * It then reconnects, verifies every schema table and column, loads the defaults and rebuilds the
 * current lot's lists. Any DbError thrown along the way is shown as a step error and leaves the
 * store closed. Connection() throws whenever the connection is closed, so operations fail instead
 * of running on a closed file.
 */
#include "persistence/CDb.h"
#include "persistence/PointListLoading.h"

#include "base/Printf.h"
#include "persistence/DefaultsAccess.h"
#include "persistence/DialogUpdate.h"
#include "persistence/Tables.h"
#include "persistence/VersionCheck.h"

#include <set>

CDb::CDb(Prompter& prompter, Clock clock)
    : prompter_(prompter), clock_(std::move(clock)), versionCheck_(RunUpdateDialog) {}

CDb::~CDb() {
    Close();
}

std::string StepErrorText(const std::string& caption, const DbError& error) {
    // Without a description or source, only the caption and the hex number are shown, so error
    // 3021 gives "caption: Error DAO bcd".
    if (error.description.empty() && error.source.empty())
        return Printf("%s: Error DAO %x", caption.c_str(), static_cast<unsigned>(error.number));
    return Printf("%s: Error DAO %x: %s\nSrc: %s", caption.c_str(),
                  static_cast<unsigned>(error.number), error.description.c_str(),
                  error.source.c_str());
}

void CDb::ShowOperationError(const DbError& error) {
    prompter_.Show(Printf("DAO error %d, SOURCE = %s, DESCR = %s", error.number,
                          error.source.c_str(), error.description.c_str()),
                   MessageIcon::None);
}

void CDb::ShowStepError(const std::string& caption, const DbError& error) {
    prompter_.Show(StepErrorText(caption, error) +
                       "\nBitte diese Meldung dem Hersteller mitteilen!",
                   MessageIcon::None);
}

SqliteConnection& CDb::Connection() {
    // This checks the connection itself, not open_, so operations can already run during the steps
    // of an open.
    if (!connection_.IsOpen())
        throw DbError(-1, "CDb", "Die Datenbank ist nicht geöffnet.");
    return connection_;
}

bool CDb::Open(const std::string& path) {
    return OpenSteps(path, false);
}

bool CDb::OpenReadOnly(const std::string& path) {
    return OpenSteps(path, true);
}

bool CDb::OpenSteps(const std::string& path, bool readOnly) {
    // Closing first clears both lists and open_, so a failed open never leaves the previous file
    // looking open.
    Close();
    path_ = path;
    // The flag is reset on every open, so it only ever describes the latest attempt.
    refusedAsOutdated_ = false;
    const auto mode =
        readOnly ? SqliteConnection::Mode::ReadOnly : SqliteConnection::Mode::ReadWrite;
    try {
        connection_.Open(path, mode);

        const VersionCheckResult check =
            readOnly ? CheckVersionReadOnly(*this) : versionCheck_(*this);
        refusedAsOutdated_ = check.outdated;
        if (!check.ok) {
            if (check.errorFlag)
                prompter_.Show("Fehler bei Update!", MessageIcon::Error);
            Close();
            return false;
        }

        // Reconnect so that tables and columns added by an upgrade are seen fresh.
        connection_.Close();
        connection_.Open(path, mode);

        RequireSchemaColumns();

        // A failure to load the defaults aborts only a writable open. The read-only path ignores
        // any result from LoadDefaultsRow.
        if (!readOnly) {
            if (!LoadDefaults(*this)) {
                Close();
                return false;
            }
        } else {
            LoadDefaultsRow(*this);
        }

        objects.Clear();
        points.Clear();
        // Close does not reset currentLot or currentSheet. A reopen therefore rebuilds the lists
        // of the lot that was selected before.
        if (currentLot != -1) {
            BuildPointList(*this, currentLot, points, currentSheet);
            LoadLotObjects(*this, currentLot, objects);
        }
    } catch (const DbError& error) {
        ShowStepError("Fehler: in Tabelle oder Index", error);
        Close();
        return false;
    }
    // open_ becomes true only after every step has succeeded.
    open_ = true;
    return true;
}

// Every table of the schema must be there with all its columns. The file's own description
// is asked, because SQLite reads a quoted name that is no column as a text literal, so a
// trial SELECT would pass on a table that lacks the column.
void CDb::RequireSchemaColumns() {
    // One prepared statement is reset and rebound for each table rather than prepared again.
    auto statement = connection_.Prepare("SELECT name FROM pragma_table_info(?)");
    for (const auto& table : AllTables()) {
        statement.Reset();
        statement.BindText(1, table.name);
        std::set<std::string> present;
        while (statement.Step())
            present.insert(statement.ColumnText(0));
        if (present.empty())
            throw DbError(1, "CDb", "Tabelle " + table.name + " fehlt");
        for (const auto& column : table.columns)
            if (!present.count(column.name))
                throw DbError(1, "CDb", "Spalte " + table.name + "." + column.name + " fehlt");
    }
}

// Clearing the lists and open_ happens before the connection closes. After this, Connection()
// throws until the next successful open.
void CDb::Close() {
    objects.Clear();
    points.Clear();
    open_ = false;
    connection_.Close();
}
