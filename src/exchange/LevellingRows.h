#pragma once

#include "exchange/LevellingList.h"
#include "records/SheetRecords.h"

#include <string>
#include <vector>

// The rows that a levelling list gives for a new sheet, in the order they are stored
// (numbers not yet assigned). The sorted points fall into groups of the same station and
// position; each pair of consecutive points of a group spans the layer between two surfaces
// (`LevelLayer`), whose thickness goes into its column, and sets the row's heights, lateral
// position value, lateral text and order. A finished row holds cumulative depths from the
// surface. Only rows with a value, inside the sheet's range and with a lateral position of
// the lot's scheme are returned.
//
// Every group starts from a cleared row, so a group without a layer value leaves nothing
// (heights, position) behind for the next one.
std::vector<CMessung> BuildLevellingRows(const d66Liste& list, const LevelCodes& codes,
                                         const std::vector<std::string>& terms,
                                         const CAufmassblatt& sheet);
