#pragma once

#include "records/LotRecords.h"

#include <string>
#include <vector>

// A lot's station display rule: profile numbers (whole numbers), or kilometres in plus
// notation ("12 + 345") or decimal notation ("12,345").
struct StationFormat {
    bool profileNumbers = false;
    bool plusNotation = false;
};

StationFormat StationFormatOf(const CBauleistung& lot);
// The kind handed to FormatNumberText: 2 profile numbers, 0 plus notation, 1 decimal.
int StationDisplayKind(StationFormat format);

// kind 2: the value truncated toward zero as a whole number (also beyond the int range;
// NaN gives "nan"); otherwise `decimals` decimals (<= 0 gives
// 1, >= 4 gives 3) with the point replaced by "," (kind 1) or " + " (kind 0).
std::string FormatNumberText(double value, int kind, int decimals);
// A serial number (LfdNr) as "%d" prints it, also beyond the int range: an imported archive
// may hold such numbers, and a cast to int would make them undefined.
std::string WholeNumberText(double number);
std::string FormatStation(float station, StationFormat format);

// "," and "+" become ".", "(", ")" and blanks go; two digits after the first point are
// metres ("1+23" -> "1.023").
std::string NormalizeStationText(const std::string& text);
// A value beyond the float range saturates to the largest float of its sign.
float ParseStation(const std::string& text);
// Every "." and "," before the first tab or letter is a decimal point; then the leading
// number is read (no digits give 0), independent of the process locale. Always finite: a
// number beyond the double range gives the largest double of its sign; "inf", "nan" and
// hexadecimal forms are not read.
double ParseNumber(const std::string& text);

// Split at every ";" and trim each part; empty parts are kept.
std::vector<std::string> SplitLza(const std::string& scheme);

// Result of the check of an object's lateral-position scheme against its lot's scheme.
struct ObjectSchemeCheck {
    bool accepted = false;
    std::string text;    // accepted: the parts joined with " ; "
    std::string message; // refused: the warning to show (the field gets its old text back)
};
ObjectSchemeCheck CheckObjectScheme(const std::string& objectScheme, const std::string& lotScheme);
// The message when an object records no measured values but has a scheme text.
extern const char* const kSchemeWithoutMeasurementsMessage;

// Stations must stay below 10000 (km); NaN is refused too.
inline constexpr float kStationLimit = 10000.0f;
bool StationWithinLimit(float station);
extern const char* const kStationLimitMessage;
