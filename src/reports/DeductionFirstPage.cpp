#include "base/Localise.h"
#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/BillingLabels.h"
#include "evaluation/Deduction.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"
#include "reports/DeductionReport.h"
#include "reports/Druck.h"
#include "reports/FormatText.h"

namespace {

// Page 1 below line 14 is divided into 54 sub-lines of height g; every section hangs from
// its top line m.
struct FirstPage {
    CDruck& d;
    Surface& s;
    const CAuswertung& evaluation;
    const DeductionReportData& data;
    // Height of one sub-line, set by PrintDeductionFirstPage from the room below y[14].
    int g = 0;
    int L = 0; // left and right table edges
    int R = 0;
    // Right edge of the label column; each section divides the span from x2 to R into its value
    // columns.
    int x2 = 0;

    // y falls down the page, so a positive count moves below m and a negative one above it; with g
    // 30, Below(1000, 3.4) gives 1000 - 102 = 898.
    int Below(int m, double subLines) const { return m - static_cast<int>(subLines * g); }

    // Titles stand 1.4 sub-lines above the section's top rule.
    void Title(int m, const std::string& title) const {
        CFormatText text(s);
        text.SetFontSize(14);
        text.SetWeight(kWeightBold);
        text.PutText(title, L, Below(m, -1.4));
    }

    // Caption lines sit 0.1 and 1.1 sub-lines below m, and Unit adds a third at 2.1, inside the
    // three-sub-line header band that each table closes with a rule at Below(m, 3).
    void Caption(int m, int x, const std::string& first, const std::string& second = "") const {
        CFormatText text(s);
        text.SetFontSize(12);
        text.SetAlignment(kAlignCentre);
        text.PutText(first, x, Below(m, 0.1));
        if (!second.empty())
            text.PutText(second, x, Below(m, 1.1));
    }

    void Unit(int m, int x, const std::string& unit) const {
        CFormatText text(s);
        text.SetFontSize(10);
        text.SetAlignment(kAlignCentre);
        text.PutText(unit, x, Below(m, 2.1));
    }

    // The row label centred in the label column, with a note mark behind it. A label wider
    // than the column is printed smaller, on two lines when needed, from a little higher up
    // so that it stays inside its row.
    void Label(int top, const std::string& label, const std::string& note) const {
        // An empty label draws nothing, note mark included.
        if (label.empty())
            return;
        CFormatText text(s);
        text.SetFontSize(12);
        text.SetAlignment(kAlignCentre);
        // Room for the label inside the column from L to x2, less a fifth of a unit as margin.
        const int width = x2 - L - d.unit / 5;
        if (text.MeasureText(label + note).width <= width) {
            text.PutTextWithNote(d.xTabs[1], top, note, label);
            return;
        }
        // Smaller, and wrapped when needed, from a little higher up; the note stands at the
        // column's right edge beside the first line.
        text.SetFontSize(8);
        // Measured at size 8, the size at which the note is printed below.
        const int noteWidth = note.empty() ? 0 : text.MeasureText(note).width;
        // The reduced label starts 0.3 sub-lines above the row top.
        const int first = Below(top, -0.3);
        text.SetFontSize(10);
        // The fitted width gives up twice the note width so that the centred text keeps clear of
        // the note on the right.
        text.PutTextFitted(label, d.xTabs[1], first, width - 2 * noteWidth);
        if (note.empty())
            return;
        text.SetFontSize(8);
        text.SetAlignment(kAlignLeft);
        text.PutText(note, x2 - d.unit / 10 - noteWidth, first);
    }

    void Across(int y, int from, int to) const { d.HorizontalLine(s, y, from, to); }
    void Down(int x, int from, int to) const { d.VerticalLine(s, x, from, to); }
};

// Empty values leave the cell blank; others get the localised decimal separator.
void PutRight(CFormatText& text, const std::string& value, int x, int y) {
    if (!value.empty())
        text.PutTextRight(LocaliseDecimals(value), x, y);
}

// Only the four single layers have an offer price of their own in the settings; every other item
// gives 0.
float OfferPrice(const CAbzugsberechnung& settings, int item) {
    switch (item) {
    case kItemTS:
        return settings.AEP_TS;
    case kItemTS2:
        return settings.AEP_TS2;
    case kItemBS:
        return settings.AEP_BS;
    case kItemDS:
        return settings.AEP_DS;
    default:
        return 0;
    }
}

// The row label of the means and totals. Under the 25 rules the Decke row has no label of
// its own, yet it carries the deductions of surface and binder course together: it takes
// the title of its single-value section.
std::string MeansRowLabel(const CBauleistung& lot, int item) {
    return item == kItemDecke ? SingleValueSectionLabel(lot, item) : DeductionRowLabel(lot, item);
}

// An item reaches its evaluation column block through kItemColumn.
const ColumnBlock& BlockOf(const CAuswertung& evaluation, int item) {
    return evaluation.Column(kItemColumn[static_cast<size_t>(item)]);
}

void PrintUnitPrices(const FirstPage& p) {
    // The section's top line sits two sub-lines below the rule at y[14].
    const int m = p.Below(p.d.yTabs[14], 2);
    const CAbzugsberechnung& settings = p.evaluation.deductionSettings;
    const CBauleistung& lot = p.evaluation.Lot();
    const bool rules25 = UsesRules25(lot);
    const bool computedEP = settings.EP_berechnen != 0;
    const std::string& currency = p.data.result.currencyLabel;
    // The value area is cut into eighths: odd positions hold the value columns and even ones the
    // ÷, * and = signs.
    const int b = (p.R - p.x2) / 8;
    const auto at = [&](int k) { return p.x2 + k * b; };

    p.Title(m, "Ermittlung der Abrechnungseinheitspreise");
    p.Caption(m, (p.L + p.x2) / 2, "Schicht");
    p.Caption(m, at(1), "Abrechnungs-", "dicke");
    p.Caption(m, at(2), "÷");
    p.Caption(m, at(3), "Solldicke");
    p.Caption(m, at(4), "*");
    p.Caption(m, at(5), "Angebots-", "einheitspreis");
    p.Caption(m, at(6), "=");
    p.Caption(m, at(7), "Abrechnungs-", "einheitspreis");
    p.Unit(m, at(1), "[cm]");
    p.Unit(m, at(3), "[cm]");
    p.Unit(m, at(5), currency);
    p.Unit(m, at(7), currency);

    CFormatText text(p.s);
    text.SetFontSize(12);
    text.SetAlignment(kAlignRight);
    const int shift = p.d.unit / 24;
    const CEinheitspreisTabelle& prices = p.data.result.unitPrices;
    for (size_t k = 0; k < kItemPageOrder.size(); ++k) {
        const int item = kItemPageOrder[k];
        // Rows are two sub-lines apart, from 3.4, which is 0.4 below the header rule at 3.
        const int top = p.Below(m, 3.4 + 2.0 * static_cast<double>(k));
        const bool package = item == kItemDecke || item == kItemPackage;
        // The " 2)" mark on Decke and package rows, shown only when the EP is not computed, points
        // to the footnote that PrintPriceFootnote prints under the same condition.
        p.Label(top, DeductionRowLabel(lot, item), package && !computedEP ? " 2)" : "");
        // A disabled item keeps its label but gets no values, its EP included.
        if (!p.evaluation.itemEnabled[static_cast<size_t>(item)])
            continue;
        const ColumnBlock& block = BlockOf(p.evaluation, item);
        const std::string& ep = ItemEP(p.evaluation, item);
        // The Decke row gets figures only with its single-value setting on and outside the 25
        // rules; its offer price comes from prices[4].
        if (item == kItemDecke) {
            if (!settings.Einzel[kItemDecke] || rules25)
                continue;
            PutRight(text, block.billing, at(1) + shift, top);
            PutRight(text, block.sd, at(3) + shift, top);
            PutRight(text, prices[4], at(5) + shift, top);
        } else if (item == kItemPackage) {
            // The package shows thickness and offer price only when the EP is computed; its EP is
            // printed either way.
            if (computedEP) {
                PutRight(text, block.billing, at(1) + shift, top);
                PutRight(text, block.sd, at(3) + shift, top);
                PutRight(text, prices[5], at(5) + shift, top);
            }
        } else {
            PutRight(text, block.billing, at(1) + shift, top);
            PutRight(text, block.sd, at(3) + shift, top);
            // A single layer's offer price comes from the settings as a number printed with two
            // decimals.
            text.PutNumber(at(5) + shift, top, OfferPrice(settings, item), 2);
        }
        PutRight(text, ep, at(7) + shift, top);
    }

    p.d.SelectThinPen(p.s);
    for (int k : {0, 3, 5, 7, 9, 11, 13, 15})
        p.Across(p.Below(m, k), p.L, p.R);
    for (int x : {p.L, p.x2, p.R})
        p.Down(x, m, p.Below(m, 15));
    // The sign columns' dividers start at 2, leaving the signs in the header clear.
    for (int k : {2, 4, 6})
        p.Down(at(k), p.Below(m, 2), p.Below(m, 15));
}

void PrintPriceFootnote(const FirstPage& p, int top) {
    // Any non-zero EP_berechnen means no " 2)" marks were printed, so the footnote is left out.
    if (p.evaluation.deductionSettings.EP_berechnen)
        return;
    CFormatText text(p.s);
    text.SetFontSize(8);
    text.PutText("2)  = Berechnung des EP durch Summierung der EP der Einzelschichten",
                 p.L + p.d.unit / 4, top);
}

void PrintMeanDeductions(const FirstPage& p) {
    // The unit-price table ends at 2 + 15 = 17, so this title at 19 - 1.4 = 17.6 sits 0.6
    // sub-lines below it.
    const int m = p.Below(p.d.yTabs[14], 19);
    const CAbzugsberechnung& settings = p.evaluation.deductionSettings;
    const CBauleistung& lot = p.evaluation.Lot();
    const bool rules25 = UsesRules25(lot);
    const std::string& currency = p.data.result.currencyLabel;
    // Fiftieths of the value area, so that the nine columns and signs can take fractional
    // positions.
    const double r = (p.R - p.x2) / 50.0;
    const auto at = [&](double k) { return p.x2 + static_cast<int>(k * r); };

    p.Title(m, "Ermittlung des Abzugs aufgrund der Mittelwerte");
    p.Caption(m, (p.L + p.x2) / 2, "Schicht");
    p.Caption(m, at(4.5), "Unterschreit.", "d. Grenzd.");
    p.Caption(m, at(9.5), "÷");
    p.Caption(m, at(14), "Solldicke");
    p.Caption(m, at(19), "*");
    p.Caption(m, at(21), "Faktor");
    p.Caption(m, at(23), "*");
    p.Caption(m, at(27.5), "Einh.-Preis");
    p.Caption(m, at(32.5), "*");
    p.Caption(m, at(37), "Fläche");
    p.Caption(m, at(42), "=");
    p.Caption(m, at(46.5), "Abzug");
    p.Unit(m, at(4.5), "[cm]");
    p.Unit(m, at(14), "[cm]");
    p.Unit(m, at(27.5), currency);
    p.Unit(m, at(37), "[m²]");
    p.Unit(m, at(46.5), currency);

    // Five fixed items, matching the five row bands that the rules below draw down to 13.
    const int items[] = {kItemTS, kItemTS2, kItemBS, kItemDS, kItemDecke};
    for (size_t k = 0; k < std::size(items); ++k) {
        const int item = items[k];
        const auto i = static_cast<size_t>(item);
        const int top = p.Below(m, 3.4 + 2.0 * static_cast<double>(k));
        // The " 1)" mark flags items counted by mean value, except items for which
        // IsTragdeckschichtItem holds.
        const bool marked = settings.Mittel[i] && !IsTragdeckschichtItem(lot, item);
        p.Label(top, MeansRowLabel(lot, item), marked ? " 1)" : "");

        const ColumnBlock& block = BlockOf(p.evaluation, item);
        // Both are stored as text; an empty or unreadable text reads as 0.
        const double limit = ParseNumber(block.meanLimit);
        const double billing = ParseNumber(block.billing);
        // Figures appear only for items counted by mean value, for BS only under the 25 rules, and
        // only when the limit exceeds the billing thickness; e.g. limit "3.5" and billing "3.2"
        // print a shortfall of 0,30.
        if (!settings.Mittel[i] || (item == kItemBS && !rules25) || !(limit > billing))
            continue;
        CFormatText text(p.s);
        text.SetFontSize(12);
        text.SetAlignment(kAlignRight);
        // The Decke row under the 25 rules takes 4.5; every other row takes 3.75.
        const double factor = item == kItemDecke && rules25 ? 4.5 : 3.75;
        PutRight(text, Printf("%.2f", limit - billing), at(6.25), top);
        PutRight(text, Printf("%.1f", ParseNumber(block.sd)), at(16.25), top);
        PutRight(text, Printf("%.2f", ParseNumber(ItemEP(p.evaluation, item))), at(29.25), top);
        PutRight(text, Printf("%.2f", MeanArea(settings, item)), at(40.25), top);
        // The deduction is read preformatted from data.means rather than recomputed from the
        // figures above.
        PutRight(text, p.data.means[i], p.R - static_cast<int>(2 * r), top);
        text.SetAlignment(kAlignCentre);
        text.PutText(LocaliseDecimals(Printf("%.2f", factor)), at(21), top);
    }

    p.d.SelectThinPen(p.s);
    for (int k : {0, 3, 5, 7, 9, 11, 13})
        p.Across(p.Below(m, k), p.L, p.R);
    for (int x : {p.L, p.x2, p.R})
        p.Down(x, m, p.Below(m, 13));
    for (double k : {9.5, 19.0, 23.0, 32.5, 42.0})
        p.Down(at(k), p.Below(m, 2), p.Below(m, 13));
}

void PrintTotals(const FirstPage& p) {
    // The means table ends at 19 + 13 = 32, so this title at 34 - 1.4 = 32.6 again sits 0.6 below
    // the previous table.
    const int m = p.Below(p.d.yTabs[14], 34);
    const CAbzugsberechnung& settings = p.evaluation.deductionSettings;
    const CBauleistung& lot = p.evaluation.Lot();
    const std::string& currency = p.data.result.currencyLabel;
    // Sixths of the value area: at(1), at(3) and at(5) are column centres, at(2) and at(4) their
    // dividers.
    const double c = (p.R - p.x2) / 6.0;
    const auto at = [&](double k) { return p.x2 + static_cast<int>(k * c); };
    const int labelX = (p.L + p.x2) / 2;

    p.Title(m, "Ermittlung des Gesamtabzuges");
    p.Caption(m, labelX, "Schicht");
    p.Caption(m, at(1), "Abzug", "Einzelwerte");
    p.Caption(m, at(3), "Abzug", "Mittelwerte");
    p.Caption(m, at(5), "Maximum", "(Spalte 2 oder 3)");
    for (int k : {1, 3, 5})
        p.Unit(m, at(k), currency);
    CFormatText numbers(p.s);
    numbers.SetFontSize(10);
    numbers.SetAlignment(kAlignCentre);
    // Column numbers 1 to 4 fill the strip between the rules at 3 and 4, for the caption "(Spalte
    // 2 oder 3)" to refer to.
    const int numberTop = p.Below(m, 3);
    numbers.PutText("1", labelX, numberTop);
    numbers.PutText("2", at(1), numberTop);
    numbers.PutText("3", at(3), numberTop);
    numbers.PutText("4", at(5), numberTop);

    CFormatText text(p.s);
    text.SetFontSize(12);
    text.SetAlignment(kAlignRight);
    const int shift = static_cast<int>(3 * c / 8);
    for (size_t k = 0; k < kItemPageOrder.size(); ++k) {
        const int item = kItemPageOrder[k];
        const auto i = static_cast<size_t>(item);
        // Rows start at 4.6, 0.6 below the column-number strip, and are two sub-lines apart.
        const int top = p.Below(m, 4.6 + 2.0 * static_cast<double>(k));
        const bool marked =
            (settings.Mittel[i] || settings.Einzel[i]) && !IsTragdeckschichtItem(lot, item);
        p.Label(top, MeansRowLabel(lot, item), marked ? " 1)" : "");
        PutRight(text, p.data.result.items[i].singleTotal, at(1) + shift, top);
        PutRight(text, p.data.means[i], at(3) + shift, top);
        PutRight(text, p.data.maxima[i], at(5) + shift, top);
    }
    const int totalTop = p.Below(m, 16.6);
    text.PutTextRight("Gesamtabzug", at(4) - p.d.unit / 8, totalTop);
    // A total of exactly "0.00" leaves the cell empty; any other text, even a zero in another
    // format, is printed.
    if (p.data.total != "0.00")
        PutRight(text, p.data.total, at(5) + shift, totalTop);

    p.d.SelectThinPen(p.s);
    for (int k : {0, 3, 4, 6, 8, 10, 12, 14, 16})
        p.Across(p.Below(m, k), p.L, p.R);
    // Only the total cell reaches down to 18; the rule at 18 and the dividers at at(4) and R box
    // it below the table.
    p.Across(p.Below(m, 18), at(4), p.R);
    for (int x : {p.L, p.x2, at(2)})
        p.Down(x, m, p.Below(m, 16));
    for (int x : {at(4), p.R})
        p.Down(x, m, p.Below(m, 18));
    // The package has no deduction by the mean: its cell is crossed out.
    p.s.DrawLine({at(2), p.Below(m, 14)}, {at(4), p.Below(m, 16)});
    p.s.DrawLine({at(2), p.Below(m, 16)}, {at(4), p.Below(m, 14)});

    CFormatText notes(p.s);
    notes.SetFontSize(8);
    // Footnote 1) stands at 16.5, and the price footnote follows at 17.25.
    notes.PutText("1)  = Schicht(enpaket) wurde in der Abzugsberechnung berücksichtigt",
                  p.L + p.d.unit / 4, p.Below(m, 16.5));
    PrintPriceFootnote(p, p.Below(m, 17.25));
}

} // namespace

void PrintDeductionFirstPage(CDruck& druck, Surface& surface, const CAuswertung& evaluation,
                             const DeductionReportData& data, int pageCount) {
    const CTabulatorArray& x = druck.xTabs;
    const CTabulatorArray& y = druck.yTabs;
    CFormatText text(surface);
    text.SetAlignment(kAlignCentre);
    text.SetFontSize(9);
    // The page count comes from the caller so that page 1 shows the report's full length.
    text.PutText(Printf("Blatt-Nr.: 1 von %d", pageCount), x[8], y[3]);
    text.SetFontSize(16);
    text.SetWeight(kWeightBold);
    text.PutText("Ermittlung des Abzugs bei Unterschreitung der Einbaudicke", druck.middle, y[10]);
    text.SetFontSize(12);
    text.SetWeight(kWeightNormal);
    druck.RegulationTitle(text, evaluation.Title());
    druck.SelectThinPen(surface);
    druck.HorizontalLine(surface, y[14]);

    FirstPage page{druck, surface, evaluation, data};
    // The room between y[14] and the bottom margin is split into 54 sub-lines, rounded to the
    // nearest whole; e.g. 2430 tenths of a millimetre give g = 45.
    page.g = static_cast<int>((y[14] - druck.bottom) / 54.0 + 0.5);
    // Tables are inset by a sixth of a unit on either side.
    page.L = druck.left + druck.unit / 6;
    page.R = druck.right - druck.unit / 6;
    page.x2 = x[2];

    PrintUnitPrices(page);
    // Without any deduction, the sentence stands where the means section would begin, and the
    // price footnote sits 0.25 below the unit-price table's last rule at 17.
    if (!data.anyDeduction) {
        CFormatText sentence(surface);
        sentence.SetFontSize(14);
        sentence.SetWeight(kWeightBold);
        sentence.PutText("Es gibt keinen Abzug durch Unterschreitung der Einbaudicke", page.L,
                         page.Below(y[14], 18.6));
        PrintPriceFootnote(page, page.Below(y[14], 17.25));
        return;
    }
    PrintMeanDeductions(page);
    PrintTotals(page);
}
