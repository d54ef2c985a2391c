#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// Column types of the tables, as the records hold them:
// Long int32_t, Short int16_t, Byte uint8_t, Single float, Double double,
// Bool int32_t (0 or 1), Text std::string, DateTime std::string (ISO 8601).
enum class ColumnType { Long, Short, Byte, Single, Double, Bool, Text, DateTime };

template <ColumnType T> struct StorageOf;
template <> struct StorageOf<ColumnType::Long> { using type = int32_t; };
template <> struct StorageOf<ColumnType::Short> { using type = int16_t; };
template <> struct StorageOf<ColumnType::Byte> { using type = uint8_t; };
template <> struct StorageOf<ColumnType::Single> { using type = float; };
template <> struct StorageOf<ColumnType::Double> { using type = double; };
template <> struct StorageOf<ColumnType::Bool> { using type = int32_t; };
template <> struct StorageOf<ColumnType::Text> { using type = std::string; };
template <> struct StorageOf<ColumnType::DateTime> { using type = std::string; };

// A column as the database sees it, without the record it binds to.
struct ColumnInfo {
    std::string name;
    ColumnType type;
    int size;               // text length (255 unless the table says otherwise)
    std::string defaultSql; // empty: no default
};

struct IndexInfo {
    std::string name;
    std::vector<std::string> columns;
};

struct TableInfo {
    std::string name;
    std::vector<ColumnInfo> columns;
    std::vector<std::string> primaryKey; // empty: the table has no key (Standard, Version)
    std::vector<IndexInfo> indexes;
};

// A column bound to a field of record R.
template <class R> struct Column {
    using Access = std::variant<int32_t& (*)(R&), int16_t& (*)(R&), uint8_t& (*)(R&),
                                float& (*)(R&), double& (*)(R&), std::string& (*)(R&)>;
    std::string_view name;
    ColumnType type;
    Access access;
    int size = 255;
    const char* defaultSql = nullptr;
};

template <class R, ColumnType T, class F>
Column<R> MakeColumn(std::string_view name, F field, int size = 255,
                     const char* defaultSql = nullptr) {
    using Field = typename StorageOf<T>::type;
    static_assert(std::is_same_v<decltype(field(std::declval<R&>())), Field&>,
                  "record field type does not match the column type");
    return Column<R>{name, T, static_cast<Field& (*)(R&)>(field), size, defaultSql};
}

// Binds column NAME of type TYPE to the record field of the same name; `Rec` must name the
// record type in the scope where the macro is used.
#define STRATANA_COLUMN(TYPE, FIELD, ...)                                                          \
    MakeColumn<Rec, ColumnType::TYPE>(                                                             \
        #FIELD, [](Rec & r) -> auto& { return r.FIELD; } __VA_OPT__(, ) __VA_ARGS__)

template <class R> struct TableSchema {
    std::string_view name;
    std::vector<Column<R>> columns;
    std::vector<std::string_view> primaryKey;
    std::vector<IndexInfo> indexes;

    const Column<R>& ColumnNamed(std::string_view columnName) const;
    TableInfo Info() const;
};

[[noreturn]] void ThrowUnknownColumn(std::string_view table, std::string_view column);

template <class R> const Column<R>& TableSchema<R>::ColumnNamed(std::string_view columnName) const {
    for (const auto& column : columns)
        if (column.name == columnName)
            return column;
    ThrowUnknownColumn(name, columnName);
}

template <class R> TableInfo TableSchema<R>::Info() const {
    TableInfo info;
    info.name = std::string(name);
    for (const auto& column : columns)
        info.columns.push_back(ColumnInfo{std::string(column.name), column.type, column.size,
                                          column.defaultSql ? column.defaultSql : ""});
    for (auto key : primaryKey)
        info.primaryKey.emplace_back(key);
    info.indexes = indexes;
    return info;
}

// The SQL declared type of a column type.
const char* SqlTypeOf(ColumnType type);
// CREATE TABLE and CREATE INDEX statements of a table; names come from the schema only.
std::vector<std::string> CreateTableStatements(const TableInfo& table);
std::string QuoteIdentifier(std::string_view name);

// As STRATANA_COLUMN, for a field whose name differs from the column's (array entries).
#define STRATANA_NAMED_COLUMN(TYPE, NAME, FIELD, ...)                                              \
    MakeColumn<Rec, ColumnType::TYPE>(                                                             \
        NAME, [](Rec & r) -> auto& { return r.FIELD; } __VA_OPT__(, ) __VA_ARGS__)
