#pragma once

#include "evaluation/Compensation.h"

#include <array>
#include <string>
#include <vector>

// One row of the compensation table ("Ermittlung der Abrechnungsdicke"): the label and the
// texts of SD ("%.1f"), Ist, surplus, shortfall and AD ("%.2f"); an empty text shows nothing.
struct CompensationRow {
    std::string label;
    std::array<std::string, 5> values;
};

// The rows the compensation report prints: the lot's layers, then the free rows that hold
// anything.
std::vector<CompensationRow> CompensationRows(const CAusgleichsberechnung& compensation,
                                              const CBauleistung& lot);
