/*
 * Holds the level definitions of the levelling dialog and the rules that relate level codes to
 * layers. ProgramLevelCodes is one program-wide set: the dialog reads it through DialogLevelCodes,
 * and ImportLevelling overwrites it. LevelUsed treats a code of 0 as an absent surface, and
 * DialogLevelCodes and LevelLayer both rely on that.
 */
#include "exchange/LevellingLevels.h"

#include "base/Printf.h"
#include "base/TextEncoding.h"
#include "exchange/TextLines.h"

#include <algorithm>
#include <cctype>

const std::array<const char*, 8> kLevelLabels = {
    "Unterkante Messung:\nFräsebene (20) od. Keilfräsebene (25)",
    "Oberkante Tragschicht 1 (optional)",
    "Oberkante Tragschicht 2",
    "Oberkante Binderschicht",
    "Oberkante Deckschicht",
    "Zielhöhe (Exel Export Deckenbuch)",
    "Oberkante Bestand (Exel Export)",
    "Oberkante STS/FSS (Exel Export)"};

LevelCodes& ProgramLevelCodes() {
    // Initialised from the defaults on the first call and kept for the rest of the program.
    static LevelCodes codes = kDefaultLevelCodes;
    return codes;
}

bool LevelEditable(const CBauleistung& lot, int level) {
    switch (level) {
    case kLevelTopTS1:
        return lot.Tragschicht_ID != 0;
    case kLevelTopTS2:
        return lot.Tragschicht2_ID != 0;
    case kLevelTopBinder:
        return lot.Binderschicht_ID != 0;
    case kLevelTopSurface:
        return lot.Deckschicht_ID != 0;
    default:
        return true;
    }
}

LevelCodes DialogLevelCodes(const CBauleistung& lot, const LevelCodes& codes) {
    LevelCodes dialog = codes;
    // Example: a lot with Binderschicht_ID 0 opens with code 0 for level 3, so LevelUsed then
    // reports the binder surface as absent.
    for (int level = 0; level < static_cast<int>(dialog.size()); ++level)
        if (!LevelEditable(lot, level))
            dialog[static_cast<size_t>(level)] = 0;
    return dialog;
}

namespace {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<int> SupportedLevellingScheme(const std::string& schemeText) {
    struct Scheme {
        const char* text;
        int positions;
    };
    static const Scheme schemes[] = {{"li ; re", 2},
                                     {"li ; mi ; re", 3},
                                     {"li1 ; li2 ; li3", 3},
                                     {"re1 ; re2 ; re3", 3},
                                     {"li ; mi1 ; mi2 ; re", 4},
                                     {"re1 ; re2 ; re3 ; re4", 4},
                                     {"li1 ; li2 ; li3 ; li4", 4},
                                     {"li ; mi1 ; mi2 ; mi3 ; re", 5},
                                     {"re1 ; re2 ; re3 ; re4; re5", 5},
                                     {"li1 ; li2 ; li3 ; li4; li5", 5}};
    // Case is ignored but blanks are not: after lowering, the text must match an entry character
    // for character.
    const std::string wanted = Lowered(schemeText);
    for (const auto& scheme : schemes)
        if (wanted == scheme.text)
            return scheme.positions;
    return std::nullopt;
}

std::optional<std::string> SchemeTextForPositions(int positions) {
    switch (positions) {
    case 2:
        return "li ; re";
    case 3:
        return "li ; mi ; re";
    case 4:
        return "li ; mi1 ; mi2 ; re";
    case 5:
        return "li ; mi1 ; mi2 ; mi3 ; re";
    case 6:
        return "li ; mi1 ; mi2 ; mi3 ; mi4; re";
    default:
        return std::nullopt;
    }
}

int LevelLayer(int32_t upperCode, int32_t lowerCode, const LevelCodes& codes) {
    const auto pair = [&](int upper, int lower) {
        return upperCode == codes[static_cast<size_t>(upper)] &&
               lowerCode == codes[static_cast<size_t>(lower)];
    };
    // Surface over binder is DS whatever else is used; the layers below depend on which lower
    // surfaces have codes.
    if (pair(kLevelTopSurface, kLevelTopBinder))
        return 0;
    if (LevelUsed(codes, kLevelTopTS1)) {
        // With a TS1 surface every layer below the binder is bounded by its own surfaces; a
        // group that lacks one gives no value rather than two layers in one.
        if (pair(kLevelTopBinder, kLevelTopTS2))
            return 1;
        if (pair(kLevelTopTS2, kLevelTopTS1))
            return 2;
        if (pair(kLevelTopTS1, kLevelBottom))
            return 3;
        return -1;
    }
    // Example with the defaults (TS1 code 0, TS2 70, binder 80, bottom 20): 80 over 70 gives 1, 70
    // over 20 gives 2, and 80 over 20 gives -1.
    if (LevelUsed(codes, kLevelTopTS2)) {
        if (pair(kLevelTopBinder, kLevelTopTS2))
            return 1;
        if (pair(kLevelTopTS2, kLevelBottom))
            return 2;
        return -1;
    }
    // Without TS1 and TS2 codes, binder over bottom is BS, and surface over bottom is DS only when
    // no binder code is set.
    if (pair(kLevelTopBinder, kLevelBottom))
        return 1;
    if (LevelUsed(codes, kLevelTopBinder) || LevelUsed(codes, kLevelTopTS1))
        return -1;
    if (pair(kLevelTopSurface, kLevelBottom))
        return 0;
    return -1;
}

std::string DialogStationText(double km, StationFormat format) {
    // The %f text keeps six decimals, so the km value is rounded to the millimetre before parsing:
    // 1.2345678 becomes 1.234568.
    return FormatStation(ParseStation(Printf("%f", km)), format);
}

std::string LevellingFilePreviewText(const std::string& bytes) {
    std::string preview = "Dateiinhalt:\r\n";
    const auto lines = SplitTextLines(bytes);
    // At most ten lines are shown, each converted from Windows-1252 to UTF-8.
    for (size_t i = 0; i < std::min<size_t>(lines.size(), 10); ++i) {
        preview += Cp1252ToUtf8(lines[i]);
        preview += "\r\n";
    }
    return preview;
}
