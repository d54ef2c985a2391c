#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Import codes of the eight surfaces ("Ebenen") of a levelling survey, by level index:
// 0 bottom of the measurement, 1 top of TS1, 2 top of TS2, 3 top of the binder course,
// 4 top of the surface course, 5 target height, 6 existing pavement, 7 top of STS/FSS.
// A level is used when its code is not 0.
using LevelCodes = std::array<int32_t, 8>;

// One levelling point.
struct d66Element {
    int32_t station = 0;        // mm (km x 1,000,000)
    int32_t positionNumber = 0; // 1 to 6: the place of the point's pair in its file line
    int32_t levelCode = 0;
    int32_t height = 0;        // mm
    int32_t positionValue = 0; // lateral position; positions are ordered by it
};

inline constexpr int32_t kFreePositionValue = -99999999;

struct d66Position {
    int32_t value = kFreePositionValue;
    int32_t count = 0;
    int32_t number = 0;
};

struct d66Cell {
    int32_t levelCode = 0;
    int32_t positionValue = 0;
    int32_t positionNumber = 0;
    int32_t count = 0;
};

// The points of the chosen survey files and their statistics.
class d66Liste {
public:
    std::vector<d66Element> points;
    int32_t smallestStation = 0;
    int32_t largestStation = 0;
    int positionCount = 0;
    LevelCodes codes{};
    // Occupied entries first; after the statistics sorted by position value.
    std::array<d66Position, 6> positions{};
    // One cell per level (index order) and position entry.
    std::array<std::array<d66Cell, 6>, 8> cells{};

    // Empties the points, frees the positions, zeroes cells, range and position count; the
    // codes stay.
    void Clear();
    // Sorts the points (station, position number, level code descending), takes the range,
    // registers the positions and counts the points per level and position.
    void ComputeStatistics();
    // Index of the first occupied position entry with the point's position value or position
    // number; -1 when there is none.
    int PositionSlot(const d66Element& point) const;
};

// Appends the points of one levelling file (fixed columns). Lines that are too short, not
// of record type 66, or of a level code that no used level has are skipped.
void ReadLevellingFile(const std::string& bytes, d66Liste& list);

// A levelling line cut at the fixed column starts, each field read by the digit rule.
struct LevellingFields {
    std::array<int32_t, 16> values{};
    int count = 0; // fields read before the rest of the line was blank
};
LevellingFields CutLevellingLine(std::string_view line);
// The digits of a field read as one decimal number, negated when the field holds a "-".
int32_t LevellingFieldValue(std::string_view field);
