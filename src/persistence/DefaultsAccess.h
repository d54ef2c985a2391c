#pragma once

#include "persistence/CDb.h"

// Reads the row of table Standard into the store's defaults (TS flags kept again for TS2).
// Throws DbError; used by the open.
void LoadDefaultsRow(CDb& db);
// The load after every open: the row, then at the first open of a run the QS number " "
// (found or added) as the default QS number, and the defaults saved. False after an
// engine error (shown).
bool LoadDefaults(CDb& db);
// Writes the kept defaults back when they differ from the row; sets the modified flag then.
bool SaveDefaults(CDb& db);
