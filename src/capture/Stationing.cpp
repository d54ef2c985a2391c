/*
 * Derives a station display format from a lot's flags and turns stations and other numbers into
 * text in one of three kinds.
 */
#include "capture/Stationing.h"

#include "base/Printf.h"
#include "base/Strings.h"

StationFormat StationFormatOf(const CBauleistung& lot) {
    return StationFormat{lot.ProfilNr != 0, lot.PlusNotation != 0};
}

// Kind 2 is profile numbers, 0 is plus notation and 1 is decimal comma.
int StationDisplayKind(StationFormat format) {
    if (format.profileNumbers)
        return 2;
    return format.plusNotation ? 0 : 1;
}

// Kind 2 truncates to an integer, so 12.7 gives "12". Otherwise the decimals are held to 1..3, and
// 1.25 with 3 decimals gives "1,250" for kind 1 or "1 + 250" for kind 0.
std::string FormatNumberText(double value, int kind, int decimals) {
    if (kind == 2)
        return Printf("%d", static_cast<int>(value));
    if (decimals <= 0)
        decimals = 1;
    if (decimals >= 4)
        decimals = 3;
    const std::string text = Printf("%.*f", decimals, value);
    return ReplaceAll(text, ".", kind == 1 ? "," : " + ");
}

std::string FormatStation(float station, StationFormat format) {
    return FormatNumberText(station, StationDisplayKind(format), 3);
}
