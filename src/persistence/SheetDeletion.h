#pragma once

#include "persistence/CDb.h"

#include <cstdint>

// Deletes a sheet with its rows and the lot's measuring points of the same numbers, and
// closes the gap in the sheet numbers: every sheet of the lot with a higher number moves
// down by one. All or nothing; false (after the engine's message) when nothing was deleted.
bool DeleteSheetWithRows(CDb& db, int32_t sheetId);
