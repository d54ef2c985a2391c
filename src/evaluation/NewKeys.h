#pragma once

#include "persistence/CDb.h"

#include <cstdint>

// Keys for rows that the lists save: the first gap in the table's keys counting from 0
// (keys 0, 1, 2, 5 give 3; keys 1, 2, 3 give 0). Each element is inserted before the next
// key is drawn, so successive elements fill successive gaps. -1 after an engine error,
// which has been shown.
int32_t NewLotKey(CDb& db);
int32_t NewSheetKey(CDb& db);
int32_t NewRangeKey(CDb& db);
