/*
 * Computes the geometry of one printed page into CDruck's public fields and draws with it.
 * SetupPage must come first: it fixes margins, pens and line height for the surface's mapping, and
 * loads lot and project. The Grid methods then fill xTabs and yTabs, which the line, shading and
 * text helpers index. ColumnSums and UseClientOf prepare per-evaluation state (sums, counts,
 * clientOverride) that report code reads afterwards.
 */
#include "reports/Druck.h"

#include "evaluation/Auswertung.h"
#include "persistence/CDb.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "reports/FormatText.h"

#include <algorithm>
#include <cmath>

CDruck::CDruck(CDb& database, const PrintSetup& printSetup) : db(database), setup(printSetup) {}

void CDruck::SetupPage(Surface& surface, const Rect& printable, int n, bool fixedGrid) {
    // c is 10 on a 0.01 mm surface; margins are then 8 mm at top and bottom, 5 mm left and 1 mm
    // right, and rightBlock lies 113.4 mm right of left.
    const int c = surface.Mapping() == MappingMode::HundredthMillimetre ? 10 : 1;
    thickPen = 7 * c;
    thinPen = 3 * c;
    hairPen = 0;
    top = printable.top - 80 * c;
    const int bottomLimit = printable.bottom + 80 * c;
    left = printable.left + 50 * c;
    right = printable.right - 10 * c;
    rightBlock = left + 1134 * c;
    middle = left + (right - left) / 2;
    lines = gridLines = n;
    const int fixedCount = fixedGrid ? 63 : n;
    // y decreases downward, so lineHeight = (top - bottomLimit) / fixedCount. With fixedGrid and n
    // = 40 the height is that of 63 lines, gridLines is 63, and bottom ends 40 lines below top,
    // above the lower margin. With n ≤ 0, lineHeight and bottom keep their previous values.
    if (n > 0) {
        gridLines = std::max(n, fixedCount);
        lineHeight = (top - bottomLimit) / fixedCount;
        bottom = top - lines * lineHeight;
    }

    // If GetLot fails, the project is not loaded and both keep their earlier contents.
    if (db.currentLot >= 0 && GetLot(db, db.currentLot, lot))
        GetProject(db, lot.Baumassnahme_ID, project);
}

// Positions run down from top; with gap, each line from index 5 on sits 2 units lower, e.g.
// lineHeight 43 gives y[4] = top - 172 and y[5] = top - 217.
void CDruck::LineYs(int count, bool gap) {
    yTabs.Clear();
    for (int i = 0; i < count; ++i)
        yTabs.Add(top - i * lineHeight - (gap && i >= 5 ? 2 : 0));
}

void CDruck::GridEvaluation() {
    // right snaps to a whole number of units. Tabs 3 to 9 move left by (i - 2) eighths of a unit,
    // so columns 2 to 8 each lose 1/8 unit and the last column is 1.875 units wide.
    unit = (right - left) / 10;
    right = left + 10 * unit;
    xTabs.Clear();
    for (int i = 0; i <= 10; ++i) {
        const int k = i >= 3 && i <= 9 ? (i - 2) * unit / 8 : 0;
        xTabs.Add(left + i * unit - k);
    }
    // lines + 1 positions: the upper and lower edge of every line.
    LineYs(lines + 1, true);
}

void CDruck::GridEleven() {
    // right is not snapped here, so the remainder of the division widens the last column.
    unit = (right - left) / 11;
    xTabs.leftInset = xTabs.rightInset = unit / 10;
    xTabs.Clear();
    for (int i = 0; i <= 11; ++i)
        xTabs.Add(left + i * unit);
    // gridLines + 1, so a fixed 63-line grid gets positions for all its lines even when fewer were
    // asked for.
    LineYs(gridLines + 1, true);
}

void CDruck::GridSheet() {
    // Column widths in units are 1, 2.5, 2, six of 1.7 and four of 1.5, 21.7 in all; the final tab
    // halves the remaining 8.3 units, giving 15 tabs. Lines get no gap and only `lines` positions.
    unit = (right - left) / 30;
    right = left + 30 * unit;
    xTabs.Clear();
    int x = left;
    xTabs.Add(x);
    x += unit;
    xTabs.Add(x);
    x += static_cast<int>(std::trunc(2.5 * unit));
    xTabs.Add(x);
    x += 2 * unit;
    xTabs.Add(x);
    for (int i = 4; i <= 9; ++i) {
        x += static_cast<int>(std::trunc(1.7 * unit));
        xTabs.Add(x);
    }
    for (int i = 10; i <= 13; ++i) {
        x += static_cast<int>(std::trunc(1.5 * unit));
        xTabs.Add(x);
    }
    xTabs.Add(x + (right - x) / 2);
    LineYs(lines, false);
}

void CDruck::DrawFrame(Surface& surface, int x1, int y1, int x2, int y2) {
    surface.DrawLine({x1, y1}, {x2, y1});
    surface.DrawLine({x2, y1}, {x2, y2});
    surface.DrawLine({x2, y2}, {x1, y2});
    surface.DrawLine({x1, y2}, {x1, y1});
}

void CDruck::HorizontalLine(Surface& surface, int y, int x1, int x2) {
    if (x1 == -1 && x2 == -1) {
        x1 = left;
        x2 = right;
    }
    surface.DrawLine({x1, y}, {x2, y});
}

void CDruck::VerticalLine(Surface& surface, int x, int y1, int y2) {
    if (y1 == -1 && y2 == -1) {
        y1 = top;
        y2 = bottom;
    }
    surface.DrawLine({x, y1}, {x, y2});
}

void CDruck::SelectThickPen(Surface& surface) const {
    surface.SetPen({PenStyle::Solid, thickPen, kBlack});
}

void CDruck::SelectThinPen(Surface& surface) const {
    surface.SetPen({PenStyle::Solid, thinPen, kBlack});
}

void CDruck::SelectHairPen(Surface& surface) const {
    surface.SetPen({PenStyle::Solid, hairPen, kBlack});
}

void CDruck::SelectDottedPen(Surface& surface) const {
    // 3 × 2 / 3 = 2 units at 0.1 mm, 20 at 0.01 mm.
    surface.SetPen({PenStyle::Dot, thinPen * 2 / 3, kBlack});
}

void CDruck::ShadeCell(Surface& surface, int x1, int y1, int x2, int y2, Colour colour) {
    // Insets of unit/30 on the left, unit/70 on the right and lineHeight/8 below y1 keep the fill
    // off the rules; the lower edge y2 is not inset.
    surface.FillRect({x1 + unit / 30, y1 - lineHeight / 8, x2 - unit / 70, y2}, colour);
}

void CDruck::ShadeRed(Surface& surface, int x1, int y1, int x2, int y2) {
    ShadeCell(surface, x1, y1, x2, y2, RedShade(setup.options.markBrightness));
}

void CDruck::ShadeGreen(Surface& surface, int x1, int y1, int x2, int y2) {
    ShadeCell(surface, x1, y1, x2, y2, GreenShade(setup.options.markBrightness));
}

void CDruck::ShadeYellow(Surface& surface, int x1, int y1, int x2, int y2) {
    ShadeCell(surface, x1, y1, x2, y2, YellowShade(setup.options.markBrightness));
}

void CDruck::ShadeBlue(Surface& surface, int x1, int y1, int x2, int y2) {
    ShadeCell(surface, x1, y1, x2, y2, BlueShade(setup.options.markBrightness));
}

void CDruck::RegulationTitle(CFormatText& text, const std::string& title) const {
    // The frame's inside, less the inset of a table cell on either side.
    const int width = right - left - 2 * (unit / 10);
    // Needs a grid with at least 13 y positions.
    text.PutTextFitted(title, middle, yTabs[12] + lineHeight / 3, width);
}

void CDruck::ClientLines(const CAuftraggeber& client, CFormatText& text, int x, int y, int step,
                         int width) {
    for (const std::string* line : {&client.AG1, &client.AG2, &client.AG3}) {
        text.PutTextFitted(*line, x, y, width, kSmallestHeaderSize, 1);
        y -= step;
    }
}

bool CDruck::SignatureOption(int k) const {
    if (k == 1)
        return setup.options.withoutCheckedByClient;
    if (k == 2)
        return setup.options.withoutPreparedByContractor;
    return false;
}

void CDruck::ColumnSums(const CAuswertung& evaluation, int fromLine, int toLine) {
    // Cleared first; zero and negative values are neither summed nor counted.
    sums.fill(0);
    counts.fill(0);
    fromLine = std::max(fromLine, 0);
    // The range is clamped to the evaluation's lines, so a toLine past the end stops at the last
    // line.
    toLine = std::min(toLine, evaluation.LineCount());
    for (int i = fromLine; i < toLine; ++i) {
        const CAuswertungszeile& line = evaluation.Line(i);
        for (size_t c = 0; c < sums.size(); ++c) {
            if (line.values[c] > 0) {
                sums[c] += line.values[c];
                ++counts[c];
            }
        }
    }
}

void CDruck::UseClientOf(const CAuswertung& evaluation) {
    // Reset first so that an earlier evaluation's range does not carry over; id -1 or a range that
    // cannot be read leaves the lot's client.
    clientOverride.reset();
    CAbrBereich range;
    if (evaluation.BillingRangeId() != -1 && GetRange(db, evaluation.BillingRangeId(), range))
        clientOverride = range.Auftraggeber_ID;
}
