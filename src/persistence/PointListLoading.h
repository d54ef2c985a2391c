#pragma once

#include "records/PointLists.h"

#include <cstdint>

class CDb;

// Loads all objects of the lot into `list`, sorted and renumbered. An engine error has been
// shown by the data access layer and leaves the list empty.
bool LoadLotObjects(CDb& db, int32_t lotId, BLObjektList& list);

// Builds one point per measurement row of a lot, with the layer values derived from the
// row; rows of `skipSheetId` are left out (-1 keeps all sheets).
bool BuildPointList(CDb& db, int32_t lotId, MesspunktList& list, int32_t skipSheetId = -1);
