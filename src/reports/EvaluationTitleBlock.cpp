/*
 * Prints the title block of the evaluation. First comes the heading on the 11-column grid: title,
 * measuring method, range, length and point count. Then, on the evaluation grid, come the column
 * captions, the formula line, the limit block (target thickness, formula, maximum, result), the
 * column numbers and the rules between them. CaptionOf and PackageFormula turn the layers the lot
 * has into caption texts, and ColumnShown drops the columns hidden under the 25 rules.
 * PrintEvaluationTitleBlock fixes the order, switching the grid before the parts that read their
 * positions from the CDruck tab arrays.
 */
#include "base/Localise.h"
#include "base/Printf.h"
#include "base/Strings.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Regulations.h"
#include "persistence/ValueListAccess.h"
#include "reports/Druck.h"
#include "reports/EvaluationReportParts.h"
#include "reports/FormatText.h"

#include <array>
#include <vector>

namespace {

struct ColumnCaption {
    std::vector<std::string> lines;
    std::string unit;
};

// The package of the lot holds the binder course (DS+BS+TS) or not (DS+TS).
bool PackageWithBinder(const CBauleistung& lot) {
    return HasBS(lot);
}

// Column 4 loses its caption lines when the lot has no TS but keeps its unit. The suffixes "1" and
// "2" appear only when both base courses are present.
ColumnCaption CaptionOf(const CBauleistung& lot, int column) {
    switch (column) {
    case 1:
        return {{"Station bzw.", "Bau-km"}, "[km]"};
    case 2:
        return {{"Messpunkt", "Nr. / Ort"}, "[-]"};
    case 3:
        return {{"Fundations-", "schicht"}, "[cm]"};
    case 4:
        if (!HasTS(lot))
            return {{}, "[cm]"};
        return {{"Trag-", "schicht", HasTS2(lot) ? "1" : ""}, "[cm]"};
    case 5:
        return {{"Trag-", "schicht", HasTS(lot) ? "2" : ""}, "[cm]"};
    case 6:
        return {{"Binder-", "schicht"}, "[cm]"};
    case 7:
        return {{"Deck-", "schicht"}, "[cm]"};
    case 8:
        return {{"Decke"}, "[cm]"};
    case 9:
        if (PackageWithBinder(lot))
            return {{"Deck- +", "Binder- +", "Tragsch."}, "[cm]"};
        return {{"Deck- +", "Trag-", "schicht"}, "[cm]"};
    case 10:
        return {{"Bemerkungen"}, ""};
    default:
        return {};
    }
}

// Which table columns make up the package ("4+5+8" and the like).
std::string PackageFormula(const CBauleistung& lot) {
    // For a lot with TS and TS2 and a binder course outside the 25 rules, the text grows to "4+5+"
    // and then "4+5+8"; without a binder course it ends as "4+5+7". Under the 25 rules the layer
    // columns are listed instead: TS, BS and DS give "4+6+7+", which the loop below trims to
    // "4+6+7".
    std::string text;
    if (HasTS(lot))
        text += "4+";
    if (HasTS2(lot))
        text += "5+";
    if (UsesRules25(lot)) {
        if (HasBS(lot))
            text += "6+";
        if (HasDS(lot))
            text += "7+";
    } else if (!HasBS(lot)) {
        text += "7";
    } else if (PackageWithBinder(lot)) {
        if (!text.empty())
            text += "8";
    } else {
        text += "6";
    }
    while (!text.empty() && text.back() == '+')
        text.pop_back();
    return text;
}

} // namespace

void PrintEvaluationHeading(const EvaluationPage& page, const std::string& title) {
    CDruck& d = page.druck;
    const CTabulatorArray& x = d.xTabs;
    const CTabulatorArray& y = d.yTabs;
    const CBauleistung& lot = page.evaluation.Lot();
    CFormatText text(page.surface);
    text.SetAlignment(kAlignCentre);
    text.SetFontSize(14);
    text.SetWeight(kWeightBold);
    // The title is centred at the page middle in size 14 bold, with the evaluation's own title
    // below it in size 10.
    text.PutText(title, d.middle, y[10]);
    text.SetFontSize(10);
    text.SetWeight(kWeightNormal);
    text.PutText(page.evaluation.Title(), d.middle, y[11] - d.lineHeight / 3);

    // The range caption and value start half a grid unit right of x[3].
    const int rangeX = x[3] + d.unit / 2;
    text.SetFontSize(d.tableSize);
    text.SetWeight(kWeightBold);
    text.PutText("Messmethode:", x[1], y[13]);
    text.PutText("Bereich [km]:", rangeX, y[13]);
    text.PutText("Gesamtlänge [m]:", x[6], y[13]);
    text.PutText("Anzahl der Messpunkte:", x[8], y[13]);
    text.SetWeight(kWeightNormal);
    PutIfAny(text, MessmethodeName(d.db, lot.Messmethode_ID), x[1], y[14]);
    // The counter-pole belongs to the measuring method; it stands in the free line below it.
    const std::string counterPole = GegenpolName(d.db, lot.Gegenpol_ID);
    if (!Trim(counterPole).empty())
        text.PutText(counterPole, x[1], y[15]);
    PutIfAny(text, page.evaluation.RangeText(), rangeX, y[14]);
    PutIfAny(text, page.evaluation.LengthText(), x[6], y[14]);
    // The point count is printed even when it is zero, unlike the optional texts above it.
    text.PutText(Printf("%d", page.evaluation.PointCount()), x[8], y[14]);
}

namespace {

void PrintColumnHeads(const EvaluationPage& page) {
    CDruck& d = page.druck;
    const CTabulatorArray& x = d.xTabs;
    const CBauleistung& lot = page.evaluation.Lot();
    CFormatText text(page.surface);
    text.SetAlignment(kAlignCentre);
    text.SetFontSize(d.tableSize);
    // Column 10 (remarks) is always shown, since ColumnShown hides only columns 3 and 8.
    for (int column = 1; column <= 10; ++column) {
        if (!ColumnShown(lot, column))
            continue;
        const ColumnCaption caption = CaptionOf(lot, column);
        const int centre = x.CellCentre(column, -1);
        text.SetWeight(kWeightBold);
        for (size_t k = 0; k < caption.lines.size(); ++k)
            PutIfAny(text, caption.lines[k], centre, TextTop(d, 16 + static_cast<int>(k)));
        text.SetWeight(kWeightNormal);
        PutIfAny(text, caption.unit, centre, TextTop(d, 20));
    }

    text.SetWeight(kWeightBold);
    if (ColumnShown(lot, 8) && PackageWithBinder(lot))
        text.PutText("6+7", x.CellCentre(8, -1), TextTop(d, 19));
    PutIfAny(text, PackageFormula(lot), x.CellCentre(9, -1), TextTop(d, 19));
    // The texture depth is printed with one decimal in the remarks column, and only when
    // RautiefeOK is set.
    if (lot.RautiefeOK)
        text.PutText(LocaliseDecimals(Printf("Rautiefe: %.1f mm", lot.Rautiefe)),
                     x.CellCentre(10, -1), TextTop(d, 19));
}

void PrintLimitBlock(const EvaluationPage& page) {
    CDruck& d = page.druck;
    const CTabulatorArray& x = d.xTabs;
    const CBauleistung& lot = page.evaluation.Lot();
    CFormatText text(page.surface);
    text.SetAlignment(kAlignCentre);
    text.SetFontSize(d.tableSize);
    text.SetWeight(kWeightBold);
    const int captionX = x.CellCentre(2, -1);
    text.PutText("Solldicke (SD)", captionX, TextTop(d, 21));
    text.PutText("Formel", captionX, TextTop(d, 22));
    text.PutText("maximal", captionX, TextTop(d, 23));
    text.PutText("Ergebnis", captionX, TextTop(d, 24));
    const int limitX = x.CellCentre(1, -1);
    text.PutText("Grenzdicke", limitX, TextTop(d, 22));
    text.PutText("der", limitX, TextTop(d, 23));
    text.PutText("Einzeldicke", limitX, TextTop(d, 24));

    // Only columns that have both SD and sum texts get limit values; the captions and column
    // numbers are printed regardless.
    for (int column = 3; column <= 9; ++column) {
        const ColumnBlock& block = page.evaluation.Column(EvaluationColumnOf(column));
        if (!ColumnShown(lot, column) || !ColumnHasResults(block))
            continue;
        const int centre = x.CellCentre(column, -1);
        text.SetWeight(kWeightNormal);
        PutIfAny(text, LocaliseLeadingDecimals(block.sd), centre, TextTop(d, 21));
        // A set kRuleCm bit prints the formula line in normal weight and a clear bit prints it
        // bold; kRulePercent does the same for the maximum line.
        text.SetWeight(block.ruleBits & kRuleCm ? kWeightNormal : kWeightBold);
        PutIfAny(text, LocaliseDecimals(block.times), centre, TextTop(d, 22));
        text.SetWeight(block.ruleBits & kRulePercent ? kWeightNormal : kWeightBold);
        PutIfAny(text, LocaliseDecimals(block.minus), centre, TextTop(d, 23));
        text.SetWeight(kWeightBold);
        PutIfAny(text, LocaliseDecimals(block.limit), centre, TextTop(d, 24));
    }

    for (int column = 1; column <= 10; ++column)
        text.PutText(Printf("%d", column), x.CellCentre(column, -1), TextTop(d, 25));
}

void PrintTitleRules(const EvaluationPage& page) {
    CDruck& d = page.druck;
    Surface& s = page.surface;
    const CTabulatorArray& x = d.xTabs;
    const CTabulatorArray& y = d.yTabs;
    d.SelectThickPen(s);
    // Thick rules close the caption area (16 to 21), the SD line (21 to 22) and the column-number
    // row (25 to 26). The rows in between get thin separators and a dotted line at 24 above the
    // result.
    for (int line : {16, 21, 22, 25, 26})
        d.HorizontalLine(s, y[line]);
    for (int k = 1; k <= 9; ++k) {
        d.VerticalLine(s, x[k], y[16], y[21]);
        d.VerticalLine(s, x[k], y[25], y[26]);
    }
    d.SelectThinPen(s);
    for (int k = 1; k <= 9; ++k)
        d.VerticalLine(s, x[k], y[21], y[25]);
    d.SelectDottedPen(s);
    d.HorizontalLine(s, y[24], x[2], x[9]);
}

} // namespace

void PrintEvaluationTitleBlock(const EvaluationPage& page) {
    // The heading is laid out on the 11-column grid and the rest on the evaluation grid, so each
    // grid switch must come before the parts that use it.
    page.druck.GridEleven();
    PrintEvaluationHeading(page, "Auswertung der Dickenmessung");
    page.druck.GridEvaluation();
    PrintColumnHeads(page);
    PrintLimitBlock(page);
    PrintTitleRules(page);
}
