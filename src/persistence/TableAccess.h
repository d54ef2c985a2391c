#pragma once

#include "persistence/Schema.h"
#include "persistence/Sqlite.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads and writes records of one table through its schema. Every value is bound as a
// parameter; identifiers in the statements come from the schema, never from input.
namespace table_access {

template <class R>
void Bind(SqliteStatement& statement, int index, const Column<R>& column, const R& record) {
    // The accessors take a mutable record; binding only reads through them.
    R& mutableRecord = const_cast<R&>(record);
    std::visit(
        [&](auto access) {
            const auto& value = access(mutableRecord);
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>)
                statement.BindText(index, value);
            else if constexpr (std::is_floating_point_v<V>)
                statement.BindDouble(index, static_cast<double>(value));
            else
                statement.BindInt(index, static_cast<int64_t>(value));
        },
        column.access);
}

template <class R>
void Read(const SqliteStatement& statement, int index, const Column<R>& column, R& record) {
    std::visit(
        [&](auto access) {
            auto& value = access(record);
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>)
                value = statement.ColumnText(index);
            else if constexpr (std::is_floating_point_v<V>)
                value = static_cast<V>(statement.ColumnDouble(index));
            else
                value = static_cast<V>(statement.ColumnInt(index));
        },
        column.access);
}

// Exact comparison of one column of two records (floats bit for bit as the engine holds them).
template <class R> bool Equal(const Column<R>& column, const R& a, const R& b) {
    R& ma = const_cast<R&>(a);
    R& mb = const_cast<R&>(b);
    return std::visit([&](auto access) { return access(ma) == access(mb); }, column.access);
}

template <class R>
std::vector<const Column<R>*> Pick(const TableSchema<R>& schema,
                                   std::initializer_list<std::string_view> names) {
    std::vector<const Column<R>*> picked;
    if (names.size() == 0) {
        for (const auto& column : schema.columns)
            picked.push_back(&column);
        return picked;
    }
    for (auto name : names)
        picked.push_back(&schema.ColumnNamed(name));
    return picked;
}

template <class R> std::vector<const Column<R>*> KeyColumns(const TableSchema<R>& schema) {
    std::vector<const Column<R>*> keys;
    for (auto name : schema.primaryKey)
        keys.push_back(&schema.ColumnNamed(name));
    return keys;
}

template <class R> std::string SelectList(const TableSchema<R>& schema) {
    std::string list;
    for (size_t i = 0; i < schema.columns.size(); ++i)
        list += (i ? ", " : "") + QuoteIdentifier(schema.columns[i].name);
    return list;
}

template <class R> std::string WhereClause(const std::vector<const Column<R>*>& columns) {
    if (columns.empty())
        return {};
    std::string clause = " WHERE ";
    for (size_t i = 0; i < columns.size(); ++i)
        clause += (i ? " AND " : "") + QuoteIdentifier(columns[i]->name) + " = ?";
    return clause;
}

// Sort order of a selection: a column of the table, ascending or descending.
struct Order {
    std::string_view column;
    bool descending = false;
};

template <class R>
std::string OrderClause(const TableSchema<R>& schema, std::initializer_list<Order> order) {
    std::string clause;
    for (const auto& item : order) {
        schema.ColumnNamed(item.column); // only columns of the table
        clause += (clause.empty() ? " ORDER BY " : ", ") + QuoteIdentifier(item.column) +
                  (item.descending ? " DESC" : "");
    }
    return clause;
}

// Rows whose `where` columns equal those of `probe`, in the given order (rowid order when
// none is given, which is the order the rows were added in).
template <class R>
std::vector<R> Select(SqliteConnection& db, const TableSchema<R>& schema,
                      std::initializer_list<std::string_view> where, const R& probe,
                      std::initializer_list<Order> order = {}) {
    std::vector<const Column<R>*> whereColumns;
    for (auto name : where)
        whereColumns.push_back(&schema.ColumnNamed(name));
    std::string sql = "SELECT " + SelectList(schema) + " FROM " + QuoteIdentifier(schema.name) +
                      WhereClause(whereColumns) + OrderClause(schema, order);
    if (order.size() == 0)
        sql += " ORDER BY rowid";
    auto statement = db.Prepare(sql);
    for (size_t i = 0; i < whereColumns.size(); ++i)
        Bind(statement, static_cast<int>(i + 1), *whereColumns[i], probe);
    std::vector<R> rows;
    while (statement.Step()) {
        R record{};
        for (size_t i = 0; i < schema.columns.size(); ++i)
            Read(statement, static_cast<int>(i), schema.columns[i], record);
        rows.push_back(std::move(record));
    }
    return rows;
}

template <class R>
std::vector<R> SelectAll(SqliteConnection& db, const TableSchema<R>& schema,
                         std::initializer_list<Order> order = {}) {
    return Select(db, schema, {}, R{}, order);
}

// The row with the primary key of `probe`; the fields of `probe` outside the table's
// columns are kept.
template <class R>
bool FindByKey(SqliteConnection& db, const TableSchema<R>& schema, const R& probe, R& out) {
    const auto keys = KeyColumns(schema);
    std::string sql = "SELECT " + SelectList(schema) + " FROM " + QuoteIdentifier(schema.name) +
                      WhereClause(keys);
    auto statement = db.Prepare(sql);
    for (size_t i = 0; i < keys.size(); ++i)
        Bind(statement, static_cast<int>(i + 1), *keys[i], probe);
    if (!statement.Step())
        return false;
    for (size_t i = 0; i < schema.columns.size(); ++i)
        Read(statement, static_cast<int>(i), schema.columns[i], out);
    return true;
}

template <class R>
void Insert(SqliteConnection& db, const TableSchema<R>& schema, const R& record) {
    std::string sql =
        "INSERT INTO " + QuoteIdentifier(schema.name) + " (" + SelectList(schema) + ") VALUES (";
    for (size_t i = 0; i < schema.columns.size(); ++i)
        sql += i ? ", ?" : "?";
    sql += ")";
    auto statement = db.Prepare(sql);
    for (size_t i = 0; i < schema.columns.size(); ++i)
        Bind(statement, static_cast<int>(i + 1), schema.columns[i], record);
    statement.Step();
}

// Writes the named columns (all when none are named) of the row with the key of `record`.
// Returns whether a row was changed.
template <class R>
bool Update(SqliteConnection& db, const TableSchema<R>& schema, const R& record,
            std::initializer_list<std::string_view> columns = {}) {
    const auto keys = KeyColumns(schema);
    const auto written = Pick(schema, columns);
    std::string sql = "UPDATE " + QuoteIdentifier(schema.name) + " SET ";
    for (size_t i = 0; i < written.size(); ++i)
        sql += (i ? ", " : "") + QuoteIdentifier(written[i]->name) + " = ?";
    sql += WhereClause(keys);
    auto statement = db.Prepare(sql);
    int index = 1;
    for (const auto* column : written)
        Bind(statement, index++, *column, record);
    for (const auto* key : keys)
        Bind(statement, index++, *key, record);
    statement.Step();
    return db.Changes() > 0;
}

// Like Update, but for a row found by the key of `original` (the key columns may change).
template <class R>
bool UpdateRowOf(SqliteConnection& db, const TableSchema<R>& schema, const R& original,
                 const R& record) {
    const auto keys = KeyColumns(schema);
    std::string sql = "UPDATE " + QuoteIdentifier(schema.name) + " SET ";
    for (size_t i = 0; i < schema.columns.size(); ++i)
        sql += (i ? ", " : "") + QuoteIdentifier(schema.columns[i].name) + " = ?";
    sql += WhereClause(keys);
    auto statement = db.Prepare(sql);
    int index = 1;
    for (const auto& column : schema.columns)
        Bind(statement, index++, column, record);
    for (const auto* key : keys)
        Bind(statement, index++, *key, original);
    statement.Step();
    return db.Changes() > 0;
}

// Deletes the rows whose `where` columns equal those of `probe` (the primary key when none
// are named). Returns the number of rows deleted.
template <class R>
int Delete(SqliteConnection& db, const TableSchema<R>& schema, const R& probe,
           std::initializer_list<std::string_view> where = {}) {
    std::vector<const Column<R>*> whereColumns;
    if (where.size() == 0)
        whereColumns = KeyColumns(schema);
    else
        for (auto name : where)
            whereColumns.push_back(&schema.ColumnNamed(name));
    auto statement =
        db.Prepare("DELETE FROM " + QuoteIdentifier(schema.name) + WhereClause(whereColumns));
    for (size_t i = 0; i < whereColumns.size(); ++i)
        Bind(statement, static_cast<int>(i + 1), *whereColumns[i], probe);
    statement.Step();
    return db.Changes();
}

// Insert, update and delete of whole rows by their key, each statement prepared once, for
// writing many rows of one table.
template <class R> class PreparedRowWrites {
public:
    PreparedRowWrites(SqliteConnection& db, const TableSchema<R>& schema)
        : schema_(schema), keys_(KeyColumns(schema)), insert_(db.Prepare(InsertSql())),
          update_(db.Prepare(UpdateSql())),
          delete_(db.Prepare("DELETE FROM " + QuoteIdentifier(schema.name) + WhereClause(keys_))) {}

    void Insert(const R& record) {
        insert_.Reset();
        for (size_t i = 0; i < schema_.columns.size(); ++i)
            Bind(insert_, static_cast<int>(i + 1), schema_.columns[i], record);
        insert_.Step();
    }
    void Update(const R& record) {
        update_.Reset();
        int index = 1;
        for (const auto& column : schema_.columns)
            Bind(update_, index++, column, record);
        for (const auto* key : keys_)
            Bind(update_, index++, *key, record);
        update_.Step();
    }
    void Delete(const R& probe) {
        delete_.Reset();
        for (size_t i = 0; i < keys_.size(); ++i)
            Bind(delete_, static_cast<int>(i + 1), *keys_[i], probe);
        delete_.Step();
    }

private:
    std::string InsertSql() const {
        std::string sql = "INSERT INTO " + QuoteIdentifier(schema_.name) + " (" +
                          SelectList(schema_) + ") VALUES (";
        for (size_t i = 0; i < schema_.columns.size(); ++i)
            sql += i ? ", ?" : "?";
        return sql + ")";
    }
    std::string UpdateSql() const {
        std::string sql = "UPDATE " + QuoteIdentifier(schema_.name) + " SET ";
        for (size_t i = 0; i < schema_.columns.size(); ++i)
            sql += (i ? ", " : "") + QuoteIdentifier(schema_.columns[i].name) + " = ?";
        return sql + WhereClause(keys_);
    }

    const TableSchema<R>& schema_;
    std::vector<const Column<R>*> keys_;
    SqliteStatement insert_;
    SqliteStatement update_;
    SqliteStatement delete_;
};

// True when every named column (all when none are named) is equal in both records.
template <class R>
bool ColumnsEqual(const TableSchema<R>& schema, const R& a, const R& b,
                  std::initializer_list<std::string_view> columns = {}) {
    for (const auto* column : Pick(schema, columns))
        if (!Equal(*column, a, b))
            return false;
    return true;
}

// Highest value of an integer key column, or nullopt for an empty table.
std::optional<int64_t> MaxKey(SqliteConnection& db, std::string_view table,
                              std::string_view keyColumn);
// Smallest key not in use, counting from 0 (keys 0, 1, 2, 5 give 3).
int64_t FirstFreeKey(SqliteConnection& db, std::string_view table, std::string_view keyColumn,
                     int64_t first = 0);
int64_t CountRows(SqliteConnection& db, std::string_view table);

} // namespace table_access
