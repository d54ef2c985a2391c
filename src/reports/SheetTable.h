#pragma once

#include "records/LotRecords.h"
#include "records/SheetRecords.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kSheetTableLinesPerPage = 20;

// One line of a printed measurement sheet's table.
enum class SheetLineKind {
    Object,      // an object of the lot inserted before the row at its station
    Text,        // a row with a fractional number: its remarks only
    Measurement, // a row with its values
};

struct SheetTableLine {
    SheetLineKind kind = SheetLineKind::Measurement;
    // Index into the rows, or into the objects for an object line.
    size_t index = 0;
};

// The table lines in row order. Before each row, the objects (sorted by start station)
// whose start station lies in the sheet's station range, is not greater than the row's
// station and follows the last object inserted are inserted, at most five before one row.
std::vector<SheetTableLine> SheetTableLines(const CAufmassblatt& sheet,
                                            const std::vector<CMessung>& rows,
                                            const std::vector<CBLObjekt>& objects);

// Pages of a sheet: 20 table lines each; a sheet without lines still prints one page.
int SheetPageCount(size_t tableLines);

bool IsTextRow(const CMessung& row);

// The caption of a measuring system (a layer bit set) in the sheet's column headings;
// empty for a column that measures nothing.
std::string MeasuringSystemCaption(uint8_t mask);
