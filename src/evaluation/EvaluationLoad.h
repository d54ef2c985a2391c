#pragma once

#include <cstdint>

class CAuswertung;

// Loads the evaluation of a lot as the evaluation view shows it after opening: runs the
// evaluation over the whole range and reads the lot's deduction settings into it (the
// starting settings when the lot has none). False when the lot cannot be read; the
// evaluation is then empty.
bool LoadEvaluation(CAuswertung& evaluation, int32_t lotId);
