/*
 * Sorts evaluation values into problem shades and maps a shade to a colour. A line value's shade
 * comes from its per-column flags, and a mean's shade from comparing it with the column block's
 * limit.
 */
#include "evaluation/ProblemMarks.h"

#include "records/Stationing.h"

#include <algorithm>

ProblemShade LineValueShade(const CAuswertungszeile& line, int column) {
    const auto c = static_cast<size_t>(column);
    if (!line.below[c])
        return ProblemShade::None;
    // Missing is tested before zero, so a value flagged as both is shaded as missing.
    if (line.missing[c])
        return ProblemShade::Missing;
    if (line.zero[c])
        return ProblemShade::Zero;
    return ProblemShade::Below;
}

ProblemShade MeanShade(double mean, const ColumnBlock& block) {
    return mean > ParseNumber(block.limit) ? ProblemShade::MeanAbove : ProblemShade::None;
}

ShadeColour ShadeColourOf(ProblemShade shade, int brightness) {
    // A brightness outside 0..255 is clamped first, so 300 acts as 255 and -5 as 0.
    const auto v = static_cast<uint8_t>(std::clamp(brightness, 0, 255));
    switch (shade) {
    case ProblemShade::None:
        break;
    case ProblemShade::Below:
        return {255, v, v};
    case ProblemShade::Missing:
        return {255, 255, v};
    case ProblemShade::Zero:
        return {v, v, 255};
    case ProblemShade::MeanAbove:
        return {v, 255, v};
    }
    return {};
}
