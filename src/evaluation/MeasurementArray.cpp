#include "evaluation/MeasurementArray.h"

#include "persistence/SheetAccess.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

bool SamePlace(const CMessung& a, const CMessung& b) {
    return a.Station == b.Station && a.LzaOrder == b.LzaOrder;
}

// Whether the adjacent pair (first, second) is out of order.
bool OutOfOrder(const CMessung& first, const CMessung& second, bool descending) {
    const bool stationsOutOfOrder =
        descending ? second.Station > first.Station : first.Station > second.Station;
    return stationsOutOfOrder ||
           (first.Station == second.Station && second.LzaOrder < first.LzaOrder);
}

// Exchanges the contents of two rows; each place keeps its number.
void SwapKeepingNumbers(CMessung& a, CMessung& b) {
    std::swap(a, b);
    std::swap(a.LfdNr, b.LfdNr);
}

// For each row in turn, every later row at the same place is removed: the last row takes
// its place and is compared in turn.
void RemoveDuplicatesPairwise(std::vector<CMessung>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t j = i + 1;
        while (j < rows.size()) {
            if (!SamePlace(rows[i], rows[j])) {
                ++j;
                continue;
            }
            if (j != rows.size() - 1)
                rows[j] = std::move(rows.back());
            rows.pop_back();
        }
    }
}

// The same removals without comparing every pair: the positions of the rows at each place
// are kept in order, so that the next duplicate of row i is the smallest position after i,
// exactly the one the pairwise scan meets next. Stations must be numbers.
void RemoveDuplicatesIndexed(std::vector<CMessung>& rows) {
    using Place = std::pair<float, int32_t>;
    const auto placeOf = [](const CMessung& row) { return Place{row.Station, row.LzaOrder}; };
    std::map<Place, std::set<size_t>> positions;
    for (size_t i = 0; i < rows.size(); ++i)
        positions[placeOf(rows[i])].insert(i);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::set<size_t>& same = positions[placeOf(rows[i])];
        for (auto next = same.upper_bound(i); next != same.end(); next = same.upper_bound(i)) {
            const size_t j = *next;
            same.erase(next);
            const size_t last = rows.size() - 1;
            if (j != last) {
                std::set<size_t>& moved = positions[placeOf(rows[last])];
                moved.erase(last);
                moved.insert(j);
                rows[j] = std::move(rows[last]);
            }
            rows.pop_back();
        }
    }
}

void BubbleSort(std::vector<CMessung>& rows, bool descending) {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t k = 1; k < rows.size(); ++k) {
            if (OutOfOrder(rows[k - 1], rows[k], descending)) {
                SwapKeepingNumbers(rows[k - 1], rows[k]);
                swapped = true;
            }
        }
    }
}

} // namespace

bool CArrayME::SaveAll(CDb& db) {
    bool all = true;
    for (const auto& row : Items())
        if (!AddMeasurement(db, row))
            all = false;
    return all;
}

bool CArrayME::FindByStationAndLza(float station, const std::string& lza, CMessung& out) const {
    for (const auto& row : Items()) {
        if (row.Station == station && row.LZA == lza) {
            out = row;
            return true;
        }
    }
    return false;
}

bool CArrayME::Replace(const CMessung& row) {
    for (auto& existing : items()) {
        if (existing.Aufmassblatt_ID == row.Aufmassblatt_ID && existing.LfdNr == row.LfdNr) {
            existing = row;
            return true;
        }
    }
    return false;
}

void CArrayME::AssignLateralOrder(const std::vector<std::string>& schemeTexts) {
    for (auto& row : items()) {
        for (size_t i = 0; i < schemeTexts.size(); ++i) {
            if (schemeTexts[i] == row.LZA) {
                row.LzaOrder = static_cast<int32_t>(i);
                break;
            }
        }
    }
}

void CArrayME::RemoveDuplicatesAndSort(bool descending) {
    auto& rows = items();
    const bool allNumbers = std::none_of(
        rows.begin(), rows.end(), [](const CMessung& row) { return std::isnan(row.Station); });
    if (!allNumbers) {
        RemoveDuplicatesPairwise(rows);
        BubbleSort(rows, descending);
        return;
    }
    RemoveDuplicatesIndexed(rows);
    // No two rows share station and lateral order any more, so the order is total and every
    // sort gives the sequence the adjacent swaps give; the numbers stay at their places.
    std::vector<float> numbers;
    numbers.reserve(rows.size());
    for (const auto& row : rows)
        numbers.push_back(row.LfdNr);
    std::sort(rows.begin(), rows.end(), [descending](const CMessung& a, const CMessung& b) {
        return OutOfOrder(b, a, descending);
    });
    for (size_t k = 0; k < rows.size(); ++k)
        rows[k].LfdNr = numbers[k];
}
