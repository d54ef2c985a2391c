#include "persistence/UpgradeSchema.h"

#include "base/Printf.h"
#include "persistence/CDb.h"

#include <cmath>

std::string FieldDefinition(const FieldDescriptor& field) {
    std::string definition = SqlTypeOf(field.type);
    if (field.required)
        definition += " NOT NULL";
    switch (field.type) {
    case ColumnType::Text:
    case ColumnType::DateTime:
        definition += " DEFAULT ''";
        break;
    case ColumnType::Single:
    case ColumnType::Double:
        definition += " DEFAULT " + Printf("%g", field.defaultValue);
        break;
    default:
        // Every other type prints the truncated default as an integer: 2.9 gives DEFAULT 2, and
        // -2.9 gives DEFAULT -2.
        definition += " DEFAULT " + Printf("%d", static_cast<int>(std::trunc(field.defaultValue)));
        break;
    }
    return definition;
}

bool SchemaEditor::HasTable(const std::string& table) {
    auto statement = db_.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    statement.BindText(1, table);
    return statement.Step();
}

bool SchemaEditor::HasColumn(const std::string& table, const std::string& column) {
    auto statement = db_.Prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    statement.BindText(1, table);
    statement.BindText(2, column);
    return statement.Step();
}

bool SchemaEditor::AddFields(const std::vector<TableField>& fields) {
    std::string failed;
    for (const auto& [table, field] : fields) {
        try {
            // An existing column is skipped and not put in added_, so WasAdded stays false for it.
            if (HasColumn(table, field.name))
                continue;
            db_.Execute("ALTER TABLE " + QuoteIdentifier(table) + " ADD COLUMN " +
                        QuoteIdentifier(field.name) + " " + FieldDefinition(field));
            added_.emplace(table, field.name);
        } catch (const DbError&) {
            failed += table + ":" + field.name + ";";
        }
    }
    if (failed.empty())
        return true;
    prompter_.Show("Konnte folgende Felder nicht erstellen:" + failed, MessageIcon::None);
    return false;
}

bool SchemaEditor::WasAdded(const std::string& table, const std::string& column) const {
    return added_.count({table, column}) > 0;
}

bool SchemaEditor::CreateTable(const TableInfo& table, const std::string& caption) {
    try {
        if (HasTable(table.name))
            return true;
        for (const auto& statement : CreateTableStatements(table))
            db_.Execute(statement);
        return true;
    } catch (const DbError& error) {
        prompter_.Show(StepErrorText(caption, error), MessageIcon::None);
        return false;
    }
}

bool SchemaEditor::Execute(const std::string& sql, const std::string& caption) {
    try {
        db_.Execute(sql);
        return true;
    } catch (const DbError& error) {
        prompter_.Show(StepErrorText(caption, error), MessageIcon::None);
        return false;
    }
}
