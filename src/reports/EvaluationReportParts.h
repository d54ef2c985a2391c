#pragma once

// The parts of the evaluation report, shared by its printed pages and its screen variant.

#include "evaluation/ColumnBlocks.h"
#include "records/LotRecords.h"

#include <string>

class CAuswertung;
class CDruck;
class CFormatText;
class Surface;

struct EvaluationPage {
    CDruck& druck;
    Surface& surface;
    const CAuswertung& evaluation;
};

// The evaluation column printed in table column 3 to 9 (FS, TS, TS2, BS, DS, Decke,
// package); -1 for the other table columns.
int EvaluationColumnOf(int printColumn);
// Columns 3 (FS) and 8 (Decke) are not printed under the 25 rules.
bool ColumnShown(const CBauleistung& lot, int printColumn);
// A column whose SD text or sum text is empty has no results to print.
bool ColumnHasResults(const ColumnBlock& block);
// The top of a text in grid line k.
int TextTop(const CDruck& druck, int line);
// Draws the text unless it is empty.
void PutIfAny(CFormatText& text, const std::string& content, int x, int y);

// The heading of lines 10 to 15 on the 11-column grid: the title, the regulation, measuring
// method, range, length and number of points.
void PrintEvaluationHeading(const EvaluationPage& page, const std::string& title);
// "Blatt-Nr.: page von pageCount" in the page header.
void PrintSheetNumber(CDruck& druck, Surface& surface, int page, int pageCount);

// Header texts, column captions, limit block and their rules (lines 10 to 25, rules down
// to line 26), on the 11-column grid and then the evaluation grid.
void PrintEvaluationTitleBlock(const EvaluationPage& page);

// One evaluation line in grid line `line`; the first row of a page prints a ditto station
// as the station it stands for.
void PrintEvaluationRow(const EvaluationPage& page, int lineIndex, int line, bool firstOfPage);
// An empty ruled row.
void PrintFillerRow(const EvaluationPage& page, int line);
// "Übertrag" in grid line 26: the sums from the first line of the range up to `pageStart`.
void PrintCarryOver(const EvaluationPage& page, int pageStart);
// "Zwischensumme" and the means in grid lines 54 and 55, up to and including `lastPrinted`.
void PrintSubtotals(const EvaluationPage& page, int lastPrinted);
// The summary of the range in grid lines `line` to `line` + 4, then the footnote of a
// regional rule and the signature block in the four lines below.
void PrintEvaluationSummary(const EvaluationPage& page, int line);

// The remark shortened from the end, one character at a time, until it is at most `width`
// wide in the text's font.
std::string FitRemark(CFormatText& text, const std::string& remark, int width);
