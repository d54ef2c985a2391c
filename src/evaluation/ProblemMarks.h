#pragma once

#include "evaluation/ColumnBlocks.h"
#include "evaluation/EvaluationLine.h"

#include <cstdint>

// The colour marking of problem values ("Problemwerte farblich markieren"), shared by the
// printout, the evaluation view and the workbook export.
enum class ProblemShade {
    None,
    Below,     // a value below its single-value limit: red
    Missing,   // below because the value is missing: yellow
    Zero,      // below because the value is zero: blue
    MeanAbove, // a mean above the single-value limit: green
};

// The shade of the line's value in evaluation column `column`.
ProblemShade LineValueShade(const CAuswertungszeile& line, int column);
// The shade of a column's mean against the column's single-value limit.
ProblemShade MeanShade(double mean, const ColumnBlock& block);

struct ShadeColour {
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
};
// The colour of a shade; `brightness` (MarkBrightness, 0..255) is the level of the two
// weaker components. None is white.
ShadeColour ShadeColourOf(ProblemShade shade, int brightness);
