#pragma once

#include "exchange/GaugeFile.h"
#include "records/SheetRecords.h"

#include <array>
#include <string>
#include <vector>

// The input-column masks of a place's sheet: the masks that occur among its readings, in
// the fixed order DS, BS, TS2, DS+BS, DS+TS2, DS+BS+TS2, at most five, unused columns 0.
// Without a binder course the masks of columns 2 to 4 move one column to the right.
std::array<uint8_t, 5> GaugeColumnMasks(const std::vector<const CMITPunkt*>& readings,
                                        bool hasBinder);

// "MIT Import " and the place, then a blank and the series text whenever it differs from
// the series added last.
std::string GaugeSheetRemark(const std::string& place,
                             const std::vector<const CMITPunkt*>& readings);

// The rows of a place's readings, one per station and position text in order of first
// appearance, each depth in the column whose mask equals the reading's mask. A different
// non-zero value that a depth replaces is kept in the remark as "?? %.1f". Readings without
// a position give no row.
std::vector<CMessung> BuildGaugeRows(const std::vector<const CMITPunkt*>& readings,
                                     const CAufmassblatt& sheet);

// Maps the position codes to the lot's names and sorts the rows by station (descending for
// a lot with descending stationing), then by the position's place in the lot's scheme.
// Positions outside the scheme come after those in it, in their order. No row is dropped:
// the rows are unique by station and position text already, and positions outside the
// scheme share an order key.
void OrderGaugeRows(std::vector<CMessung>& rows, const std::vector<std::string>& terms,
                    bool descending);
