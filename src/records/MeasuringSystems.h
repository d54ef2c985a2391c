#pragma once

#include "records/SheetRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// A measuring system of an input column: the set of layers (bits DS 1, BS 2, TS 4, TS2 8,
// FS 16) whose combined thickness the column's values measure.
struct MeasuringSystem {
    const char* text;
    uint8_t mask;
};

// Every measuring system in the order the drop-downs offer them; "nicht gemessen" (0) first.
const std::vector<MeasuringSystem>& MeasuringSystems();

// The text of a mask; empty for a mask that is no measuring system.
std::string MeasuringSystemText(uint8_t mask);

// The inputs of a sheet as the selection view lists them: the texts of the five columns'
// measuring systems, each followed by a blank; columns that measure nothing are left out.
std::string SheetInputsText(const CAufmassblatt& sheet);
