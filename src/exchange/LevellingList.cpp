/*
 * Parses fixed-column levelling lines into d66Liste points and summarises them. ReadLevellingFile
 * cuts each line into numeric fields and keeps lines of kind 66 whose code is a used level, adding
 * one point per position pair. ComputeStatistics then sorts the points, records the station range,
 * collects the distinct lateral positions and counts the points of each level and position. Clear
 * resets all of this except the codes, which must therefore be set before reading.
 */
#include "exchange/LevellingList.h"

#include "exchange/TextLines.h"

#include <algorithm>
#include <limits>

namespace {

// Field i runs from kFieldStart[i] up to kFieldStart[i + 1]; the last field ends at 110.
constexpr size_t kFieldStart[17] = {0,  7,  9,  18, 20, 28, 35,  43, 50,
                                    58, 65, 73, 80, 88, 95, 103, 110};

// Carriage returns count as blank, so CR LF line ends do not raise the field count.
bool IsBlankRest(std::string_view rest) {
    return std::all_of(rest.begin(), rest.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// A field past the line end is empty and a field cut off by the end is shorter, because substr
// clamps the end.
std::string_view Slice(std::string_view line, size_t begin, size_t end) {
    if (begin >= line.size())
        return {};
    return line.substr(begin, end - begin);
}

bool IsImportedLevel(const LevelCodes& codes, int32_t code) {
    // Code 0 marks a level that is not used; no point belongs to it.
    return code != 0 && std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

// Every digit is kept and everything else is skipped, and a minus anywhere negates the value: "
// -12.5" gives -125.
int32_t LevellingFieldValue(std::string_view field) {
    // The widest field has 9 characters, so the digits always fit; the cap only guards
    // the arithmetic.
    constexpr int64_t cap = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (const char c : field)
        if (c >= '0' && c <= '9')
            value = std::min(value * 10 + (c - '0'), cap);
    const bool negative = field.find('-') != std::string_view::npos;
    return static_cast<int32_t>(negative ? -value : value);
}

// The count is the number of the last field after which only blanks follow: a 35-character line
// gives 6.
LevellingFields CutLevellingLine(std::string_view line) {
    LevellingFields fields;
    for (size_t i = 0; i < fields.values.size(); ++i) {
        const size_t end = kFieldStart[i + 1];
        fields.values[i] = LevellingFieldValue(Slice(line, kFieldStart[i], end));
        fields.count = static_cast<int>(i + 1);
        if (IsBlankRest(Slice(line, end, line.size())))
            break;
    }
    return fields;
}

void ReadLevellingFile(const std::string& bytes, d66Liste& list) {
    for (const auto line : SplitTextLines(bytes)) {
        const LevellingFields fields = CutLevellingLine(line);
        const auto& f = fields.values;
        // Field 0 is the record kind, 1 the level code and 2 the station; from field 4 come pairs
        // of position value and height, and field 3 is not read.
        if (fields.count < 6 || f[0] != 66 || !IsImportedLevel(list.codes, f[1]))
            continue;
        for (int k = 1; k <= 6; ++k) {
            // Position k needs fields 2k+2 and 2k+3, so a count of 4+2k: eight fields give
            // positions 1 and 2.
            if (k > 1 && fields.count < 4 + 2 * k)
                break;
            d66Element point;
            point.station = f[2];
            point.positionNumber = k;
            point.levelCode = f[1];
            point.positionValue = f[static_cast<size_t>(2 * k + 2)];
            point.height = f[static_cast<size_t>(2 * k + 3)];
            list.points.push_back(point);
        }
    }
}

void d66Liste::Clear() {
    points.clear();
    positions = {};
    cells = {};
    smallestStation = largestStation = 0;
    positionCount = 0;
}

int d66Liste::PositionSlot(const d66Element& point) const {
    for (int j = 0; j < positionCount; ++j) {
        const auto& entry = positions[static_cast<size_t>(j)];
        // A position matches by value or by number, so a point with a known number joins that slot
        // even when its value differs.
        if (entry.value == point.positionValue || entry.number == point.positionNumber)
            return j;
    }
    return -1;
}

void d66Liste::ComputeStatistics() {
    std::stable_sort(points.begin(), points.end(), [](const d66Element& a, const d66Element& b) {
        if (a.station != b.station)
            return a.station < b.station;
        if (a.positionNumber != b.positionNumber)
            return a.positionNumber < b.positionNumber;
        // Within one station and position, higher level codes come first.
        return a.levelCode > b.levelCode;
    });
    smallestStation = points.empty() ? 0 : points.front().station;
    largestStation = points.empty() ? 0 : points.back().station;

    positions = {};
    positionCount = 0;
    for (const auto& point : points) {
        const int slot = PositionSlot(point);
        if (slot >= 0) {
            ++positions[static_cast<size_t>(slot)].count;
        } else if (positionCount < static_cast<int>(positions.size())) {
            positions[static_cast<size_t>(positionCount++)] = {point.positionValue, 1,
                                                               point.positionNumber};
        }
    }
    std::stable_sort(positions.begin(), positions.begin() + positionCount,
                     [](const d66Position& a, const d66Position& b) { return a.value < b.value; });

    for (size_t level = 0; level < cells.size(); ++level)
        for (size_t j = 0; j < positions.size(); ++j)
            cells[level][j] = {codes[level], positions[j].value, positions[j].number, 0};
    // Each point is counted once, in the first cell in level-then-position order that has its code
    // and either its value or its number.
    for (const auto& point : points) {
        bool counted = false;
        for (auto& row : cells) {
            for (auto& cell : row) {
                if (cell.levelCode == point.levelCode &&
                    (cell.positionValue == point.positionValue ||
                     cell.positionNumber == point.positionNumber)) {
                    ++cell.count;
                    counted = true;
                    break;
                }
            }
            if (counted)
                break;
        }
    }
}
