#include "records/Stationing.h"

#include "base/Printf.h"
#include "base/Strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

const char* const kStationLimitMessage = "Stationswerte müssen kleiner als 10.000 km sein!";

StationFormat StationFormatOf(const CBauleistung& lot) {
    return StationFormat{lot.ProfilNr != 0, lot.PlusNotation != 0};
}

int StationDisplayKind(StationFormat format) {
    if (format.profileNumbers)
        return 2;
    return format.plusNotation ? 0 : 1;
}

std::string FormatNumberText(double value, int kind, int decimals) {
    if (kind == 2) {
        // The whole part printed as a number rather than through a cast to int: a value
        // beyond the int range (or NaN) must not turn into a wrong number or undefined
        // behaviour. Within that range the text is the same as "%d".
        double whole = std::trunc(value);
        if (whole == 0)
            whole = 0; // no "-0" for values between -1 and 0
        return Printf("%.0f", whole);
    }
    if (decimals <= 0)
        decimals = 1;
    if (decimals >= 4)
        decimals = 3;
    const std::string text = Printf("%.*f", decimals, value);
    return ReplaceAll(text, ".", kind == 1 ? "," : " + ");
}

std::string WholeNumberText(double number) {
    return FormatNumberText(number, 2, 0);
}

std::string FormatStation(float station, StationFormat format) {
    return FormatNumberText(station, StationDisplayKind(format), 3);
}

std::string NormalizeStationText(const std::string& text) {
    std::string result;
    result.reserve(text.size() + 1);
    for (const char c : text) {
        if (c == '(' || c == ')' || c == ' ')
            continue;
        result += (c == ',' || c == '+') ? '.' : c;
    }
    // Two digits after the point are metres: "1.23" means km 1 + 023.
    const size_t point = result.find('.');
    if (point != std::string::npos && point > 0 && result.size() - point - 1 == 2)
        result.insert(point + 1, "0");
    return result;
}

float ParseStation(const std::string& text) {
    const double value = ParseNumber(NormalizeStationText(text));
    // Narrowing a double beyond the float range is undefined; such a station saturates
    // and is then refused by the limit check.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kFloatMax, kFloatMax));
}

bool StationWithinLimit(float station) {
    return station < kStationLimit; // false for NaN as well
}
