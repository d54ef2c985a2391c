#pragma once

#include "persistence/CDb.h"
#include "persistence/ProjectRecord.h"
#include "records/LotRecords.h"

#include <vector>

// Projects. A key of -1 in an added record is assigned: 0 in an empty table, otherwise the
// highest key plus 1. The record receives the key.
bool AddProject(CDb& db, CBaumassnahme& project);
bool GetProject(CDb& db, int32_t projectId, CBaumassnahme& out);
// The project with the address lines of its client and contractor.
bool GetProjectWithParties(CDb& db, int32_t projectId, CBaumassnahme& out);
// Compares every column; on a difference writes all and sets geaendert_am.
bool ChangeProject(CDb& db, CBaumassnahme& project);
bool DeleteProjectWithDependents(CDb& db, int32_t projectId);
// All projects by key; empty after an engine error.
std::vector<CBaumassnahme> ListProjects(CDb& db);

// Lots. Get and change also load the lot's two regulation blocks.
bool AddLot(CDb& db, CBauleistung& lot);
bool GetLot(CDb& db, int32_t lotId, CBauleistung& out);
bool ChangeLot(CDb& db, CBauleistung& lot);
// Deletes the rows of each sheet, the sheets, objects, points, ranges and deduction
// settings of the lot, then the lot.
bool DeleteLotWithDependents(CDb& db, int32_t lotId);
int CountSheets(CDb& db, int32_t lotId);
std::vector<CBauleistung> ListLots(CDb& db, int32_t projectId);
// Loads the ZTV_Asphalt and ZTVT rows selected by the lot's keys into the lot record.
void LoadRegulationBlocks(CDb& db, CBauleistung& lot);

// The key for a new row of the main hierarchy (max + 1, or 0 for an empty table).
int64_t NextMainKey(CDb& db, std::string_view table, std::string_view keyColumn);
