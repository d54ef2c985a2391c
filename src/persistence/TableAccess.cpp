/*
 * Runs three whole-table queries, each a statement built around quoted table and column names
 * whose first result column is read: the largest key, the lowest unused key at or above a start
 * value, and the row count.
 */
#include "persistence/TableAccess.h"

namespace table_access {

std::optional<int64_t> MaxKey(SqliteConnection& db, std::string_view table,
                              std::string_view keyColumn) {
    auto statement =
        db.Prepare("SELECT MAX(" + QuoteIdentifier(keyColumn) + ") FROM " + QuoteIdentifier(table));
    if (!statement.Step() || statement.ColumnIsNull(0))
        return std::nullopt;
    return statement.ColumnInt(0);
}

int64_t FirstFreeKey(SqliteConnection& db, std::string_view table, std::string_view keyColumn,
                     int64_t first) {
    // Rows in ascending key order; the counter moves on whenever it meets its own value.
    auto statement = db.Prepare("SELECT " + QuoteIdentifier(keyColumn) + " FROM " +
                                QuoteIdentifier(table) + " ORDER BY " + QuoteIdentifier(keyColumn));
    int64_t counter = first;
    // Duplicates and keys below the counter never match it, so they are passed over: keys 3, 4, 4,
    // 6 counted from first 3 give 5.
    while (statement.Step())
        if (statement.ColumnInt(0) == counter)
            ++counter;
    return counter;
}

int64_t CountRows(SqliteConnection& db, std::string_view table) {
    auto statement = db.Prepare("SELECT COUNT(*) FROM " + QuoteIdentifier(table));
    statement.Step();
    return statement.ColumnInt(0);
}

} // namespace table_access
