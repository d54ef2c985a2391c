#pragma once

#include "records/SheetRecords.h"

#include <cstdint>
#include <vector>

class CDb;

// Whether sheet `a` comes before sheet `b` in the order of a lot's sheets: by
// Station_Anfang, then Station_Ende, then by which of Teilleistung3, 2, 1 has a text (a
// sheet with a text first), then by key.
bool SheetComesBefore(const CAufmassblatt& a, const CAufmassblatt& b);

// The numbers that inserting a sheet into a lot gives: the existing sheets that the new one
// comes before move up by one, the new sheet takes the place behind the last one it does
// not come before (1 when it comes before all).
struct SheetNumbering {
    struct Move {
        int32_t sheetId;
        int16_t number;
    };
    // In the order they are to be written: from the highest number down.
    std::vector<Move> moves;
    int16_t newNumber = 1;
};
SheetNumbering NumberForInsert(const std::vector<CAufmassblatt>& existing,
                               const CAufmassblatt& added);

// Numbers a sheet that is being inserted into its lot (Bauleistung_ID) and writes the
// moved sheets back; `added` itself is not written. When `added` was stored before it is
// numbered, its own row is left out of the others. False when a moved sheet could not be
// written.
bool NumberNewSheet(CDb& db, CAufmassblatt& added);
