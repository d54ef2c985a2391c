/*
 * Prints the body of the evaluation table, one grid row per evaluation line. A row is either an
 * object heading centred across the page or a measurement row with station, point number, lateral
 * position, one value per shown column and a shortened remark. The carry-over row opens a
 * continued page and the subtotal rows close a full one; both use the column sums that CDruck
 * computes over the range. With problem marking on, cells are shaded before their texts are drawn,
 * so the texts stay on top.
 */
#include "base/Localise.h"
#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/ProblemMarks.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"
#include "reports/Druck.h"
#include "reports/EvaluationReportParts.h"
#include "reports/FormatText.h"

#include <array>

namespace {

// Indexed by print column 0 to 10. Columns 0, 1, 2 and 10 (station, point, remarks) carry no
// evaluation value and map to -1.
constexpr std::array<int, 11> kEvaluationColumnOfPrint = {
    -1,        -1,        -1,           kColumnFS,      kColumnTS, kColumnTS2,
    kColumnBS, kColumnDS, kColumnDecke, kColumnPackage, -1};

// The station a ditto mark stands for: that of the nearest earlier measurement line with a
// station of its own.
std::string StationOfDitto(const CAuswertung& evaluation, int lineIndex) {
    // Object lines and other ditto stations are skipped; if no earlier line has a station, the row
    // shows nothing.
    for (int i = lineIndex - 1; i >= 0; --i) {
        const CAuswertungszeile& line = evaluation.Line(i);
        if (line.object == 0 && line.station != kDittoMark)
            return line.station;
    }
    return {};
}

void ShadeProblem(const EvaluationPage& page, const CAuswertungszeile& line, int column, int row) {
    CDruck& d = page.druck;
    const int x1 = d.xTabs[column - 1];
    const int x2 = d.xTabs[column];
    const int y1 = d.yTabs[row];
    const int y2 = d.yTabs[row + 1];
    // None and MeanAbove leave the cell unshaded. Missing values are shaded yellow, zero values
    // blue and values below the limit red, each filling exactly one cell from yTabs[row] to
    // yTabs[row + 1].
    switch (LineValueShade(line, EvaluationColumnOf(column))) {
    case ProblemShade::None:
    case ProblemShade::MeanAbove:
        break;
    case ProblemShade::Missing:
        d.ShadeYellow(page.surface, x1, y1, x2, y2);
        break;
    case ProblemShade::Zero:
        d.ShadeBlue(page.surface, x1, y1, x2, y2);
        break;
    case ProblemShade::Below:
        d.ShadeRed(page.surface, x1, y1, x2, y2);
        break;
    }
}

// Closes grid row `row` with its bottom rule. `columns` adds the separators x[1] to x[9]; object
// rows leave them out so their name runs across the table.
void RowRules(const EvaluationPage& page, int row, bool columns) {
    CDruck& d = page.druck;
    d.SelectThinPen(page.surface);
    if (columns)
        for (int k = 1; k <= 9; ++k)
            d.VerticalLine(page.surface, d.xTabs[k], d.yTabs[row], d.yTabs[row + 1]);
    d.HorizontalLine(page.surface, d.yTabs[row + 1]);
}

void PrintMeasurementLine(const EvaluationPage& page, const CAuswertungszeile& line, int lineIndex,
                          int row, bool firstOfPage) {
    CDruck& d = page.druck;
    const CTabulatorArray& x = d.xTabs;
    const CBauleistung& lot = page.evaluation.Lot();
    if (d.setup.options.markProblems)
        for (int column = 3; column <= 9; ++column)
            if (ColumnShown(lot, column))
                ShadeProblem(page, line, column, row);

    CFormatText text(page.surface);
    text.SetFontSize(d.tableSize);
    text.SetAlignment(kAlignCentre);
    const int top = TextTop(d, row);
    // Only the first row of a page resolves a ditto mark, so a continued page never opens with a
    // bare ditto.
    const std::string station = firstOfPage && line.station == kDittoMark
                                    ? StationOfDitto(page.evaluation, lineIndex)
                                    : line.station;
    PutIfAny(text, station, x.CellCentre(1, -1), top);
    // Point number and lateral position share cell 2, placed at 25 and 75 percent of its width.
    PutIfAny(text, line.number, x.PointInCell(2, 25, -1), top);
    PutIfAny(text, line.lateral, x.PointInCell(2, 75, -1), top);
    for (int column = 3; column <= 9; ++column)
        if (ColumnShown(lot, column))
            PutIfAny(
                text,
                LocaliseDecimals(line.valueTexts[static_cast<size_t>(EvaluationColumnOf(column))]),
                x.CellCentre(column, -1), top);
    text.SetAlignment(kAlignLeft);
    // The remark fills the space from x[9] to the right edge, less 25 units.
    PutIfAny(text, FitRemark(text, line.remark, d.right - x[9] - 25), x.LeftInCell(9), top);
}

} // namespace

int EvaluationColumnOf(int printColumn) {
    // Out-of-range print columns give -1, like the columns without values.
    if (printColumn < 0 || printColumn >= static_cast<int>(kEvaluationColumnOfPrint.size()))
        return -1;
    return kEvaluationColumnOfPrint[static_cast<size_t>(printColumn)];
}

bool ColumnShown(const CBauleistung& lot, int printColumn) {
    // Every column is shown unless the lot uses the 25 rules, which hide print columns 3 and 8.
    return !(UsesRules25(lot) && (printColumn == 3 || printColumn == 8));
}

bool ColumnHasResults(const ColumnBlock& block) {
    return !block.sd.empty() && !block.sum.empty();
}

int TextTop(const CDruck& druck, int line) {
    // Offsets the text by a sixth of a line height from grid line k; with a line height of 43 that
    // is 43 / 6 = 7 units.
    return druck.yTabs[line] - druck.lineHeight / 6;
}

void PutIfAny(CFormatText& text, const std::string& content, int x, int y) {
    if (!content.empty())
        text.PutText(content, x, y);
}

std::string FitRemark(CFormatText& text, const std::string& remark, int width) {
    std::string fitted = remark;
    // Each pass measures the whole text again. An empty remark, or one that already fits, comes
    // back unchanged.
    while (!fitted.empty() && text.MeasureText(fitted).width > width) {
        // Drop the last character with the continuation bytes of its UTF-8 form.
        size_t end = fitted.size() - 1;
        // For "Maß", end starts on the continuation byte of "ß" and steps back to its lead byte,
        // so erase removes both bytes; end > 0 stops at the first byte.
        while (end > 0 && (static_cast<unsigned char>(fitted[end]) & 0xC0) == 0x80)
            --end;
        fitted.erase(end);
    }
    return fitted;
}

void PrintEvaluationRow(const EvaluationPage& page, int lineIndex, int row, bool firstOfPage) {
    CDruck& d = page.druck;
    const CAuswertungszeile& line = page.evaluation.Line(lineIndex);
    // A non-zero object marks a heading row. Its name is centred at d.middle with 5 units of extra
    // character spacing, the spacing is reset before the rule, and the row gets no values or
    // column separators.
    if (line.object != 0) {
        CFormatText text(page.surface);
        text.SetFontSize(d.tableSize);
        text.SetAlignment(kAlignCentre);
        text.SetCharacterExtra(5);
        PutIfAny(text, line.objectName, d.middle, TextTop(d, row));
        text.SetCharacterExtra(0);
        RowRules(page, row, false);
        return;
    }
    PrintMeasurementLine(page, line, lineIndex, row, firstOfPage);
    RowRules(page, row, true);
}

void PrintFillerRow(const EvaluationPage& page, int row) {
    RowRules(page, row, true);
}

void PrintCarryOver(const EvaluationPage& page, int pageStart) {
    CDruck& d = page.druck;
    const CTabulatorArray& x = d.xTabs;
    const int row = 26;
    // ColumnSums fills d.sums and d.counts from FirstLine() up to pageStart. PrintSubtotals passes
    // lastPrinted + 1, so both calls pass the first line not yet summed as the end.
    d.ColumnSums(page.evaluation, page.evaluation.FirstLine(), pageStart);
    CFormatText text(page.surface);
    text.SetFontSize(d.tableSize);
    text.SetWeight(kWeightBold);
    text.PutTextRight("Übertrag", x[2] - d.lineHeight / 6, TextTop(d, row));
    text.SetWeight(kWeightNormal);
    text.SetAlignment(kAlignCentre);
    for (int column = 3; column <= 9; ++column) {
        const auto c = static_cast<size_t>(EvaluationColumnOf(column));
        // Columns with a zero sum stay blank, so a carry-over shows only layers already measured.
        if (ColumnShown(page.evaluation.Lot(), column) && d.sums[c] > 0)
            text.PutText(LocaliseDecimals(Printf("%.2f", d.sums[c])), x.CellCentre(column, -1),
                         TextTop(d, row));
    }
    d.SelectThinPen(page.surface);
    d.HorizontalLine(page.surface, d.yTabs[row + 1]);
    // Separators start at x[2], leaving cells 1 and 2 joined for the caption that ends
    // right-aligned at x[2].
    for (int k = 2; k <= 8; ++k)
        d.VerticalLine(page.surface, x[k], d.yTabs[row], d.yTabs[row + 1]);
}

void PrintSubtotals(const EvaluationPage& page, int lastPrinted) {
    CDruck& d = page.druck;
    Surface& s = page.surface;
    const CTabulatorArray& x = d.xTabs;
    const CTabulatorArray& y = d.yTabs;
    d.ColumnSums(page.evaluation, page.evaluation.FirstLine(), lastPrinted + 1);
    CFormatText text(s);
    text.SetFontSize(d.tableSize);
    text.SetWeight(kWeightBold);
    text.PutTextRight("Zwischensumme", x[2] - d.lineHeight / 6, TextTop(d, 54));
    text.PutTextRight("Istdicke (arithm. Mittel)", x[2] - d.lineHeight / 6, TextTop(d, 55));
    text.SetWeight(kWeightNormal);
    text.SetAlignment(kAlignCentre);
    for (int column = 3; column <= 9; ++column) {
        const auto c = static_cast<size_t>(EvaluationColumnOf(column));
        // Skipping columns without counted values keeps the mean from dividing by zero. For
        // example, a sum of 24.6 over 6 values prints 24.60 and a mean of 4.10.
        if (!ColumnShown(page.evaluation.Lot(), column) || d.counts[c] <= 0)
            continue;
        const double mean = d.sums[c] / d.counts[c];
        if (d.setup.options.markProblems &&
            MeanShade(mean, page.evaluation.Column(static_cast<int>(c))) != ProblemShade::None)
            d.ShadeGreen(s, x[column - 1], y[55], x[column], y[56]);
        const int centre = x.CellCentre(column, -1);
        text.PutText(LocaliseDecimals(Printf("%.2f", d.sums[c])), centre, TextTop(d, 54));
        text.PutText(LocaliseDecimals(Printf("%.2f", mean)), centre, TextTop(d, 55));
    }
    d.SelectThickPen(s);
    d.HorizontalLine(s, y[54]);
    d.HorizontalLine(s, y[55], x[2], d.right);
    // The column separators run from the subtotal line down to the page bottom.
    for (int k = 2; k <= 8; ++k)
        d.VerticalLine(s, x[k], y[54], d.bottom);
}
