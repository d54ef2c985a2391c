#pragma once

#include <cstdint>

class CAuswertung;
class CAusgleichsberechnung;

// Loads the evaluation of a lot as the evaluation view shows it after opening: runs the
// evaluation over the whole range, fills the compensation from it (stored or computed
// results; the billing thicknesses go into the column blocks) and reads the lot's deduction
// settings into it (the starting settings when the lot has none). False when the lot cannot
// be read; the evaluation is then empty.
bool LoadEvaluation(CAuswertung& evaluation, CAusgleichsberechnung& compensation, int32_t lotId);
// The same, for a caller that does not keep the compensation.
bool LoadEvaluation(CAuswertung& evaluation, int32_t lotId);
