#pragma once

#include "exchange/ArchiveFormat.h"
#include "exchange/FieldEscapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// One field of an archive record: its index, its form, and the member of the in-memory
// record it carries. The same table writes a record and reads it back, so export and import
// cannot drift apart.

enum class FieldFormat {
    Text,      // escaped text
    Int,       // decimal integer
    Flag,      // "0" or "1"
    Date,      // a 32-bit timestamp as a decimal integer
    R1,        // one decimal
    R2,        // two decimals
    R3,        // three decimals
    ShortReal, // six decimals without trailing zeros
    Thickness, // one decimal when greater than 0, otherwise empty
    Zero,      // always written "0", ignored when read
};

// When a field read from a file leaves the record's value alone.
enum class Kept {
    Never,
    WhenEmpty,    // an empty field keeps the value of a new record
    WhenNegative, // an empty field or a negative value keeps the value of a new record
};

template <class R> struct ArchiveField {
    using Access = std::variant<int32_t& (*)(R&), int16_t& (*)(R&), uint8_t& (*)(R&),
                                float& (*)(R&), std::string& (*)(R&)>;
    size_t index;
    FieldFormat format;
    Access access;
    Kept kept = Kept::Never;
    // A thickness is written only when this holds (the lot has the layer); null: always.
    bool (*written)(const R&) = nullptr;
};

template <class R> using ArchiveFieldTable = std::vector<ArchiveField<R>>;

template <class R, FieldFormat F, class Member>
ArchiveField<R> MakeArchiveField(size_t index, Member member, Kept kept = Kept::Never,
                                 bool (*written)(const R&) = nullptr) {
    using Ref = decltype(member(std::declval<R&>()));
    using V = std::remove_reference_t<Ref>;
    if constexpr (F == FieldFormat::Text)
        static_assert(std::is_same_v<V, std::string>, "a text field needs a string member");
    else if constexpr (F == FieldFormat::Int || F == FieldFormat::Flag || F == FieldFormat::Date ||
                       F == FieldFormat::Zero)
        static_assert(std::is_integral_v<V>, "an integer field needs an integer member");
    else
        static_assert(std::is_same_v<V, float>, "a number field needs a float member");
    return ArchiveField<R>{index, F, static_cast<V& (*)(R&)>(member), kept, written};
}

// ARCHIVE_FIELD(index, Format, member expression of `r` [, kept [, written]]); `Rec` names
// the record type where the macro is used.
#define ARCHIVE_FIELD(INDEX, FORMAT, MEMBER, ...)                                                  \
    MakeArchiveField<Rec, FieldFormat::FORMAT>(                                                    \
        INDEX, [](Rec & r) -> auto& { return r.MEMBER; } __VA_OPT__(, ) __VA_ARGS__)

namespace archive_fields {

template <class V> V Saturate(int64_t value) {
    return static_cast<V>(
        std::clamp<int64_t>(value, std::numeric_limits<V>::min(), std::numeric_limits<V>::max()));
}

// ParseNumber is always finite; a value beyond the float range saturates.
inline float ToSingle(double value) {
    constexpr double max = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -max, max));
}

template <class R> std::string FormatField(const ArchiveField<R>& field, const R& record) {
    R& mutableRecord = const_cast<R&>(record); // the accessors only read here
    return std::visit(
        [&](auto access) -> std::string {
            const auto& value = access(mutableRecord);
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return EscapeField(value);
            } else if constexpr (std::is_integral_v<V>) {
                if (field.format == FieldFormat::Zero)
                    return "0";
                if (field.format == FieldFormat::Flag)
                    return value != 0 ? "1" : "0";
                return std::to_string(static_cast<int64_t>(value));
            } else {
                switch (field.format) {
                case FieldFormat::R1:
                    return FormatFixed(value, 1);
                case FieldFormat::R2:
                    return FormatFixed(value, 2);
                case FieldFormat::ShortReal:
                    return ShortReal(value);
                case FieldFormat::Thickness:
                    if (field.written && !field.written(record))
                        return {};
                    return FormatThickness(value);
                default:
                    return FormatFixed(value, 3);
                }
            }
        },
        field.access);
}

template <class R> void ReadField(const ArchiveField<R>& field, std::string_view text, R& record) {
    if (field.format == FieldFormat::Zero || (field.kept == Kept::WhenEmpty && text.empty()))
        return;
    std::visit(
        [&](auto access) {
            auto& value = access(record);
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>) {
                value = UnescapeField(std::string(text));
            } else if constexpr (std::is_integral_v<V>) {
                const int64_t number = ReadInteger(text);
                if (field.kept == Kept::WhenNegative && (text.empty() || number < 0))
                    return;
                value = field.format == FieldFormat::Flag ? V(number != 0) : Saturate<V>(number);
            } else {
                value = ToSingle(ReadReal(text));
            }
        },
        field.access);
}

} // namespace archive_fields

// The record as one line (without line end).
template <class R>
std::string FormatRecord(const ArchiveFieldTable<R>& table, ArchiveSection section,
                         const R& record) {
    std::vector<std::string> fields(SectionInfo(section).fieldCount);
    for (const auto& field : table)
        fields[field.index] = archive_fields::FormatField(field, record);
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += ';';
        line += fields[i];
    }
    return line;
}

// Reads the fields of a line into `record`, in the order of the table (a later field of the
// same member wins). Returns the split fields for checks beyond the table.
template <class R>
std::vector<std::string_view> ReadRecord(const ArchiveFieldTable<R>& table, ArchiveSection section,
                                         std::string_view line, R& record) {
    auto fields = SplitRecord(line, SectionInfo(section).fieldCount);
    for (const auto& field : table)
        archive_fields::ReadField(field, fields[field.index], record);
    return fields;
}
