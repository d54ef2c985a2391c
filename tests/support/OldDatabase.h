#pragma once

#include "persistence/Schema.h"
#include "persistence/Sqlite.h"
#include "persistence/TableAccess.h"

#include <set>
#include <string>
#include <vector>

// Databases as earlier program versions left them, for the tests of the upgrade chain.

// Creates at `path` a database of version `versNr` ("1.2", "3.8"): every table and column
// of the current schema except those that later versions added, the Standard row and the
// Version row of that version. A text that is no version number gets the current schema.
void CreateDatabaseAtVersion(const std::string& path, const std::string& versNr);
// Replaces the text of the version row.
void SetVersionText(const std::string& path, const std::string& versNr);

// The column names a table of the file has, in file order; empty when there is no table.
std::vector<std::string> FileColumns(SqliteConnection& db, const std::string& table);
std::set<std::string> FileTables(SqliteConnection& db);

// Inserts `record` with only the columns the table of the file has.
template <class R>
void InsertPresent(SqliteConnection& db, const TableSchema<R>& schema, const R& record) {
    const auto present = FileColumns(db, std::string(schema.name));
    std::vector<const Column<R>*> columns;
    for (const auto& column : schema.columns)
        for (const auto& name : present)
            if (column.name == name)
                columns.push_back(&column);
    std::string names, marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + QuoteIdentifier(columns[i]->name);
        marks += i ? ", ?" : "?";
    }
    auto statement = db.Prepare("INSERT INTO " + QuoteIdentifier(schema.name) + " (" + names +
                                ") VALUES (" + marks + ")");
    for (size_t i = 0; i < columns.size(); ++i)
        table_access::Bind(statement, static_cast<int>(i + 1), *columns[i], record);
    statement.Step();
}
