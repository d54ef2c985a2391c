#pragma once

#include "evaluation/CompensationRecords.h"

#include <string>
#include <vector>

class CAuswertung;

// The compensation by single values: sets the evaluation's item-enabled flags and builds
// its two lists from the measurement lines. The compensation list holds every point that
// was below in TS, BS or TS2 and was compensated; the deduction list every point that is
// still below a single-value limit afterwards, with the partial areas of its stored
// measuring point.
void CompensatePoints(CAuswertung& evaluation);

// Sets the point's below flags from its current values (32-bit comparisons with the
// limits of the items' columns); returns the first item in which it is below, or -1.
int TestBelow(CAbrechnungszeile& point, const CAuswertung& evaluation);
// Moves surplus between the items of one point by the lot's rules; each moved amount is
// recorded as the transfer of its pair and the values are rounded to two decimals.
void CompensatePoint(CAbrechnungszeile& point, const CAuswertung& evaluation);

// The integer part of value · 100 + 0.5, divided by 100.
float RoundTwoDecimals(float value);

// One line of a single-value compensation section of the report.
struct CompensationLine {
    std::string number;
    std::string before;
    std::string fromTS2;
    std::string fromBS;
    std::string fromDS;
    std::string after;
    std::string shortfall;
};

// The lines for the target item TS, TS2 or BS: the points of the compensation list that
// received surplus in that item, in list order.
std::vector<CompensationLine> CompensationLines(const CAuswertung& evaluation, int item);
