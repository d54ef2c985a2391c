#include "evaluation/MeasurementArray.h"

#include "persistence/SheetAccess.h"

#include <utility>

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
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t j = i + 1;
        while (j < rows.size()) {
            if (!SamePlace(rows[i], rows[j])) {
                ++j;
                continue;
            }
            // The last row takes the place of the duplicate and is compared in turn.
            if (j != rows.size() - 1)
                rows[j] = std::move(rows.back());
            rows.pop_back();
        }
    }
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
