/*
 * Prints the evaluation report page by page, and draws it as one long screen page. Each page draws
 * the 11-column header and sheet number, then switches to the evaluation grid for the table rows.
 * Rows are split so that page 1 holds kEvaluationFirstPageLines and each further page
 * kEvaluationFurtherPageLines; EvaluationPageCount and PrintEvaluationPage both rely on this
 * split.
 */
#include "reports/EvaluationReport.h"

#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "reports/Druck.h"
#include "reports/EvaluationReportParts.h"
#include "reports/FormatText.h"

#include <algorithm>

namespace {

constexpr int kFirstTableLine = 26;
constexpr int kSummaryLine = 54;

} // namespace

void PrintSheetNumber(CDruck& druck, Surface& surface, int page, int pageCount) {
    // Resets the grid to 11 columns; PrintEvaluationPage calls this before GridEvaluation, which
    // the table rows need.
    druck.GridEleven();
    CFormatText text(surface);
    text.SetFontSize(8);
    text.SetAlignment(kAlignCentre);
    text.PutText(Printf("Blatt-Nr.: %d von %d", page, pageCount), druck.xTabs[8], druck.yTabs[3]);
}

int EvaluationPageCount(int lines) {
    if (lines <= kEvaluationFirstPageLines)
        return 1;
    const int further = lines - kEvaluationFirstPageLines;
    // Ceiling division of the overflow: with F first-page and N further lines, F + N + 1 lines
    // need 1 + 2 = 3 pages; 0 or fewer lines still give 1 page.
    return 1 + (further + kEvaluationFurtherPageLines - 1) / kEvaluationFurtherPageLines;
}

int EvaluationRangeLines(const CAuswertung& evaluation) {
    // Inclusive range; LastLine before FirstLine counts as 0.
    return std::max(evaluation.LastLine() - evaluation.FirstLine() + 1, 0);
}

void PrintEvaluationPage(CDruck& druck, Surface& surface, const CAuswertung& evaluation, int page,
                         int pageCount, int numberedPages) {
    page = std::max(page, 1);
    druck.tableSize = 8;
    druck.UseClientOf(evaluation);
    druck.PageHeader(surface);
    const EvaluationPage part{druck, surface, evaluation};
    PrintEvaluationTitleBlock(part);
    // The total shown is the larger of numberedPages and pageCount.
    PrintSheetNumber(druck, surface, page, std::max(numberedPages, pageCount));

    const int first = evaluation.FirstLine();
    const int last = evaluation.LastLine();
    const bool firstPage = page == 1;
    const int share = firstPage ? kEvaluationFirstPageLines : kEvaluationFurtherPageLines;
    // Page p ≥ 2 starts after the first page's share and p - 2 further shares.
    const int start =
        firstPage ? first
                  : first + kEvaluationFirstPageLines + (page - 2) * kEvaluationFurtherPageLines;
    // The last page may be partial; a page past the end prints no rows.
    const int printed = std::clamp(last - start + 1, 0, share);

    druck.GridEvaluation();
    int row = kFirstTableLine;
    if (!firstPage)
        PrintCarryOver(part, start);
    row += firstPage ? 0 : 1;
    for (int k = 0; k < printed; ++k)
        PrintEvaluationRow(part, start + k, row++, k == 0);
    // Filler rows pad every page to its full share.
    for (int k = printed; k < share; ++k)
        PrintFillerRow(part, row++);

    if (page < pageCount)
        PrintSubtotals(part, start + printed - 1);
    else
        PrintEvaluationSummary(part, kSummaryLine);
}

int EvaluationScreenLines(const CAuswertung& evaluation) {
    // 36 lines beyond the evaluation's own rows.
    return EvaluationRangeLines(evaluation) + 36;
}

void DrawEvaluationScreen(CDb& db, const PrintSetup& setup, Surface& surface,
                          const CAuswertung& evaluation, int firstLine, int lastLine) {
    surface.SetMapping(MappingMode::TenthMillimetre);
    const int lines = EvaluationScreenLines(evaluation);
    // The page set-up keeps 5 mm left, 1 mm right and 8 mm at top and bottom free; this
    // rectangle leaves exactly the screen page of 1850 units and 43 units per line.
    const Rect page{-50, 80, kEvaluationScreenWidth + 10,
                    -lines * kEvaluationScreenLineHeight - 80};
    CDruck druck(db, setup);
    // SetupPage takes the margins off again: left 0, right kEvaluationScreenWidth, top 0 and lower
    // limit -lines × kEvaluationScreenLineHeight, so lineHeight equals
    // kEvaluationScreenLineHeight.
    druck.SetupPage(surface, page, lines, false);
    druck.tableSize = 9;
    druck.UseClientOf(evaluation);
    druck.PageHeader(surface);
    const EvaluationPage part{druck, surface, evaluation};
    PrintEvaluationTitleBlock(part);

    druck.GridEvaluation();
    const int count = EvaluationRangeLines(evaluation);
    const int from = std::max(0, firstLine - kFirstTableLine);
    const int to = lastLine - kFirstTableLine < count ? lastLine - kFirstTableLine + 1 : count;
    for (int k = from; k < to; ++k)
        PrintEvaluationRow(part, evaluation.FirstLine() + k, kFirstTableLine + k, k == 0);
    // The summary follows the evaluation's last row, whichever part was drawn.
    PrintEvaluationSummary(part, kFirstTableLine + count);
}
