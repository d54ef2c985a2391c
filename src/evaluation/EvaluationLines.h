#pragma once

#include "evaluation/ColumnBlocks.h"
#include "evaluation/EvaluationLine.h"
#include "records/LotRecords.h"

#include <vector>

// A value text read as a number; the "* " mark of a capped or filled value is skipped.
double ValueTextNumber(const std::string& text);

// Judges value x of a column whose layer is (or is not) present against the column's
// single-value limit text.
void ApplyColumnRule(CAuswertungszeile& line, int column, bool layerPresent, float x,
                     const std::string& limit);

// Columns 4 (Decke) and 5 (DS+BS+TS) of a line from its layer columns. A layer column that
// shows a value (also a filled one) counts with that value.
void SetPackageColumns(CAuswertungszeile& line, const CBauleistung& lot,
                       const ColumnBlocks& blocks);

// The lines of the lot's points in list order, with a line before the first point at or
// after the start of each object (objects sorted by Station_Anfang).
std::vector<CAuswertungszeile> BuildEvaluationLines(const CBauleistung& lot,
                                                    const ColumnBlocks& blocks,
                                                    std::vector<CMesspunkt> points,
                                                    const std::vector<CBLObjekt>& objects);

// Regional rules LSA and Autobahn GmbH: a column with many missing values gets its
// single-value limit in place of each missing value.
void ApplyRegionalFill(std::vector<CAuswertungszeile>& lines, const CBauleistung& lot,
                       const ColumnBlocks& blocks);
