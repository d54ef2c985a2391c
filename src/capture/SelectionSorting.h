#pragma once

#include "persistence/ProjectRecord.h"
#include "records/SheetRecords.h"

#include <cstddef>
#include <string>
#include <vector>

// Sorting of the selection view's lists by a clicked column.

struct SortKey {
    enum class Kind { Equal, Text, Number };
    Kind kind = Kind::Equal;
    std::string text; // compared ignoring case
    double number = 0;
};

// <0, 0 or >0. Keys of different kinds (never produced for one column) compare equal.
int CompareSortKeys(const SortKey& a, const SortKey& b);

// Project list: key as "%3d", name, the two dates as "%Y%m%d"; the remark compares equal.
SortKey ProjectSortKey(const CBaumassnahme& project, int column);
// Sheet list: number as "%3d", the stations as numbers, the inputs and the place as texts,
// the three dates as "%Y%m%d"; the remark compares equal.
SortKey SheetSortKey(const CAufmassblatt& sheet, int column);

// The order of rows (indices into `keys`) sorted by their keys; rows with equal keys keep
// their order.
std::vector<size_t> SortedOrder(const std::vector<SortKey>& keys, bool ascending);

// Which column a list is sorted by: a newly clicked column sorts ascending, the same
// column clicked again reverses the order.
class ColumnSort {
public:
    void Click(int column);
    bool IsSorted() const { return column_ >= 0; }
    int Column() const { return column_; }
    bool Ascending() const { return ascending_; }

private:
    int column_ = -1;
    bool ascending_ = true;
};

// Column widths as the settings keep them: each width followed by ";". Reading stops at
// the first empty part.
std::string FormatColumnWidths(const std::vector<int>& widths);
std::vector<int> ParseColumnWidths(const std::string& text);
