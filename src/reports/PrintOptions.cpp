#include "reports/PrintOptions.h"

#include <algorithm>

PrintOptions PrintOptionsFromDefaults(const CStandard& defaults) {
    PrintOptions options;
    options.sheetWithoutHeader = defaults.Aufm_AG != 0;
    options.sheetWithoutSignatures = defaults.Aufm_AN != 0;
    options.withoutPreparedByContractor = defaults.Ausw_AN != 0;
    options.withoutCheckedByClient = defaults.Ausw_AG != 0;
    return options;
}

void StorePrintOptions(const PrintOptions& options, CStandard& defaults) {
    defaults.Aufm_AG = options.sheetWithoutHeader ? 1 : 0;
    defaults.Aufm_AN = options.sheetWithoutSignatures ? 1 : 0;
    defaults.Ausw_AN = options.withoutPreparedByContractor ? 1 : 0;
    defaults.Ausw_AG = options.withoutCheckedByClient ? 1 : 0;
}

bool DarkenMarks(PrintOptions& options) {
    if (!options.markProblems || options.markBrightness <= 54)
        return false;
    options.markBrightness -= 10;
    return true;
}

bool LightenMarks(PrintOptions& options) {
    if (!options.markProblems || options.markBrightness > 245)
        return false;
    options.markBrightness += 10;
    return true;
}

namespace {
uint8_t Component(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}
} // namespace

Colour RedShade(int v) {
    return {255, Component(v), Component(v)};
}

Colour GreenShade(int v) {
    return {Component(v), 255, Component(v)};
}

Colour YellowShade(int v) {
    return {255, 255, Component(v)};
}

Colour BlueShade(int v) {
    return {Component(v), Component(v), 255};
}
