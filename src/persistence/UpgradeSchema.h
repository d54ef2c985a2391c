#pragma once

#include "base/Prompter.h"
#include "persistence/Schema.h"
#include "persistence/Sqlite.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

// A column that an upgrade step adds: name, type, text size and default value. Number
// columns get their default as text ("%d" of the truncated value for integer types, "%g"
// for float types), so that existing rows hold a number rather than no value; text columns
// start empty.
struct FieldDescriptor {
    std::string name;
    ColumnType type;
    int size = 255;
    double defaultValue = 0;
    bool required = false;
};

struct TableField {
    std::string table;
    FieldDescriptor field;
};

// Structural changes of the upgrade on an open connection. Names come from the step table,
// never from the database or from input.
class SchemaEditor {
public:
    SchemaEditor(SqliteConnection& db, Prompter& prompter) : db_(db), prompter_(prompter) {}

    bool HasTable(const std::string& table);
    bool HasColumn(const std::string& table, const std::string& column);

    // Adds every listed column that the table does not have yet. A column that cannot be
    // added is reported with "Konnte folgende Felder nicht erstellen:" and the list of
    // "table:column;"; the others are still added. True when all columns are there.
    bool AddFields(const std::vector<TableField>& fields);
    // Whether this run added the column (an existing column was left as it was).
    bool WasAdded(const std::string& table, const std::string& column) const;

    // Creates a table of the schema unless it exists; a failure shows the step-level text
    // with `caption`.
    bool CreateTable(const TableInfo& table, const std::string& caption);
    // Runs a fixed data-definition or bulk-update statement; a failure shows the step-level
    // text with `caption`.
    bool Execute(const std::string& sql, const std::string& caption);

private:
    SqliteConnection& db_;
    Prompter& prompter_;
    std::set<std::pair<std::string, std::string>> added_;
};

// The column definition of an added field ("REAL NOT NULL DEFAULT 0").
std::string FieldDefinition(const FieldDescriptor& field);
