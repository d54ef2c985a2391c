#pragma once

#include "evaluation/CompensationRecords.h"

#include <array>
#include <string>
#include <vector>

class CAuswertung;
class CAusgleichsberechnung;
struct CBauleistung;

// The texts of one point deducted by single values.
struct DeductionPointTexts {
    std::string number;
    std::string shortfall;
    std::string sd;
    std::string factor;
    std::string ep;
    std::string area;
    std::string deduction;
};

// The result of one item: single-value total, mean deduction, the larger of the two, and
// the points behind the single-value total.
struct ItemDeductionResult {
    bool enabled = false;
    std::string singleTotal;
    std::string mean;
    std::string maximum;
    std::vector<DeductionPointTexts> points;
};

// What the result page of the deduction wizard shows.
struct DeductionResult {
    std::string currencyLabel; // "[EUR]"
    CEinheitspreisTabelle unitPrices;
    std::array<ItemDeductionResult, kItems> items; // by item index
    std::string total;
};

// Opening the result page: reads the lot's deduction settings into the evaluation again (the
// starting settings when the lot has none). Under the regional rule LSA the billing unit
// price of a package is always the sum of its layers' prices (EP_berechnen 0); the result is
// whether the user may choose it.
bool OpenDeductionResult(CAuswertung& evaluation);
// The deduction as the wizard leaves it, for the reports and exports that show it without
// the wizard: the compensation's billing thicknesses go into the evaluation, the point
// compensation builds the deduction list, and the lot's stored settings and partial areas are
// read (OpenDeductionResult).
void PrepareStoredDeduction(CAuswertung& evaluation, const CAusgleichsberechnung& compensation);
// The result from the evaluation's settings and its deduction list (built by the point
// compensation): unit prices, single-value deductions on fresh rows, mean deductions, maxima
// and total. The single-value totals are also written into the settings.
DeductionResult ComputeDeductionResult(CAuswertung& evaluation);
// Both steps: the result of the deduction as it is stored.
DeductionResult StoredDeductionResult(CAuswertung& evaluation,
                                      const CAusgleichsberechnung& compensation);

// The label of an item: "Tragschicht 1", "Binderschicht", "Deckschicht", "Decke",
// "Decke + TS" ("DS+BS+TS" under the 25 rules), "Tragschicht 2".
std::string DeductionItemLabel(const CBauleistung& lot, int item);
