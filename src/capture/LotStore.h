#pragma once

#include "capture/LotChecks.h"
#include "persistence/ProjectRecord.h"

#include <vector>

class CDb;

// A new lot of the project: client and contractor of the project, regulations, device,
// method, counter-pole, lot size, option bits and regional rule of the defaults, the default
// quality-assurance number.
CBauleistung NewLot(const CDb& db, const CBaumassnahme& project);

// What the OK checks compare the entries with: the other lots' names, the stations of the
// lot's measuring points, the objects (sorted here). Engine errors have been shown.
LotCheckContext LoadLotCheckContext(CDb& db, const CBauleistung& lot, bool isNew,
                                    std::vector<CBLObjekt> objects);

// Adds (key assigned) or updates the lot and replaces its objects with `objects`, numbered in
// their order, in one transaction; the lot is then read back with its regulation blocks, and
// the store's object list is reloaded when the lot is the current one. False (nothing
// written) after an engine error, which has been shown.
bool SaveLot(CDb& db, CBauleistung& lot, bool isNew, std::vector<CBLObjekt> objects);
