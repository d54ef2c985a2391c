/*
 * Draws the one-page compensation report: header and titles, a table of per-layer rows from
 * CompensationRows, a remarks area, a legend and the signature block. Every position is a CDruck x
 * or y tab plus fractions of d.unit or lineHeight, so the layout follows the page set-up. The
 * subtitle and the first legend lines depend on the lot's Ausgleich_nur1Schicht flag, and a fourth
 * legend line on UsesRules25. PrintCompensationPage sets tableSize to 9 and the client before
 * drawing the page header.
 */
#include "reports/CompensationReport.h"

#include "base/Localise.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/CompensationRows.h"
#include "evaluation/Regulations.h"
#include "reports/Druck.h"
#include "reports/FormatText.h"
#include "reports/ReportSignatures.h"

#include <array>
#include <vector>

namespace {

void PrintTable(CDruck& d, Surface& s, const std::vector<CompensationRow>& rows) {
    const CTabulatorArray& x = d.xTabs;
    const CTabulatorArray& y = d.yTabs;
    const int u = d.unit;
    const int lh = d.lineHeight;
    // Centres of the five value columns; row value k is printed at columnX[k]. The surplus or
    // shortfall caption spans columnX[2] and columnX[3] as two sub-columns, with columnX[4] at
    // x[8] for the billing thickness.
    const int columnX[] = {x[2] + 5 * u / 8, x[3] + 7 * u / 8, x[5] + u / 8, x[6] + 3 * u / 8,
                           x[8]};
    CFormatText text(s);
    text.SetAlignment(kAlignCentre);
    text.SetFontSize(12);
    const int captionY = y[15] - lh / 2;
    text.PutText("Mischgut", x[1], captionY);
    text.PutText("Solldicke", columnX[0], captionY);
    text.PutText("Istdicke", columnX[1], captionY);
    text.PutText("Mehr- oder Minderdicke", x[5] + 3 * u / 4, captionY);
    text.PutText("Abrechnungsdicke", columnX[4], captionY);
    // At size 12 the second line is wider than its column and ran over both of its rules.
    text.SetFontSize(10);
    // The second caption line of the actual-thickness column sits at y[17], below the partial rule
    // that splits the shared caption.
    text.PutText("(arithm. Mittel)", columnX[1], y[17] + lh / 3);
    text.SetFontSize(12);
    // Each of the five columns, the two sub-columns included, gets its own unit.
    for (int columnCentre : columnX)
        text.PutText("[cm]", columnCentre, y[18] + lh / 6);

    // Each row takes two grid lines from y[19]; row r hangs from y[19 + 2r], so seven rows reach
    // the bottom rule at y[33].
    for (size_t r = 0; r < rows.size(); ++r) {
        const int top = y[19 + 2 * static_cast<int>(r)] - lh / 2;
        text.PutText(rows[r].label, x[1], top);
        // Empty values leave the cell blank; the others get the localised decimal separator.
        for (size_t k = 0; k < rows[r].values.size(); ++k)
            if (!rows[r].values[k].empty())
                text.PutText(LocaliseDecimals(rows[r].values[k]), columnX[k], top);
    }

    d.SelectThinPen(s);
    // The step of 4 after 15 leaves the two-line caption band open, giving rules at 15, 19, 21,
    // and so on up to 33.
    for (int line = 15; line <= 33; line += line == 15 ? 4 : 2)
        d.HorizontalLine(s, y[line]);
    // This partial rule at y[17] spans only the shared surplus or shortfall caption, from x[4] +
    // u/2 to x[7].
    d.HorizontalLine(s, y[17], x[4] + u / 2, x[7]);
    // Full-height column dividers; the divider between the two sub-columns starts lower at y[17],
    // below their shared caption.
    for (int at : {x[2], x[3] + u / 4, x[4] + u / 2, x[7]})
        d.VerticalLine(s, at, y[15], y[33]);
    d.VerticalLine(s, x[5] + 3 * u / 4, y[17], y[33]);
}

void PrintRemarks(CDruck& d, Surface& s, const CAusgleichsberechnung& compensation) {
    const CTabulatorArray& x = d.xTabs;
    const CTabulatorArray& y = d.yTabs;
    const int lh = d.lineHeight;
    CFormatText text(s);
    text.SetFontSize(12);
    // Trailing blanks keep a gap between the right-aligned label and the remark text at x[2].
    text.PutTextRight("Bemerkungen:    ", x[2], y[35]);
    const int first = y[35] + lh / 6;
    // Remark k is printed 1.5 line heights below remark k - 1, starting just below y[35].
    for (size_t k = 0; k < compensation.remarks.size(); ++k)
        if (!compensation.remarks[k].empty())
            text.PutText(compensation.remarks[k], x[2] + d.unit / 10,
                         first - static_cast<int>(k) * 3 * lh / 2);
    d.SelectDottedPen(s);
    // Six passes draw twelve dotted writing rules, two for every three grid lines, one at y[line]
    // and one half a line height off y[line + 1].
    for (int line = 36; line <= 51; line += 3) {
        d.HorizontalLine(s, y[line], x[2], x[9]);
        d.HorizontalLine(s, y[line + 1] - lh / 2, x[2], x[9]);
    }
}

void PrintLegend(CDruck& d, Surface& s, bool onlyLayerAbove, bool rules25) {
    const CTabulatorArray& x = d.xTabs;
    const CTabulatorArray& y = d.yTabs;
    CFormatText text(s);
    text.SetFontSize(12);
    // The offset of 20 is 2 mm in the tenth-millimetre mapping that the compensation document sets
    // up.
    text.PutTextRight("Legende:    ", x[2], y[54] + 20);
    text.SetFontSize(11);
    if (onlyLayerAbove) {
        text.PutText(
            "Zum Ausgleich von Minderdicken einer Schicht wird an den Messstellen im Rahmen", x[2],
            y[54] + 20);
        text.PutText(
            "der Abzugsberechnung die Mehreinbaudicke der unmittelbar darüberliegenden Schicht",
            x[2], y[55] + 20);
    } else {
        text.PutText(
            "Zum Ausgleich von Minderdicken einer Schicht werden an den Messstellen im Rahmen",
            x[2], y[54] + 20);
        text.PutText("der Abzugsberechnung die Mehreinbaudicken aller darüberliegenden Schichten",
                     x[2], y[55] + 20);
    }
    text.PutText("unbegrenzt berücksichtigt.", x[2], y[56] + 20);
    // The 25 rules add a fourth legend line excluding surface-course surplus from the
    // compensation.
    if (rules25)
        text.PutText(
            "Ausnahme: Mehreinbaudicken von Deckschichten werden nicht zum Ausgleich herangezogen.",
            x[2], y[57] + 20);
}

} // namespace

void PrintCompensationPage(CDruck& druck, Surface& surface, const CAuswertung& evaluation,
                           const CAusgleichsberechnung& compensation) {
    druck.tableSize = 9;
    druck.UseClientOf(evaluation);
    druck.PageHeader(surface);
    // This one flag picks both the subtitle wording and the first two legend lines.
    const bool onlyLayerAbove = compensation.lot.Ausgleich_nur1Schicht != 0;
    const CTabulatorArray& y = druck.yTabs;
    CFormatText text(surface);
    text.SetAlignment(kAlignCentre);
    text.SetFontSize(16);
    text.SetWeight(kWeightBold);
    text.PutText("Ermittlung der Abrechnungsdicke", druck.middle, y[10]);
    text.SetFontSize(12);
    text.SetWeight(kWeightNormal);
    druck.RegulationTitle(text, evaluation.Title());
    text.PutText(onlyLayerAbove ? "(Ausgleich der Minderdicke mit der Mehrdicke der unmittelbar "
                                  "darüberliegenden Schicht)"
                                : "(Ausgleich der Minderdicke mit der Mehrdicke aller "
                                  "darüberliegender Schichten)",
                 druck.middle, y[13]);

    PrintTable(druck, surface, CompensationRows(compensation, evaluation.Lot()));
    PrintRemarks(druck, surface, compensation);
    PrintLegend(druck, surface, onlyLayerAbove, UsesRules25(evaluation.Lot()));
    PrintSignatureBlock(druck, surface, compensation.place, compensation.date);
}
