/*
 * Computes each item's mean deduction and merges the single-value and mean deductions into
 * per-item maxima and a total. `MeanArea` supplies the item's area from the settings; the package
 * has none. `MeanDeduction` prices the shortfall of the billing thickness below the mean limit,
 * relative to SD, with the factor, the billing unit price and the area. `ComputeDeductionTotals`
 * keeps the larger amount per item and adds the printed maxima.
 */
#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Deduction.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"

float MeanArea(const CAbzugsberechnung& settings, int item) {
    switch (item) {
    case kItemTS:
        return settings.Flaeche_TS;
    case kItemBS:
        return settings.Flaeche_BS;
    case kItemDS:
        return settings.Flaeche_DS;
    case kItemDecke:
        return settings.Flaeche_Decke;
    case kItemTS2:
        return settings.Flaeche_TS2;
    default:
        return 0;
    }
}

namespace {

std::string PositiveText(double value) {
    return value > 0 ? Printf("%.2f", value) : std::string();
}

} // namespace

std::string MeanDeduction(const CAuswertung& evaluation, int item) {
    const CAbzugsberechnung& settings = evaluation.deductionSettings;
    // The package never has a mean deduction, and neither does an item without its `Mittel` flag.
    if (item == kItemPackage || !settings.Mittel[static_cast<size_t>(item)])
        return {};
    const ColumnBlock& block = evaluation.Column(kItemColumn[static_cast<size_t>(item)]);
    const double s = ParseNumber(block.sd);
    const double m = ParseNumber(block.meanLimit);
    const double ad = ParseNumber(block.billing);
    // There is a deduction only when the limit exceeds the billing thickness.
    if (!(m > ad))
        return {};
    // Here only Decke switches to 4.5 under the 25 rules.
    const double f = item == kItemDecke && UsesRules25(evaluation.Lot()) ? 4.5 : 3.75;
    const double e = ParseNumber(ItemEP(evaluation, item));
    // The report prints the shortfall with two decimals and computes with that text.
    const double shortfall = ParseNumber(Printf("%.2f", m - ad));
    // Example: limit 4.00 and billing 3.70 give shortfall 0.30. With SD 4.00, factor 3.75, EP
    // 20.00 and area 1000, the result is 0.30 / 4.00 · 3.75 · 20 · 1000 = "5625.00".
    const std::string text = Printf("%.2f", shortfall / s * f * e * MeanArea(settings, item));
    return text == "0.00" ? std::string() : text;
}

DeductionTotals ComputeDeductionTotals(const std::array<std::string, kItems>& singleTotals,
                                       const std::array<std::string, kItems>& means) {
    DeductionTotals totals;
    double sum = 0;
    for (int item : kItemPageOrder) {
        const auto i = static_cast<size_t>(item);
        const double single = ParseNumber(singleTotals[i]);
        const double mean = ParseNumber(means[i]);
        // On a tie the mean is taken.
        const double maximum = mean >= single ? mean : single;
        totals.maxima[i] = PositiveText(maximum);
        // The sum adds the printed two-decimal maxima, so the total equals the sum of the shown
        // values.
        sum += ParseNumber(totals.maxima[i]);
    }
    // The total is empty when no item has a positive maximum.
    totals.total = PositiveText(sum);
    return totals;
}
