/*
 * Reads the text export of a thickness gauge: Windows-1252 lines split at ";" with nine fields per
 * reading. The format test, the reader and the preview all use FirstGaugeLine, so they agree on
 * where the readings start. Each field is unescaped. Field 3 is split at its last colon into place
 * and station text, and the station text is scanned with a saturating integer parser into km.
 * Layer codes become layer bits, and "L", "M" and "R" become the lot's position terms when the lot
 * has them.
 */
#include "exchange/GaugeFile.h"

#include "base/Strings.h"
#include "base/TextEncoding.h"
#include "exchange/FieldEscapes.h"
#include "exchange/TextLines.h"
#include "records/Stationing.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

const char* const kGaugeWrongFormatPreview =
    "F A L S C H E S   F O R M A T ! ! !\r\nDer ausgewählte Dateiname gehört zu\r\nkeiner "
    "MIT-Datendatei\r\nkeinen Header in Zeile 1 mit 9 Spalten oder\r\nkeine Daten in Zeile 2 "
    "gefunden!";

namespace {

constexpr size_t kGaugeFields = 9;

std::string WithoutTabs(std::string_view line) {
    std::string text(line);
    text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
    return text;
}

size_t FieldCount(std::string_view line) {
    // Tabs are removed before a line is split; they never hold a separator.
    return static_cast<size_t>(std::count(line.begin(), line.end(), ';')) + 1;
}

// The line from which the readings start: the first, or failing that the second, line with
// the nine fields.
std::optional<size_t> FirstGaugeLine(const std::vector<std::string_view>& lines) {
    for (size_t i = 0; i < std::min<size_t>(lines.size(), 2); ++i)
        if (FieldCount(lines[i]) >= kGaugeFields)
            return i;
    return std::nullopt;
}

bool HasDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void SkipSpaces(std::string_view text, size_t& pos) {
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
}

// "%d" of the C library: blanks, a sign, digits; saturates instead of overflowing.
std::optional<int64_t> ScanInt(std::string_view text, size_t& pos) {
    size_t at = pos;
    SkipSpaces(text, at);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const size_t digitsStart = at;
    int64_t value = 0;
    // `limit` is INT32_MAX + 1, so the accumulator stops at 2147483648 and never overflows. After
    // the sign, "-2147483648" is read exactly, while "99999999999" clamps to 2147483647.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = std::min(value * 10 + (text[at] - '0'), limit);
        ++at;
    }
    // Without a digit `pos` stays unchanged, so a lone sign or blank is not consumed.
    if (at == digitsStart)
        return std::nullopt;
    pos = at;
    value = negative ? -value : value;
    return std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
}

float ToFloat(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // Clamping keeps the result finite: a double beyond float's range becomes ±FLT_MAX instead of
    // infinity.
    return static_cast<float>(std::clamp(value, -largest, largest));
}

// Fields 0 to 7 are read and field 8 is not. "Ort A:3 km250 m" gives place "Ort A", station text
// "3 km250 m" and station 3.25. Without a colon the whole text is the place, the station text
// stays empty and the station is 0.
CMITPunkt ReadingOf(const std::vector<std::string>& fields) {
    CMITPunkt reading;
    reading.number = ParseNumber(UnescapeField(fields[0]));
    reading.date = UnescapeField(fields[1]);
    reading.time = UnescapeField(fields[2]);
    const std::string where = UnescapeField(fields[3]);
    // A station text never holds ":", a place name might.
    const size_t colon = where.rfind(':');
    reading.place = where.substr(0, colon);
    if (colon != std::string::npos)
        reading.stationText = where.substr(colon + 1);
    reading.station = GaugeStation(reading.stationText);
    // The file holds mm, so "45" becomes 4.5 cm.
    reading.depth = ParseNumber(UnescapeField(fields[4])) / 10.0;
    reading.series = UnescapeField(fields[5]);
    reading.layerCode = UnescapeField(fields[6]);
    reading.position = UnescapeField(fields[7]);
    reading.mask = GaugeLayerMask(reading.layerCode);
    return reading;
}

} // namespace

bool IsGaugeFile(const std::string& bytes) {
    // Only the first two lines count; a long file need not be split for the test.
    const size_t firstEnd = bytes.find('\n');
    // The head ends before the second line feed. A file with one or two lines is taken whole.
    const size_t secondEnd =
        firstEnd == std::string::npos ? std::string::npos : bytes.find('\n', firstEnd + 1);
    const std::string_view head = std::string_view(bytes).substr(
        0, secondEnd == std::string::npos ? bytes.size() : secondEnd);
    return FirstGaugeLine(SplitTextLines(head)).has_value();
}

std::vector<CMITPunkt> ReadGaugeReadings(const std::string& bytes) {
    // Decoding comes first, so every field is UTF-8.
    const std::string text = Cp1252ToUtf8(bytes);
    const auto lines = SplitTextLines(text);
    const auto first = FirstGaugeLine(lines);
    std::vector<CMITPunkt> readings;
    if (!first)
        return readings;
    for (size_t i = *first; i < lines.size(); ++i) {
        // Tabs are removed before splitting, as FieldCount assumes.
        const auto fields = SplitString(WithoutTabs(lines[i]), ';');
        if (fields.size() < kGaugeFields)
            continue;
        // The device's column header passes the format test but measures nothing: read as
        // a reading it would make a sheet for a place named like the header at km 0.
        if (i == *first && !HasDigit(fields[4]))
            continue;
        readings.push_back(ReadingOf(fields));
    }
    return readings;
}

std::string GaugeFilePreviewText(const std::string& bytes) {
    if (!IsGaugeFile(bytes))
        return kGaugeWrongFormatPreview;
    const std::string text = Cp1252ToUtf8(bytes);
    const auto lines = SplitTextLines(text);
    std::string preview;
    // The preview shows lines as written, neither split nor unescaped, and includes a column
    // header line.
    for (size_t i = *FirstGaugeLine(lines); i < lines.size(); ++i) {
        preview += lines[i];
        preview += "\r\n";
    }
    return preview;
}

uint8_t GaugeLayerMask(const std::string& code) {
    struct CodeMask {
        const char* code;
        uint8_t mask;
    };
    // Matching is exact and case-sensitive, so "d" or " D" gives 0.
    static const CodeMask masks[] = {
        {"D", DS}, {"DB", DS | BS},  {"DT", DS | TS2}, {"DBT", DS | BS | TS2},
        {"B", BS}, {"BT", BS | TS2}, {"T", TS2}};
    for (const auto& entry : masks)
        if (code == entry.code)
            return entry.mask;
    return 0;
}

float GaugeStation(const std::string& stationText) {
    const std::string_view text(stationText);
    size_t pos = 0;
    // "12 km345 m" gives 12.345, "12" gives 12.0, and "abc" gives 0. Blanks before the metres are
    // skipped, so "12 km 345 m" reads the same.
    const auto km = ScanInt(text, pos);
    if (!km)
        return 0;
    int64_t m = 0;
    SkipSpaces(text, pos);
    if (text.substr(pos, 2) == "km") {
        pos += 2;
        m = ScanInt(text, pos).value_or(0);
    }
    // Metres are not limited to below 1000: "1 km1500 m" gives 2.5.
    return ToFloat((static_cast<double>(*km) * 1000 + static_cast<double>(m)) / 1000);
}

bool GaugeStationWithinLimit(float station) {
    return StationWithinLimit(station) && StationWithinLimit(-station);
}

std::string MapGaugePosition(const std::string& position, const std::vector<std::string>& terms) {
    std::string mapped;
    // The short form is used only when the lot's terms hold it. "L" stays "L" when "li" is not
    // among them.
    if (position == "L")
        mapped = "li";
    else if (position == "M")
        mapped = "mi";
    else if (position == "R")
        mapped = "re";
    if (!mapped.empty() && std::find(terms.begin(), terms.end(), mapped) != terms.end())
        return mapped;
    return position;
}
