/*
 * Turns table descriptions into SQL statements. SqlTypeOf maps each column type to a declared
 * type, and QuoteIdentifier turns names into quoted identifiers. CreateTableStatements joins these
 * into one CREATE TABLE followed by one CREATE INDEX per index of the table.
 */
#include "persistence/Schema.h"

#include <stdexcept>

void ThrowUnknownColumn(std::string_view table, std::string_view column) {
    throw std::logic_error("unknown column " + std::string(column) + " of table " +
                           std::string(table));
}

const char* SqlTypeOf(ColumnType type) {
    switch (type) {
    // All four integer-like types share INTEGER, and the two floating types share REAL.
    case ColumnType::Long:
    case ColumnType::Short:
    case ColumnType::Byte:
    case ColumnType::Bool:
        return "INTEGER";
    case ColumnType::Single:
    case ColumnType::Double:
        return "REAL";
    case ColumnType::Text:
    case ColumnType::DateTime:
        return "TEXT";
    }
    // Reached only for a value outside the enumerators.
    return "TEXT";
}

std::string QuoteIdentifier(std::string_view name) {
    // Embedded double quotes are doubled, so a"b becomes "a""b".
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::vector<std::string> CreateTableStatements(const TableInfo& table) {
    std::string sql = "CREATE TABLE " + QuoteIdentifier(table.name) + " (";
    bool first = true;
    for (const auto& column : table.columns) {
        if (!first)
            sql += ", ";
        first = false;
        sql += QuoteIdentifier(column.name) + " " + SqlTypeOf(column.type);
        // NOT NULL is added only together with a default; columns without a default accept NULL.
        if (!column.defaultSql.empty())
            sql += " NOT NULL DEFAULT " + column.defaultSql;
    }
    if (!table.primaryKey.empty()) {
        // The key constraint has the same name, PrimaryKey, in every table.
        sql += ", CONSTRAINT PrimaryKey PRIMARY KEY (";
        for (size_t i = 0; i < table.primaryKey.size(); ++i)
            sql += (i ? ", " : "") + QuoteIdentifier(table.primaryKey[i]);
        sql += ")";
    }
    sql += ")";
    // The CREATE TABLE comes first, so each index statement finds its table.
    std::vector<std::string> statements{sql};
    for (const auto& index : table.indexes) {
        std::string indexSql = "CREATE INDEX " + QuoteIdentifier(index.name) + " ON " +
                               QuoteIdentifier(table.name) + " (";
        for (size_t i = 0; i < index.columns.size(); ++i)
            indexSql += (i ? ", " : "") + QuoteIdentifier(index.columns[i]);
        indexSql += ")";
        statements.push_back(indexSql);
    }
    return statements;
}
