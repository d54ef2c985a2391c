#include "persistence/CDb.h"

#include "base/Printf.h"
#include "persistence/DefaultsAccess.h"
#include "persistence/Tables.h"
#include "persistence/VersionCheck.h"

CDb::CDb(Prompter& prompter, Clock clock)
    : prompter_(prompter), clock_(std::move(clock)), versionCheck_(CheckVersion) {}

CDb::~CDb() {
    Close();
}

std::string StepErrorText(const std::string& caption, const DbError& error) {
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
    Close();
    path_ = path;
    const auto mode =
        readOnly ? SqliteConnection::Mode::ReadOnly : SqliteConnection::Mode::ReadWrite;
    try {
        connection_.Open(path, mode);

        const VersionCheckResult check = versionCheck_(*this);
        if (!check.ok) {
            if (check.errorFlag)
                prompter_.Show("Fehler bei Update!", MessageIcon::Error);
            Close();
            return false;
        }

        // Reconnect so that tables and columns added by an upgrade are seen fresh.
        connection_.Close();
        connection_.Open(path, mode);

        // Every table of the schema must be readable with all its columns.
        for (const auto& table : AllTables()) {
            std::string sql = "SELECT ";
            for (size_t i = 0; i < table.columns.size(); ++i)
                sql += (i ? ", " : "") + QuoteIdentifier(table.columns[i].name);
            sql += " FROM " + QuoteIdentifier(table.name) + " LIMIT 0";
            connection_.Prepare(sql);
        }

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
        if (currentLot != -1) {
            points.Build(*this, currentLot, currentSheet);
            objects.Load(*this, currentLot);
        }
    } catch (const DbError& error) {
        ShowStepError("Fehler: in Tabelle oder Index", error);
        Close();
        return false;
    }
    open_ = true;
    return true;
}

void CDb::Close() {
    objects.Clear();
    points.Clear();
    open_ = false;
    connection_.Close();
}
