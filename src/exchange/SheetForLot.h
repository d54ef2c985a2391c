#pragma once

// Sheet preparation for a lot and the station order of a lot's sheets, as the imports need
// them. The sheet editor needs the same rules; they belong together with it once it exists.

#include "evaluation/LotRecords.h"
#include "evaluation/SheetRecords.h"

#include <vector>

class CDb;

// A new sheet for the lot: the lot's key, station range and device type; the mask of every
// column whose layer the lot lacks (column 1 DS, 2 BS, 3 TS2, 4 TS, 5 FS) is cleared.
void PrepareSheetForLot(CAufmassblatt& sheet, const CBauleistung& lot);

// Station order of the sheets of a lot: by start, then end, then the presence of
// Teilleistung3, 2 and 1 (a sheet with a text first), then by key.
bool SheetComesBefore(const CAufmassblatt& a, const CAufmassblatt& b);

// The sheets of a lot in table order; false after an engine error (shown).
bool ReadLotSheets(CDb& db, int32_t lotId, std::vector<CAufmassblatt>& sheets);

// Gives a sheet that is about to be added its number by station order among the lot's
// sheets: every sheet that it comes before moves up by one (written back). False after a
// failed write; the caller's transaction then undoes the moves.
bool NumberNewSheet(CDb& db, CAufmassblatt& sheet);
