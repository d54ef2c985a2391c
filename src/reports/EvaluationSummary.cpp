/*
 * Draws the closing block of the evaluation table: five caption lines (sum, arithmetic mean,
 * billing thickness and the two-line limit of the billing thickness), one value column for each
 * shown evaluation column that has results, then the regional-rule footnote and the signature
 * block. PrintEvaluationSummary writes the texts and collects the printed columns. SummaryRules
 * then draws the grid and frames those columns with thick lines, and PrintSignatureBlock places
 * everything below the five summary lines. Callers pass the grid line of the first summary line,
 * and every position comes from the CDruck tab arrays.
 */
#include "base/DateText.h"
#include "base/Localise.h"
#include "evaluation/Auswertung.h"
#include "evaluation/ProblemMarks.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"
#include "reports/Druck.h"
#include "reports/EvaluationReportParts.h"
#include "reports/FormatText.h"
#include "reports/ReportSignatures.h"

namespace {

// The rules span grid lines first to first + 5. Thin lines divide the value rows, thick lines
// frame the caption cells and each framed column, and the dotted line at first + 4 joins the two
// lines of the limit caption inside framed columns.
void SummaryRules(const EvaluationPage& page, int first, const std::vector<int>& framed) {
    CDruck& d = page.druck;
    Surface& s = page.surface;
    const CTabulatorArray& x = d.xTabs;
    const CTabulatorArray& y = d.yTabs;
    const int last = first + 5;
    d.SelectThinPen(s);
    for (int k = 1; k <= 3; ++k)
        d.HorizontalLine(s, y[first + k], x[2], x[8]);
    d.HorizontalLine(s, y[last], x[2], d.right);
    for (int k = 3; k <= 8; ++k)
        d.VerticalLine(s, x[k], y[first], y[last]);

    d.SelectThickPen(s);
    d.HorizontalLine(s, y[first]);
    for (int k : {1, 2, 3, 5})
        d.HorizontalLine(s, y[first + k], d.left, x[2]);
    d.VerticalLine(s, x[2], y[first], y[last]);
    for (int column : framed) {
        d.VerticalLine(s, x[column - 1], y[first], y[last]);
        d.VerticalLine(s, x[column], y[first], y[last]);
        for (int k : {1, 2, 3, 5})
            d.HorizontalLine(s, y[first + k], x[column - 1], x[column]);
    }
    d.SelectDottedPen(s);
    for (int column : framed)
        d.HorizontalLine(s, y[first + 4], x[column - 1], x[column]);
}

// Without an evaluation date the text still carries the place and ", den " with nothing after it.
std::string PlaceAndDate(const CBauleistung& lot) {
    const std::string date =
        lot.Auswertungsdatum != 0 ? FormatTimestampDate(lot.Auswertungsdatum) : std::string();
    return lot.Auswertungsort + ", den " + date;
}

// Footnote of a regional rule and the signature block; `first` is the summary's first line.
void PrintSignatureBlock(const EvaluationPage& page, int first) {
    CDruck& d = page.druck;
    const CTabulatorArray& x = d.xTabs;
    const CTabulatorArray& y = d.yTabs;
    const CBauleistung& lot = page.evaluation.Lot();
    const int footLine = y[first + 5];
    const int left = d.left + d.lineHeight / 2;
    CFormatText text(page.surface);
    text.SetFontSize(d.tableSize);
    const std::string footnote = RegionalRuleFootnote(lot.SpAuswertung);
    if (!footnote.empty())
        text.PutText("* = " + footnote, left, footLine - static_cast<int>(0.3 * d.lineHeight));

    // With a footnote, the captions sit 1.2 line heights from the footnote line instead of half a
    // line, which keeps them clear of the footnote text.
    const int captionY = footnote.empty() ? footLine - d.lineHeight / 2
                                          : footLine - static_cast<int>(1.2 * d.lineHeight);
    text.SetWeight(kWeightBold);
    // Signature option 2 hides the contractor caption and option 1 hides the client caption; the
    // place and date caption is always printed.
    if (!d.SignatureOption(2))
        text.PutText("Aufgestellt AN:", left, captionY);
    text.PutText("Ort/Datum:", x[4], captionY);
    if (!d.SignatureOption(1))
        text.PutText("Geprüft AG:", x[7], captionY);

    text.SetWeight(kWeightNormal);
    text.SetAlignment(kAlignCentre);
    const std::string place = PlaceAndDate(lot);
    text.PutText(place, x[4] + d.unit / 2, y[first + 7] - d.lineHeight / 2);
    // On paper the signatures end at the bottom of the line area, four lines below the
    // summary; the screen page ends a line later.
    const int bottom = y[first + 9] + 2;
    DrawSignatureRules(d, page.surface, bottom + static_cast<int>(d.lineHeight / 1.8),
                       text.MeasureText(place).width);
}

} // namespace

void PrintEvaluationSummary(const EvaluationPage& page, int first) {
    CDruck& d = page.druck;
    const CTabulatorArray& x = d.xTabs;
    const CBauleistung& lot = page.evaluation.Lot();
    CFormatText text(page.surface);
    text.SetFontSize(d.tableSize);
    text.SetWeight(kWeightBold);
    const int captionX = x[2] - d.lineHeight / 6;
    const char* const captions[] = {"Summe", "Istdicke (arith. Mittel)", "Abrechnungsdicke",
                                    "Grenzdicke der", "Abrechnungsdicke"};
    for (int k = 0; k < 5; ++k)
        text.PutTextRight(captions[k], captionX, TextTop(d, first + k));

    text.SetAlignment(kAlignCentre);
    // Only columns collected here get a frame, so the thick rules surround just the columns that
    // carry values.
    std::vector<int> framed;
    for (int column = 3; column <= 9; ++column) {
        const ColumnBlock& block = page.evaluation.Column(EvaluationColumnOf(column));
        if (!ColumnShown(lot, column) || !ColumnHasResults(block))
            continue;
        framed.push_back(column);
        // When any problem shade applies to a column's mean, its mean cell (grid lines first + 1
        // to first + 2) is shaded green before the values are written over it.
        if (d.setup.options.markProblems &&
            MeanShade(ParseNumber(block.mean), block) != ProblemShade::None)
            d.ShadeGreen(page.surface, x[column - 1], d.yTabs[first + 1], x[column],
                         d.yTabs[first + 2]);
        // Summary row k shows values[k], so this order must match the captions above.
        const std::string values[] = {block.sum, block.mean, block.billing, block.meanFormula,
                                      block.meanLimit};
        const int centre = x.CellCentre(column, -1);
        for (int k = 0; k < 5; ++k)
            PutIfAny(text, LocaliseDecimals(values[k]), centre, TextTop(d, first + k));
    }
    SummaryRules(page, first, framed);
    PrintSignatureBlock(page, first);
}
