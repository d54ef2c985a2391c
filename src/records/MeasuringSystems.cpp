/*
 * Holds the table of measuring systems, each a display text with its bit mask of layers, and uses
 * it to describe the masks of a sheet's five measuring columns.
 */
#include "records/MeasuringSystems.h"

const std::vector<MeasuringSystem>& MeasuringSystems() {
    static const std::vector<MeasuringSystem> systems = {
        {"nicht gemessen", 0},
        {"DS", 1},
        {"DS+BS", 3},
        {"DS+BS+TS2", 11},
        {"DS+BS+TS1", 7},
        {"DS+BS+TS2+TS1", 15},
        {"DS+BS+TS2+1+FS", 31},
        {"DS+TS2", 9},
        {"DS+TS2+TS1", 13},
        {"BS", 2},
        {"BS+TS2", 10},
        {"BS+TS2+TS1", 14},
        {"BS+TS2+TS1+FS", 30},
        {"TS2", 8},
        {"TS2+TS1", 12},
        {"TS2+TS1+FS", 28},
        {"TS1", 4},
        {"TS1+FS", 20},
        {"FS", 16},
    };
    return systems;
}

std::string MeasuringSystemText(uint8_t mask) {
    for (const auto& system : MeasuringSystems())
        if (system.mask == mask)
            return system.text;
    // A mask with no table entry gives an empty text, which SheetInputsText skips.
    return {};
}

std::string SheetInputsText(const CAufmassblatt& sheet) {
    std::string text;
    for (int column = 1; column <= 5; ++column) {
        const uint8_t mask = sheet.MessType(column);
        if (mask == 0)
            continue;
        const std::string system = MeasuringSystemText(mask);
        if (!system.empty())
            text += system + " ";
    }
    return text;
}
