#pragma once

#include "base/Prompter.h"
#include "exchange/LevellingList.h"
#include "records/LotRecords.h"
#include "records/SheetRecords.h"

#include <optional>
#include <string>
#include <vector>

class CDb;

// Reads the chosen survey files into the cleared list (codes as given), notes the
// modification time of the last file read and computes the statistics. A file that cannot
// be opened contributes nothing. A file above kDeviceFileSizeLimit is refused through
// `prompter` and leaves the list empty. Returns the noted time (0 when no file was read).
int32_t ReadLevellingFiles(const std::vector<std::string>& paths, d66Liste& list,
                           Prompter& prompter);

// The new sheet of a levelling import before it is numbered and added: masks 1, 3, 11
// (with a TS2 surface), 15 (with a TS1 surface), prepared for the lot; the range of the
// points clipped to the lot's stationing.
CAufmassblatt NewLevellingSheet(const CBauleistung& lot, const LevelCodes& codes,
                                const d66Liste& list, const std::string& place, int32_t fileDate);

// The first of the lot's sheets (table order) whose range overlaps the new sheet's.
std::optional<CAufmassblatt> CollidingSheet(const CAufmassblatt& sheet,
                                            const std::vector<CAufmassblatt>& lotSheets);
std::string CollisionMessage(const CAufmassblatt& sheet, const CAufmassblatt& occupied);

struct LevellingImportResult {
    enum class Outcome { Nothing, Imported, Collision, Failed };
    Outcome outcome = Outcome::Nothing;
    int32_t sheetId = -1;
    int16_t lfdNr = 0;
    int rows = 0;
};

// "&Importieren": with points, stores the codes as the program's codes, refuses a range
// that another sheet of the lot occupies (message shown), then adds the sheet numbered by
// station order and its rows in one transaction; on any failure nothing is written. The
// new sheet becomes the store's current sheet.
LevellingImportResult ImportLevelling(CDb& db, int32_t lotId, const d66Liste& list,
                                      const LevelCodes& codes, int32_t fileDate);
