#pragma once

#include "exchange/LevellingList.h"
#include "records/LotRecords.h"
#include "records/Stationing.h"

#include <array>
#include <optional>
#include <string>

// The surfaces of a levelling survey by index.
enum Level : int {
    kLevelBottom = 0, // "Unterkante Messung" (milling level)
    kLevelTopTS1 = 1,
    kLevelTopTS2 = 2,
    kLevelTopBinder = 3,
    kLevelTopSurface = 4,
    kLevelTarget = 5,     // "Zielhöhe"
    kLevelExisting = 6,   // "Oberkante Bestand"
    kLevelTopSubbase = 7, // "Oberkante STS/FSS"
};

// The dialog's label of each level, by index; the dialog lists them in kLevelDialogOrder.
extern const std::array<const char*, 8> kLevelLabels;
inline constexpr std::array<int, 8> kLevelDialogOrder = {6, 5, 4, 3, 2, 1, 0, 7};
inline constexpr LevelCodes kDefaultLevelCodes = {20, 0, 70, 80, 90, 99, 10, 15};

// The codes of the running program: they start with the defaults, the levelling dialog
// starts from them and an import that is carried out stores its codes back.
LevelCodes& ProgramLevelCodes();

inline bool LevelUsed(const LevelCodes& codes, int level) {
    return codes[static_cast<size_t>(level)] != 0;
}

// Whether the code field of a level can be edited for the lot: levels 1 to 4 only when the
// lot has their layer (TS, TS2, BS, DS).
bool LevelEditable(const CBauleistung& lot, int level);
// The codes the dialog opens with: the levels the lot cannot use are set to 0.
LevelCodes DialogLevelCodes(const CBauleistung& lot, const LevelCodes& codes);

// The lateral-position schemes the import supports (compared ignoring case) with their
// number of positions; nullopt for any other scheme.
std::optional<int> SupportedLevellingScheme(const std::string& schemeText);
// The scheme text shown for the number of positions found (2 to 6); nullopt otherwise.
std::optional<std::string> SchemeTextForPositions(int positions);

// The column (0 DS, 1 BS, 2 TS2, 3 TS) whose layer lies between two consecutive surfaces
// of a group, or -1.
int LevelLayer(int32_t upperCode, int32_t lowerCode, const LevelCodes& codes);

// A station in km printed with "%f" and shown again in the lot's format, as the dialog
// shows the lot's and the data's range.
std::string DialogStationText(double km, StationFormat format);

// The preview of a chosen levelling file: "Dateiinhalt:\r\n" and its first ten lines, each
// followed by CR LF.
std::string LevellingFilePreviewText(const std::string& bytes);
