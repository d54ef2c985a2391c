/*
 * Gathers everything the deduction report prints in one pass, then draws any page from that stored
 * data. PrepareDeductionReport must run first: it fills the means, maxima and total, collects the
 * single-value sections, plans their pages and picks the signature page. DeductionPageCount and
 * PrintDeductionPage only read that result, so the page count and the drawn pages follow one plan.
 */
#include "reports/DeductionReport.h"

#include "evaluation/Auswertung.h"
#include "evaluation/Deduction.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"
#include "reports/Druck.h"
#include "reports/ReportSignatures.h"

#include <algorithm>

namespace {

// The deduction by the mean applies to the item: its flag is set and its mean-value limit
// lies above its billing thickness.
bool MeanApplies(const CAuswertung& evaluation, int item) {
    if (item == kItemPackage || !evaluation.deductionSettings.Mittel[static_cast<size_t>(item)])
        return false;
    const ColumnBlock& block = evaluation.Column(kItemColumn[static_cast<size_t>(item)]);
    // The texts are parsed as numbers; an equal limit and billing thickness give no deduction by
    // the mean.
    return ParseNumber(block.meanLimit) > ParseNumber(block.billing);
}

} // namespace

DeductionReportData PrepareDeductionReport(CAuswertung& evaluation) {
    DeductionReportData data;
    data.result = ComputeDeductionResult(evaluation);
    const CAbzugsberechnung& settings = evaluation.deductionSettings;
    const bool rules25 = UsesRules25(evaluation.Lot());

    // Counts the single-value points of each item with single values switched on, plus one per
    // item whose mean applies; only whether the count exceeds zero is kept.
    int deducted = 0;
    std::array<std::string, kItems> singleTotals;
    for (int item : kItemPageOrder) {
        const auto i = static_cast<size_t>(item);
        singleTotals[i] = data.result.items[i].singleTotal;
        if (settings.Einzel[i])
            deducted += static_cast<int>(data.result.items[i].points.size());
        if (MeanApplies(evaluation, item))
            ++deducted;
        // The binder course is deducted by its mean only under the 25 rules.
        if (item != kItemPackage && (item != kItemBS || rules25) && MeanApplies(evaluation, item))
            data.means[i] = MeanDeduction(evaluation, item);
    }
    data.anyDeduction = deducted > 0;
    const DeductionTotals totals = ComputeDeductionTotals(singleTotals, data.means);
    data.maxima = totals.maxima;
    data.total = totals.total;

    // Compensation sections come before all deduction sections, in the order TS, TS2, BS, and only
    // when they have lines.
    for (int item : {kItemTS, kItemTS2, kItemBS}) {
        const auto i = static_cast<size_t>(item);
        if (!settings.Einzel[i])
            continue;
        data.compensationLines[i] = CompensationLines(evaluation, item);
        if (!data.compensationLines[i].empty())
            data.sections.push_back(
                {true, item, static_cast<int>(data.compensationLines[i].size())});
    }
    for (int item : kItemPageOrder) {
        const auto i = static_cast<size_t>(item);
        if (settings.Einzel[i] && !data.result.items[i].points.empty())
            data.sections.push_back(
                {false, item, static_cast<int>(data.result.items[i].points.size())});
    }
    data.pages = PlanSingleValuePages(data.sections);
    // Page 1 is full down to its frame when anything is deducted.
    const int lastPage = 1 + static_cast<int>(data.pages.size());
    // Example: two single-value pages whose last has 5 lines left give lastPage 3; 5 is below 7,
    // so signaturePage is 4 and DeductionPageCount returns 4.
    const bool bottomFree =
        data.pages.empty() ? !data.anyDeduction
                           : LinesLeftOnLastPage(data.sections, data.pages) >= kSignatureBlockLines;
    data.signaturePage = bottomFree ? lastPage : lastPage + 1;
    return data;
}

int DeductionPageCount(const DeductionReportData& data) {
    return std::max(1 + static_cast<int>(data.pages.size()), data.signaturePage);
}

void PrintDeductionPage(CDruck& druck, Surface& surface, const CAuswertung& evaluation,
                        const DeductionReportData& data, int page, int pageCount) {
    druck.tableSize = 9;
    druck.UseClientOf(evaluation);
    druck.PageHeader(surface);
    // Page numbers up to 1 draw page 1; every later page, including one that holds only the
    // signature block, goes to PrintSingleValuePage.
    if (page <= 1)
        PrintDeductionFirstPage(druck, surface, evaluation, data, pageCount);
    else
        PrintSingleValuePage(druck, surface, evaluation, data, page, pageCount);
    if (page == data.signaturePage)
        PrintSignatureBlock(druck, surface, evaluation.Lot().AD_Ort, evaluation.Lot().AD_Datum);
}
