/*
 * Turns a compensation into the printed rows of its table. There is one row for each active layer,
 * in the order DS, BS, TS2, TS, FS, followed by the free rows. The labels for TS2 and TS are taken
 * from the lot.
 */
#include "evaluation/CompensationRows.h"

#include "base/Printf.h"
#include "evaluation/BillingLabels.h"

namespace {

std::string PositiveText(double value) {
    return value > 0 ? Printf("%.2f", value) : std::string();
}

// SD has one decimal, Ist and AD have two; surplus and shortfall stay empty unless positive.
CompensationRow LayerRow(const std::string& label, const CAusgleichZeile& layer) {
    return {label,
            {Printf("%.1f", layer.SD), Printf("%.2f", layer.Ist), PositiveText(layer.Mehr),
             PositiveText(layer.Minder), Printf("%.2f", layer.AD)}};
}

} // namespace

std::vector<CompensationRow> CompensationRows(const CAusgleichsberechnung& compensation,
                                              const CBauleistung& lot) {
    using Index = CAusgleichsberechnung::LayerIndex;
    std::vector<CompensationRow> rows;
    const std::pair<Index, std::string> layers[] = {
        {Index::kDS, "Deckschicht"},
        {Index::kBS, "Binderschicht"},
        {Index::kTS2, UpperBaseCourseLabel(lot)},
        {Index::kTS, BaseCourseLabel(lot)},
        {Index::kFS, "Fundationssch."},
    };
    for (const auto& [index, label] : layers) {
        const CAusgleichSchicht& layer = compensation.Layer(index);
        if (!layer.active)
            continue;
        CompensationRow row = LayerRow(label, layer);
        // A surplus or shortfall that rounds to nothing is not shown for the base course.
        if (index == Index::kTS)
            for (size_t k : {2u, 3u})
                if (row.values[k] == "0.00")
                    row.values[k].clear();
        rows.push_back(row);
    }
    for (size_t k = 0; k < compensation.freeRows.size(); ++k) {
        CompensationRow row = LayerRow(compensation.freeRowNames[k], compensation.freeRows[k]);
        // A free row is kept when its name or any value survives the clearing of zero texts. SD 0
        // prints as "0.0" and the other values as "0.00", so both forms are cleared.
        bool empty = row.label.empty();
        for (auto& value : row.values) {
            if (value == "0.00" || value == "0.0")
                value.clear();
            empty = empty && value.empty();
        }
        if (!empty)
            rows.push_back(row);
    }
    return rows;
}
