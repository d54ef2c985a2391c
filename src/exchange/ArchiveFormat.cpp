/*
 * Supplies the section table and the text helpers of the archive format: the lines of a file, the
 * records of one section, the fields of a record, and number text that ignores the process locale.
 * Each step takes the output of the one before. SectionInfo gives SplitRecord its field count.
 */
#include "exchange/ArchiveFormat.h"
#include "exchange/TextLines.h"

#include "records/Stationing.h"

#include <charconv>
#include <limits>

namespace {

// SectionInfo indexes this array by the enum's value, so the rows stay in ArchiveSection order:
// Project is row 0 and Rows is row 6.
constexpr ArchiveSectionInfo kSectionInfos[] = {
    {"[**BEGIN BAUMASSNAHME**]", "[**END BAUMASSNAHME**]", 20},
    {"[**BEGIN BAULEISTUNGEN**]", "[**END BAULEISTUNGEN**]", 196},
    {"[**BEGIN OBJEKTE**]", "[**END OBJEKTE**]", 17},
    {"[**BEGIN ABRBEREICHE**]", "[**END ABRBEREICHE**]", 22},
    {"[**BEGIN MESSPUNKTE**]", "[**END MESSPUNKTE**]", 20},
    {"[**BEGIN AUFMASSBLAETTER**]", "[**END AUFMASSBLAETTER**]", 31},
    {"[**BEGIN MESSUNGEN**]", "[**END MESSUNGEN**]", 16},
};

} // namespace

const ArchiveSectionInfo& SectionInfo(ArchiveSection section) {
    return kSectionInfos[static_cast<size_t>(section)];
}

// Like "%.*f", but always with "." whatever the process locale (a Qt program runs with the
// user's locale, which may write ",").
std::string FormatFixed(double value, int decimals) {
    char buffer[400]; // the largest double has 309 digits before the point
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A conversion that does not fit gives the empty string, not a cut-off number.
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

std::string ShortReal(double value) {
    std::string text = FormatFixed(value, 6);
    if (text.find('.') == std::string::npos)
        return text; // "nan", "inf"
    // The loop stops at the point, so zeros before it survive: 100 gives "100.000000", then
    // "100.", then "100".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

std::string FormatThickness(float value) {
    // NaN fails the comparison too, so zero, negative and NaN thicknesses all give the empty
    // field.
    return value > 0 ? FormatFixed(value, 1) : std::string();
}

std::vector<std::string_view> SplitArchiveLines(std::string_view text) {
    std::vector<std::string_view> lines = SplitTextLines(text);
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::vector<std::string_view> SectionLines(const std::vector<std::string_view>& lines,
                                           ArchiveSection section) {
    const auto& info = SectionInfo(section);
    std::vector<std::string_view> records;
    size_t i = 0;
    while (i < lines.size() && !lines[i].starts_with(info.header))
        ++i;
    if (i == lines.size())
        return records;
    // Without the trailer the records run to the end of the file and take in the headers and
    // records of later sections.
    for (++i; i < lines.size() && lines[i] != info.trailer; ++i)
        records.push_back(lines[i]);
    return records;
}

std::vector<std::string_view> SplitRecord(std::string_view line, size_t count) {
    std::vector<std::string_view> fields;
    fields.reserve(count);
    size_t start = 0;
    // `start <= size` takes the empty field after a final ";": "a;b;" with count 3 gives "a", "b",
    // "".
    while (fields.size() < count && start <= line.size()) {
        size_t end = line.find(';', start);
        if (end == std::string_view::npos)
            end = line.size();
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    fields.resize(count);
    return fields;
}

size_t CountFields(std::string_view line) {
    size_t count = 1;
    for (char c : line)
        if (c == ';')
            ++count;
    return count;
}

int64_t ReadInteger(std::string_view field) {
    size_t pos = 0;
    while (pos < field.size() && (field[pos] == ' ' || field[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < field.size() && (field[pos] == '+' || field[pos] == '-'))
        negative = field[pos++] == '-';
    constexpr int64_t limit = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (; pos < field.size() && field[pos] >= '0' && field[pos] <= '9'; ++pos) {
        const int digit = field[pos] - '0';
        // (limit - digit) / 10 is the largest value that takes one more digit without overflow.
        // Past it the value sticks at the maximum, so a negative field bottoms out at -INT64_MAX.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -value : value;
}

double ReadReal(std::string_view field) {
    return ParseNumber(std::string(field));
}
