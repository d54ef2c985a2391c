#include "capture/FieldNumbers.h"

#include "records/Stationing.h"

#include <algorithm>
#include <limits>

// Parses a Single field, clamping before the float cast: a parsed 1e39 becomes float's maximum.
float ParseFloatField(const std::string& text) {
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(ParseNumber(text), -kFloatMax, kFloatMax));
}
