/*
 * Reads a lot's deduction settings into the evaluation and turns them into the texts of the
 * wizard's result page. The evaluation carries all shared state: `deductionSettings`,
 * `unitPrices`, `itemEnabled` and the deduction list. `OpenDeductionResult` loads the settings.
 * `PrepareStoredDeduction` writes the billing thicknesses, runs the point compensation and then
 * reloads the settings. `ComputeDeductionResult` builds unit prices, collects each point deducted
 * by single values through a callback, adds mean deductions and merges both into per-item maxima
 * and a total. The deduction list must already exist before `ComputeDeductionResult` runs, which
 * is why `StoredDeductionResult` prepares first.
 */
#include "evaluation/DeductionResult.h"

#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/Deduction.h"
#include "evaluation/PointCompensation.h"
#include "evaluation/Regulations.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ValueListAccess.h"

bool OpenDeductionResult(CAuswertung& evaluation) {
    const int32_t lotId = evaluation.Lot().Bauleistung_ID;
    CAbzugsberechnung settings;
    // A failed read may leave the struct partly filled, so it is reset to the defaults and tied to
    // this lot.
    if (!GetDeduction(evaluation.Db(), lotId, settings)) {
        settings = CAbzugsberechnung{};
        settings.Bauleistung_ID = lotId;
    }
    evaluation.deductionSettings = settings;
    // The forced `EP_berechnen` of 0 is only set in the evaluation's copy; nothing is written
    // here.
    if (evaluation.Lot().SpAuswertung == kRegionalLSA) {
        evaluation.deductionSettings.EP_berechnen = 0;
        return false;
    }
    return true;
}

void PrepareStoredDeduction(CAuswertung& evaluation, const CAusgleichsberechnung& compensation) {
    compensation.WriteBillingThicknesses(evaluation);
    CompensatePoints(evaluation);
    // Runs last, so the settings are reloaded after the compensation. Its return value is not
    // needed here, but the regional LSA override still applies.
    OpenDeductionResult(evaluation);
}

DeductionResult StoredDeductionResult(CAuswertung& evaluation,
                                      const CAusgleichsberechnung& compensation) {
    PrepareStoredDeduction(evaluation, compensation);
    return ComputeDeductionResult(evaluation);
}

DeductionResult ComputeDeductionResult(CAuswertung& evaluation) {
    DeductionResult result;
    CAbzugsberechnung& settings = evaluation.deductionSettings;
    // For example a currency named EUR gives "[EUR]".
    result.currencyLabel = "[" + WaehrungName(evaluation.Db(), settings.Waehrungs_ID) + "]";
    // Fills `evaluation.unitPrices`, which is copied into the result at the end.
    ComputeUnitPrices(evaluation);
    CAbzugszeilen rows;
    // The callback receives the item index for each deducted point. Points are appended to that
    // item's list in the order the deduction reports them.
    SingleValueDeduction(rows, evaluation, [&](int item, const CAbzugszeile& accumulator) {
        result.items[static_cast<size_t>(item)].points.push_back(
            {accumulator.number, accumulator.shortfallText, accumulator.sdText,
             accumulator.factorText, accumulator.epText, accumulator.areaText,
             accumulator.deductionText});
    });
    std::array<std::string, kItems> singleTotals;
    std::array<std::string, kItems> means;
    // `k` is the page position and `i` is the item index. `EinzelSummen[k]` therefore stores the
    // totals in page order, while the result arrays stay indexed by item.
    for (size_t k = 0; k < kItemPageOrder.size(); ++k) {
        const auto i = static_cast<size_t>(kItemPageOrder[k]);
        singleTotals[i] = rows.accumulators[i].sumText;
        settings.EinzelSummen[k] = singleTotals[i];
        means[i] = MeanDeduction(evaluation, kItemPageOrder[k]);
    }
    // Takes the larger of the single-value total and the mean deduction for each item, and sums
    // those maxima.
    const DeductionTotals totals = ComputeDeductionTotals(singleTotals, means);
    for (size_t i = 0; i < result.items.size(); ++i) {
        ItemDeductionResult& item = result.items[i];
        // The enabled state comes from the evaluation's `itemEnabled`, not from the single or mean
        // flags of the settings.
        item.enabled = evaluation.itemEnabled[i] != 0;
        item.singleTotal = singleTotals[i];
        item.mean = means[i];
        item.maximum = totals.maxima[i];
    }
    result.total = totals.total;
    result.unitPrices = evaluation.unitPrices;
    return result;
}

// Unknown item indices yield an empty label.
std::string DeductionItemLabel(const CBauleistung& lot, int item) {
    switch (item) {
    case kItemTS:
        return "Tragschicht 1";
    case kItemBS:
        return "Binderschicht";
    case kItemDS:
        return "Deckschicht";
    case kItemDecke:
        return "Decke";
    case kItemPackage:
        return UsesRules25(lot) ? "DS+BS+TS" : "Decke + TS";
    case kItemTS2:
        return "Tragschicht 2";
    default:
        return {};
    }
}
