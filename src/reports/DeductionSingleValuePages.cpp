/*
 * Draws the pages after page 1 from the page plan in DeductionReportData. Each page gets its sheet
 * number, title and top rule, and then each planned piece of that page is printed in turn as a
 * compensation table or a deduction table. A PageWriter carries the writing position from piece to
 * piece, so each table starts where the previous one ended. It also records whether any deduction
 * stood in parentheses, for the note at the page's foot. The tables take the same lines that
 * PlanSingleValuePages reserves: six for the heading, one per row, one for a carry-over row, and
 * one or three to close.
 */
#include "base/Localise.h"
#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/BillingLabels.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"
#include "reports/DeductionReport.h"
#include "reports/Druck.h"
#include "reports/FormatText.h"

namespace {

// A section's column positions: its left edge plus k parts of its width.
struct SectionColumns {
    int left = 0;
    int right = 0;
    double part = 0;
    // Positions are truncated to whole units; for example, left 100 and part 12.5 put At(2.5) at
    // 131.
    int At(double k) const { return left + static_cast<int>(k * part); }
};

// The writing position moves down the page line by line.
struct PageWriter {
    CDruck& d;
    Surface& s;
    const CAuswertung& evaluation;
    const DeductionReportData& data;
    // P is the current writing position. It decreases as the writer moves down the page, and each
    // piece leaves it below its own table.
    int P = 0;
    bool anyNotGranted = false;

    // The result is truncated; for example, 1.1 lines at a line height of 50 give 55.
    int Lines(double count) const { return static_cast<int>(count * d.lineHeight); }

    // Title, captions and the two rules of a section; returns O, the top of its table.
    int Heading(const SectionColumns& columns, const std::string& title) {
        // O lies three lines below P, which leaves room for the title above it at O plus 4/3 of a
        // line. The captions fill the three lines below O, so a heading takes the six lines that
        // kSectionHeaderLines reserves.
        const int O = P - Lines(3);
        CFormatText text(s);
        text.SetFontSize(14);
        text.SetWeight(kWeightBold);
        text.PutText(title, columns.left, O + 4 * d.lineHeight / 3);
        d.SelectThinPen(s);
        d.HorizontalLine(s, O, columns.left, columns.right);
        d.HorizontalLine(s, O - Lines(3), columns.left, columns.right);
        P = O - Lines(3);
        return O;
    }

    void Caption(int O, int x, const std::string& first, const std::string& second = "") {
        CFormatText text(s);
        text.SetFontSize(12);
        text.SetAlignment(kAlignCentre);
        // The first caption line sits just under O and the second 1.1 lines down; Unit writes a
        // third line at 2.1 lines.
        text.PutText(first, x, O - d.lineHeight / 10);
        if (!second.empty())
            text.PutText(second, x, O - Lines(1.1));
    }

    void Unit(int O, int x, const std::string& unit) {
        CFormatText text(s);
        text.SetFontSize(10);
        text.SetAlignment(kAlignCentre);
        text.PutText(unit, x, O - Lines(2.1));
    }

    // Row text is placed a third of a line below P, the same offset the sum row uses.
    int RowTop() const { return P - d.lineHeight / 3; }
};

std::string Continued(const std::string& title, const SectionPiece& piece) {
    return piece.continued ? title + " (Fortsetzung)" : title;
}

void PutCentred(CFormatText& text, const std::string& value, int x, int y) {
    // An empty value leaves its cell blank.
    if (value.empty())
        return;
    text.SetAlignment(kAlignCentre);
    text.PutText(LocaliseDecimals(value), x, y);
}

void PutRight(CFormatText& text, const std::string& value, int x, int y) {
    if (!value.empty())
        text.PutTextRight(LocaliseDecimals(value), x, y);
}

void PrintCompensationPiece(PageWriter& w, const SingleValueSection& section,
                            const SectionPiece& piece) {
    CDruck& d = w.d;
    // The compensation table is divided into 47 parts between margins of a fourteenth of a unit on
    // each side.
    const SectionColumns q{d.left + d.unit / 14, d.right - d.unit / 14,
                           (d.right - d.unit / 14 - (d.left + d.unit / 14)) / 47.0};
    const std::string label = SingleValueSectionLabel(w.evaluation.Lot(), section.item);
    const int O = w.Heading(q, Continued("Ausgleich Einzelwerte " + label, piece));
    w.Caption(O, q.At(2.5), "LfdNr");
    w.Caption(O, q.At(9), "Messwert", "vor Ausgleich");
    w.Caption(O, q.At(22), "Ausgleich mit");
    CFormatText small(w.s);
    small.SetFontSize(12);
    small.SetAlignment(kAlignCentre);
    // These three sub-captions stand on the second caption line under "Ausgleich mit", at the
    // positions of the middle value columns.
    small.PutText("TS", q.At(16), O - w.Lines(1.1));
    small.PutText("BS", q.At(22), O - w.Lines(1.1));
    small.PutText("DS", q.At(28), O - w.Lines(1.1));
    w.Caption(O, q.At(35), "Messwert", "nach Ausgleich");
    w.Caption(O, q.At(43.5), "Unterschreitung", "der Grenzdicke");
    // The order of these positions must match the values array below, which puts fromTS2 under
    // "TS", fromBS under "BS" and fromDS under "DS".
    const double valueColumns[] = {9, 16, 22, 28, 35, 43.5};
    for (double k : valueColumns)
        w.Unit(O, q.At(k), "[cm]");

    CFormatText text(w.s);
    text.SetFontSize(12);
    const auto& lines = w.data.compensationLines[static_cast<size_t>(section.item)];
    for (int r = piece.firstRow; r < piece.firstRow + piece.rowCount; ++r) {
        const CompensationLine& line = lines[static_cast<size_t>(r)];
        const int top = w.RowTop();
        PutRight(text, line.number, q.At(2.5) + d.unit / 8, top);
        const std::string* values[] = {&line.before, &line.fromTS2, &line.fromBS,
                                       &line.fromDS, &line.after,   &line.shortfall};
        for (size_t k = 0; k < std::size(values); ++k)
            PutCentred(text, *values[k], q.At(valueColumns[k]), top);
        // Each row takes exactly one line, as the planner counts.
        w.P -= d.lineHeight;
    }
    // This blank line after the last row is the one closing line that the planner reserves for a
    // compensation section.
    w.P -= d.lineHeight;
    const int closing = w.P;

    d.SelectThinPen(w.s);
    d.HorizontalLine(w.s, closing, q.left, q.right);
    // The short rule spans only the "Ausgleich mit" group. The two verticals that start 1.2 lines
    // down split the group into its three sub-columns without cutting through its caption.
    d.HorizontalLine(w.s, O - w.Lines(1.1), q.At(13), q.At(31));
    for (int x : {q.left, q.At(5), q.At(13), q.At(31), q.At(39), q.right})
        d.VerticalLine(w.s, x, O, closing);
    for (int x : {q.At(19), q.At(25)})
        d.VerticalLine(w.s, x, O - w.Lines(1.2), closing);
}

// The sum of the granted deductions of rows [0, end); a deduction in parentheses reads 0.
double SumOfDeductions(const std::vector<DeductionPointTexts>& points, int end) {
    double sum = 0;
    // The sum starts at row 0 rather than at the piece's first row, so an Übertrag equals the
    // previous piece's Zwischensumme; for example, a piece starting at row 30 carries the sum of
    // rows 0 to 29.
    for (int r = 0; r < end; ++r)
        sum += ParseNumber(points[static_cast<size_t>(r)].deduction);
    return sum;
}

void PrintDeductionPiece(PageWriter& w, const SingleValueSection& section,
                         const SectionPiece& piece) {
    CDruck& d = w.d;
    const int unit = d.unit;
    // Deduction tables use 56 parts and wider margins of a sixth of a unit on each side.
    const SectionColumns s{d.left + unit / 6, d.right - unit / 6,
                           (d.right - unit / 6 - (d.left + unit / 6)) / 56.0};
    const auto i = static_cast<size_t>(section.item);
    const auto& points = w.data.result.items[i].points;
    const std::string& currency = w.data.result.currencyLabel;
    const std::string label = SingleValueSectionLabel(w.evaluation.Lot(), section.item);
    const int O = w.Heading(s, Continued("Abzüge Einzelwerte " + label, piece));
    w.Caption(O, s.At(2.5), "LfdNr");
    w.Caption(O, s.At(10), "Unterschreitung", "der Grenzdicke");
    w.Caption(O, s.At(15), "÷");
    w.Caption(O, s.At(19.5), "Solldicke");
    w.Caption(O, s.At(24.5), "*");
    // The factor stands in the caption as it is computed, without the user's separator.
    const bool higherFactor = (section.item == kItemDecke || section.item == kItemPackage) &&
                              UsesRules25(w.evaluation.Lot());
    w.Caption(O, s.At(26.5), Printf("%.2f", higherFactor ? 4.5 : 3.75));
    w.Caption(O, s.At(28.5), "*");
    w.Caption(O, s.At(33), "Abrechnungs-", "einheitspreis");
    w.Caption(O, s.At(38), "*");
    w.Caption(O, s.At(42.5), "zug. Fläche");
    w.Caption(O, s.At(47.5), "=");
    w.Caption(O, s.At(52), "Abzug");
    w.Unit(O, s.At(10), "[cm]");
    w.Unit(O, s.At(19.5), "[cm]");
    w.Unit(O, s.At(33), currency);
    w.Unit(O, s.At(42.5), "[m²]");
    w.Unit(O, s.At(52), currency);

    // The right edge of the amount column is shared by the Übertrag, every row and the sum, so all
    // amounts line up.
    const int amountX = s.right - 3 * unit / 8;
    CFormatText text(w.s);
    text.SetFontSize(12);
    // A continued piece begins with the carry-over row, which is the one extra line the planner
    // reserves for it.
    if (piece.continued) {
        const int top = w.RowTop();
        text.PutTextRight("Übertrag", s.At(5.5) - unit / 12, top);
        PutRight(text, Printf("%.2f", SumOfDeductions(points, piece.firstRow)), amountX, top);
        w.P -= d.lineHeight;
    }
    const int end = piece.firstRow + piece.rowCount;
    for (int r = piece.firstRow; r < end; ++r) {
        const DeductionPointTexts& point = points[static_cast<size_t>(r)];
        const int top = w.RowTop();
        PutRight(text, point.number, s.At(2.5) + unit / 8, top);
        PutCentred(text, point.shortfall, s.At(10), top);
        PutCentred(text, point.sd, s.At(19.5), top);
        PutCentred(text, point.factor, s.At(26.5), top);
        PutRight(text, point.ep, s.At(33) + 5 * unit / 24, top);
        PutRight(text, point.area, s.At(47.5) - 11 * unit / 24, top);
        PutRight(text, point.deduction, amountX, top);
        // A deduction in parentheses is not granted; remembering it lets the page print the
        // explanatory note once at its end.
        if (!point.deduction.empty() && point.deduction.front() == '(')
            w.anyNotGranted = true;
        w.P -= d.lineHeight;
    }
    // This blank line plus the two-line sum box make up the three closing lines that the planner
    // reserves for a deduction section.
    w.P -= d.lineHeight;
    const int closing = w.P;
    const int boxBottom = closing - w.Lines(2);
    const int sumTop = closing - d.lineHeight / 3;
    // "Zwischensumme" is printed when the section goes on past this page, and "Summe" at the
    // section's end.
    text.PutTextRight(piece.continues ? "Zwischensumme" : "Summe", s.At(47.5) - 5 * unit / 24,
                      sumTop);
    PutRight(text, Printf("%.2f", SumOfDeductions(points, end)), amountX, sumTop);

    d.SelectThinPen(w.s);
    d.HorizontalLine(w.s, closing, s.left, s.right);
    for (int x : {s.left, s.At(5.5)})
        d.VerticalLine(w.s, x, O, closing);
    // These dividers start two lines below O, so the ÷ and * captions above them stay clear. The
    // lines at 47.5 and at the right edge run on down to boxBottom to frame the sum.
    for (double k : {15.0, 24.5, 28.5, 38.0})
        d.VerticalLine(w.s, s.At(k), O - w.Lines(2), closing);
    d.VerticalLine(w.s, s.At(47.5), O - w.Lines(2), boxBottom);
    d.VerticalLine(w.s, s.right, O, boxBottom);
    d.HorizontalLine(w.s, boxBottom, s.At(47.5), s.right);
    // P is left at the bottom of the sum box, where the next piece's heading starts.
    w.P = boxBottom;
}

} // namespace

void PrintSingleValuePage(CDruck& druck, Surface& surface, const CAuswertung& evaluation,
                          const DeductionReportData& data, int page, int pageCount) {
    const CTabulatorArray& x = druck.xTabs;
    const CTabulatorArray& y = druck.yTabs;
    CFormatText text(surface);
    text.SetAlignment(kAlignCentre);
    text.SetFontSize(9);
    text.PutText(Printf("Blatt-Nr.: %d von %d", page, pageCount), x[8], y[3]);
    text.SetFontSize(16);
    text.SetWeight(kWeightBold);
    // A page after the single values holds only the signature block.
    const bool singleValues = static_cast<size_t>(page - 2) < data.pages.size();
    // For pages below 2, page - 2 wraps to a large unsigned value. As a result, only pages 2 up to
    // 1 plus the number of planned pages get the single-value title.
    text.PutText(singleValues ? "Ermittlung des Abzugs aufgrund der Einzelwerte"
                              : "Ermittlung des Abzugs bei Unterschreitung der Einbaudicke",
                 druck.middle, y[10]);
    text.SetFontSize(12);
    text.SetWeight(kWeightNormal);
    druck.RegulationTitle(text, evaluation.Title());
    druck.SelectThinPen(surface);
    druck.HorizontalLine(surface, y[14]);

    const size_t index = static_cast<size_t>(page - 2);
    // A page past the last planned page holds only the signature block, so it ends here after its
    // heading.
    if (index >= data.pages.size())
        return;
    // Writing starts at the rule under the page heading.
    PageWriter writer{druck, surface, evaluation, data, y[14]};
    for (const SectionPiece& piece : data.pages[index]) {
        const SingleValueSection& section = data.sections[static_cast<size_t>(piece.section)];
        if (section.compensation)
            PrintCompensationPiece(writer, section, piece);
        else
            PrintDeductionPiece(writer, section, piece);
    }
    if (writer.anyNotGranted) {
        CFormatText note(surface);
        note.SetFontSize(8);
        note.PutText("Spalte Abzug = In Klammern gesetzte Werte ergeben keinen Abzug aufgrund der "
                     "angewendeten Vorschrift.",
                     druck.left + druck.unit / 6 + 52, writer.P - druck.lineHeight / 3);
    }
}
