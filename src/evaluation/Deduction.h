#pragma once

#include "evaluation/ColumnBlocks.h"
#include "evaluation/CompensationRecords.h"
#include "records/DeductionRecord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CAuswertung;

// Layer type codes by which the deduction rows are set up.
enum DeductionTypeCode : int {
    kTypeTS = 0,
    kTypeTS2 = 1,
    kTypeBS = 2,
    kTypeDS = 3,
    kTypeFS = 4,
    kTypeDecke = 5,
    kTypePackage = 6,
};

// The order in which the items are computed, shown and printed: TS, TS2, BS, DS, Decke,
// package. The single-value totals of the settings are held in this order as well.
inline constexpr std::array<int, kItems> kItemPageOrder = {kItemTS, kItemTS2,   kItemBS,
                                                           kItemDS, kItemDecke, kItemPackage};

// A deduction row of one item, or the accumulator of its deduction by single values.
struct CAbzugszeile {
    // The row: a copy of the item's column block, whether the item is enabled, the factor.
    ColumnBlock block;
    int enabled = 0;
    double factor = 0;
    std::string factorText;

    // The accumulator: the texts of the current point, the deduction value, and the count,
    // sum and not-granted flag of the item.
    std::string number;
    std::string sdText;
    std::string epText;
    std::string areaText;
    std::string deductionText;
    double deductionValue = 0;
    std::string shortfallText;
    int32_t count = 0;
    double sum = 0;
    uint8_t notGranted = 0;
    std::string sumText;
};

// One calculation: the deduction rows and the accumulators by item index, and the points of
// the deduction list below in each item (built when the rows are set up).
struct CAbzugszeilen {
    std::array<CAbzugszeile, kItems> rows;
    std::array<CAbzugszeile, kItems> accumulators;
    std::array<std::vector<int>, kItems> pointsBelow;
    std::array<std::unordered_map<std::string, int>, kItems> pointsBelowByNumber;
};

// Fills the evaluation's unit-price table from its deduction settings and column blocks.
void ComputeUnitPrices(CAuswertung& evaluation);
// The billing unit price of an item (its slot of the unit-price table).
const std::string& ItemEP(const CAuswertung& evaluation, int item);
// Sets up the row of a layer type code; may recompute the billing unit price of its item.
void SetUpRow(CAuswertung& evaluation, int typeCode, CAbzugszeile& row);
// Computes the unit prices and sets up the six rows (and the index of the points below).
// Set up again whenever the deduction list or the settings changed.
void SetUpRows(CAuswertung& evaluation, CAbzugszeilen& rows);
// The number of points of the deduction list below the limit in the item.
int CountBelow(const CAuswertung& evaluation, int item);
// The deduction of the j-th point (1-based) below in the item, added to the accumulator;
// false when that point does not lie below the limit (the accumulator's point texts are then
// empty). `rows` must have been set up from the evaluation.
bool PointDeduction(CAbzugszeile& accumulator, const CAuswertung& evaluation, int item, int j,
                    const CAbzugszeilen& rows);
// Sets up the rows and deducts every point of every item that takes part; `onPoint` sees
// the accumulator after each point that was deducted.
void SingleValueDeduction(CAbzugszeilen& rows, CAuswertung& evaluation,
                          const std::function<void(int item, const CAbzugszeile&)>& onPoint = {});
// The area an item's deduction by the mean is priced over (0 for the package DS + TS).
float MeanArea(const CAbzugsberechnung& settings, int item);
// The deduction by the mean of items 0, 1, 2, 3 and 5 ("%.2f", empty for none).
std::string MeanDeduction(const CAuswertung& evaluation, int item);

// The larger of the two deductions of every item, by item index, and their sum.
struct DeductionTotals {
    std::array<std::string, kItems> maxima;
    std::string total;
};
DeductionTotals ComputeDeductionTotals(const std::array<std::string, kItems>& singleTotals,
                                       const std::array<std::string, kItems>& means);
