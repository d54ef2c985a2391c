#pragma once

#include "records/LotRecords.h"
#include "records/SheetRecords.h"

// The layer each input column stands for: column 1 DS, 2 BS, 3 TS2, 4 TS, 5 FS.
unsigned LayerOfInputColumn(int column);

// Prepares a sheet for its lot: lot key, the lot's station range and device type, and the
// masks: a column whose layer the lot lacks measures nothing, and no mask keeps a layer the
// lot lacks (15 becomes 7 for a lot without TS2), so the remaining layers are still derived.
void PrepareSheetForLot(CAufmassblatt& sheet, const CBauleistung& lot);

// The mask part of the preparation alone.
void ClearAbsentLayers(CAufmassblatt& sheet, const CBauleistung& lot);
