/*
 * Wraps the SQLite C API in three owning types: a connection that opens and holds the file,
 * prepared statements bound and stepped by index, and savepoint transactions. Every engine failure
 * becomes a DbError with the result code, a source tag and the engine's message. A statement keeps
 * the raw handle of its connection, so it must not outlive that connection.
 */
#include "persistence/Sqlite.h"

#include <sqlite3.h>

DbError::DbError(int number_, std::string source_, std::string description_)
    : std::runtime_error(description_), number(number_), source(std::move(source_)),
      description(std::move(description_)) {}

void ThrowSqliteError(sqlite3* db, int code, const std::string& source) {
    // Without a handle, sqlite3_errstr gives only the generic text for the code, not the detailed
    // last message of a connection.
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw DbError(code, source, message ? message : "");
}

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db), stmt_(nullptr) {
    // Only the first statement in `sql` is prepared, and any text after it is ignored.
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db, rc, "SQLite prepare");
}

SqliteStatement::~SqliteStatement() {
    // Finalizing a null handle does nothing, so a moved-from statement is destroyed harmlessly.
    sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_) {
    // Clearing the source's handle keeps it from being finalized twice.
    other.stmt_ = nullptr;
}

void SqliteStatement::BindInt(int index, int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db_, rc, "SQLite bind");
}

void SqliteStatement::BindDouble(int index, double value) {
    const int rc = sqlite3_bind_double(stmt_, index, value);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db_, rc, "SQLite bind");
}

void SqliteStatement::BindText(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes the engine copy the bytes, so `value` may go away right after the
    // bind.
    const int rc = sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                     SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db_, rc, "SQLite bind");
}

void SqliteStatement::BindNull(int index) {
    const int rc = sqlite3_bind_null(stmt_, index);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db_, rc, "SQLite bind");
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other code, such as busy or a constraint failure, is thrown.
    ThrowSqliteError(db_, rc, "SQLite step");
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    // All parameters return to NULL here, so a reused statement must have each of them bound
    // again.
    sqlite3_clear_bindings(stmt_);
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // A NULL column reads as empty text; ColumnIsNull tells the two apart.
    if (!text)
        return {};
    // The byte count keeps embedded NUL characters and is read after the text, in the order the
    // API requires.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool SqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int SqliteStatement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

int SqliteStatement::ColumnStorageClass(int column) const {
    return sqlite3_column_type(stmt_, column);
}

SqliteConnection::~SqliteConnection() {
    Close();
}

void SqliteConnection::Open(const std::string& path, Mode mode) {
    Close();
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    else if (mode == Mode::Create)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // The engine can return a handle even when opening fails, so it is closed before throwing.
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(rc, "SQLite open", message + ": " + path);
    }
    // Extended codes make DbError::number finer, for example SQLITE_CONSTRAINT_UNIQUE instead of
    // SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(db_, 1);
    // A double-quoted name that is no column must be an error, not a text literal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    try {
        Execute("PRAGMA foreign_keys = OFF");
        if (mode == Mode::ReadOnly) {
            // Reading the schema checks that the file is a database at all.
            Execute("SELECT count(*) FROM sqlite_master");
        } else {
            // Hold the file for the whole run: the lock taken by BEGIN EXCLUSIVE is kept
            // after COMMIT in exclusive locking mode.
            Execute("PRAGMA locking_mode = EXCLUSIVE");
            // This fails when another connection holds the file, and then Open throws.
            Execute("BEGIN EXCLUSIVE");
            Execute("COMMIT");
        }
    } catch (...) {
        // A failed Open never leaves a half-configured handle behind; IsOpen is false afterwards.
        Close();
        throw;
    }
}

void SqliteConnection::Close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SqliteConnection::Execute(const std::string& sql) {
    if (!db_)
        throw DbError(-1, "", "");
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The engine's message is copied before sqlite3_free releases it.
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw DbError(rc, "SQLite exec", message);
    }
}

SqliteStatement SqliteConnection::Prepare(const std::string& sql) {
    if (!db_)
        throw DbError(-1, "", "");
    return SqliteStatement(db_, sql);
}

int64_t SqliteConnection::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteConnection::Changes() const {
    return sqlite3_changes(db_);
}

// Every level uses the same name; ROLLBACK TO and RELEASE act on the most recent savepoint of that
// name, so each object handles only its own level.
SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
    // Savepoints nest, so an operation that guards itself can run inside a caller's
    // transaction (the archive import replaces a project inside its own).
    connection_.Execute("SAVEPOINT stratana");
}

SqliteTransaction::~SqliteTransaction() {
    if (open_) {
        try {
            // ROLLBACK TO undoes the changes but keeps the savepoint, so RELEASE is needed to
            // remove it.
            connection_.Execute("ROLLBACK TO stratana");
            connection_.Execute("RELEASE stratana");
        } catch (const DbError&) {
            // The transaction is gone already (the engine rolled it back itself).
        }
    }
}

void SqliteTransaction::Commit() {
    // Releasing the outermost savepoint commits to the file, while an inner one only merges into
    // its enclosing level, which can still be rolled back.
    connection_.Execute("RELEASE stratana");
    open_ = false;
}
