#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// An error of the database engine: number, source and description, as the messages of the
// data access layer show them. Number -1 and empty texts when the engine gives no detail.
class DbError : public std::runtime_error {
public:
    DbError(int number, std::string source, std::string description);
    int number;
    std::string source;
    std::string description;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept;

    // Parameters are numbered from 1.
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, const std::string& value);
    void BindNull(int index);

    // Advances; true while a row is available.
    bool Step();
    void Reset();

    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    bool ColumnIsNull(int column) const;
    int ColumnCount() const;
    int ColumnStorageClass(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

class SqliteConnection {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // ReadWrite opens an existing file only and takes an exclusive lock at once, so that a
    // second program on the same file is refused. Throws DbError on failure.
    void Open(const std::string& path, Mode mode);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    void Execute(const std::string& sql);
    SqliteStatement Prepare(const std::string& sql);
    int64_t LastInsertRowId() const;
    int Changes() const;
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A transaction (a savepoint, so that it nests): rolled back on destruction unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void Commit();

private:
    SqliteConnection& connection_;
    bool open_ = true;
};

// Raises the current error of `db` as a DbError.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int code, const std::string& source);
