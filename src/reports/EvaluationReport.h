#pragma once

#include <limits>

class CAuswertung;
class CDb;
class CDruck;
class Surface;
struct PrintSetup;

// The evaluation report ("Auswertung der Dickenmessung"): title block, one table row per
// evaluation line of the selected range, carry-overs and subtotals between pages, and on
// the last page the summary, the footnote and the signature block.

// Page 1 takes 28 lines, every further page 27.
inline constexpr int kEvaluationFirstPageLines = 28;
inline constexpr int kEvaluationFurtherPageLines = 27;
// The pages for this many lines; at least one.
int EvaluationPageCount(int lines);
// The lines of the evaluation's selected range.
int EvaluationRangeLines(const CAuswertung& evaluation);

// Draws page `page` of `pageCount`. The page is set up (0.1 mm) with 63 lines on the last
// page and 56 on the others, both on the fixed 63-line grid. The sheet number counts
// `numberedPages` when pages follow the table (the thickness profile).
void PrintEvaluationPage(CDruck& druck, Surface& surface, const CAuswertung& evaluation, int page,
                         int pageCount, int numberedPages = 0);

// The evaluation on screen: one long page of 1850 x 43 * EvaluationScreenLines units
// (0.1 mm, y up from 0 at the top), with the title block, every line of the range without
// page breaks and the summary right after the last line.
inline constexpr int kEvaluationScreenWidth = 1850;
inline constexpr int kEvaluationScreenLineHeight = 43;
int EvaluationScreenLines(const CAuswertung& evaluation);
// `firstLine` and `lastLine` (lines of 43 units from the top) bound the table rows that are
// drawn, so that a window draws only the rows it shows; the title block and the summary are
// always drawn.
void DrawEvaluationScreen(CDb& db, const PrintSetup& setup, Surface& surface,
                          const CAuswertung& evaluation, int firstLine = 0,
                          int lastLine = std::numeric_limits<int>::max());
