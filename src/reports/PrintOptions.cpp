/*
 * Moves the four stored print flags between PrintOptions and the default settings row, steps the
 * shading brightness and picks the shading colours. A nonzero field reads as true and is written
 * back as 1 or 0.
 */
#include "reports/PrintOptions.h"

#include "evaluation/ProblemMarks.h"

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

// Both functions step by 10 within bounds: from the default 200, darkening stops at 50 and
// lightening at 250. Each call returns whether it changed anything.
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
// Each colour function passes its shade kind and the brightness to ShadeColourOf.
Colour ColourOf(ProblemShade shade, int brightness) {
    const ShadeColour colour = ShadeColourOf(shade, brightness);
    return {colour.red, colour.green, colour.blue};
}
} // namespace

Colour RedShade(int v) {
    return ColourOf(ProblemShade::Below, v);
}

Colour GreenShade(int v) {
    return ColourOf(ProblemShade::MeanAbove, v);
}

Colour YellowShade(int v) {
    return ColourOf(ProblemShade::Missing, v);
}

Colour BlueShade(int v) {
    return ColourOf(ProblemShade::Zero, v);
}
