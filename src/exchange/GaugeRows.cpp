/*
 * Turns one place's gauge readings into sheet content: GaugeColumnMasks chooses the column masks
 * and GaugeSheetRemark the remark. BuildGaugeRows merges the readings into rows keyed by station
 * and position text, and OrderGaugeRows renames and sorts those rows. BuildGaugeRows reads the
 * masks through sheet.MessType, so the sheet's columns must be set from GaugeColumnMasks before
 * the rows are built.
 */
#include "exchange/GaugeRows.h"

#include "base/Printf.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace {

// Clamping to the float range stores an out-of-range depth as the largest float instead of letting
// it become infinite.
float ToFloat(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

} // namespace

std::array<uint8_t, 5> GaugeColumnMasks(const std::vector<const CMITPunkt*>& readings,
                                        bool hasBinder) {
    std::set<uint8_t> present;
    for (const auto* reading : readings)
        present.insert(reading->mask);
    static const uint8_t order[] = {DS, BS, TS2, DS | BS, DS | TS2, DS | BS | TS2};
    std::array<uint8_t, 5> columns{};
    size_t used = 0;
    for (const uint8_t mask : order)
        if (present.count(mask) && used < columns.size())
            columns[used++] = mask;
    // Example: DS, TS2 and DS+BS present give DS, TS2, DS+BS, 0, 0; without a binder this becomes
    // DS, 0, TS2, DS+BS, 0, and a mask that was in column 5 is lost.
    if (!hasBinder) {
        columns[4] = columns[3];
        columns[3] = columns[2];
        columns[2] = columns[1];
        columns[1] = 0;
    }
    return columns;
}

std::string GaugeSheetRemark(const std::string& place,
                             const std::vector<const CMITPunkt*>& readings) {
    std::string remark = "MIT Import " + place;
    std::string lastSeries;
    for (const auto* reading : readings) {
        if (reading->series != lastSeries) {
            remark += " " + reading->series;
            lastSeries = reading->series;
        }
    }
    return remark;
}

std::vector<CMessung> BuildGaugeRows(const std::vector<const CMITPunkt*>& readings,
                                     const CAufmassblatt& sheet) {
    std::vector<CMessung> rows;
    std::map<std::pair<float, std::string>, size_t> rowAt;
    for (const auto* reading : readings) {
        if (reading->position.empty())
            continue;
        // A repeated station and position finds the existing entry, so its readings fill the same
        // row; the key compares the station as a float.
        const auto [found, created] =
            rowAt.emplace(std::make_pair(reading->station, reading->position), rows.size());
        if (created) {
            CMessung row;
            row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            row.Station = reading->station;
            row.LZA = reading->position;
            rows.push_back(row);
        }
        CMessung& row = rows[found->second];
        for (int column = 1; column <= 5; ++column) {
            // Mask 0 is never placed, and the break below puts a depth only in the first column
            // with its mask.
            if (reading->mask == 0 || sheet.MessType(column) != reading->mask)
                continue;
            const float depth = ToFloat(reading->depth);
            const float old = row.Value(column);
            if (old != 0 && old != depth) {
                if (!row.Bemerkungen.empty())
                    row.Bemerkungen += " ";
                row.Bemerkungen += Printf("?? %.1f", static_cast<double>(old));
            }
            row.SetValue(column, depth);
            break;
        }
    }
    return rows;
}

void OrderGaugeRows(std::vector<CMessung>& rows, const std::vector<std::string>& terms,
                    bool descending) {
    for (auto& row : rows) {
        row.LZA = MapGaugePosition(row.LZA, terms);
        const auto term = std::find(terms.begin(), terms.end(), row.LZA);
        // Positions not in the terms get terms.size(), one shared key that the stable sort leaves
        // in their current order.
        row.LzaOrder = static_cast<int32_t>(term - terms.begin());
    }
    std::stable_sort(rows.begin(), rows.end(), [descending](const CMessung& a, const CMessung& b) {
        if (a.Station != b.Station)
            return descending ? a.Station > b.Station : a.Station < b.Station;
        return a.LzaOrder < b.LzaOrder;
    });
}
