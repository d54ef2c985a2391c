#pragma once

#include "persistence/ProjectRecord.h"
#include "persistence/ValueListRecords.h"
#include "records/LotRecords.h"
#include "reports/PrintSetup.h"
#include "reports/Surface.h"
#include "reports/TabulatorArray.h"

#include <array>
#include <optional>
#include <string>

class CAuswertung;
class CDb;
class CFormatText;

// The page geometry of one printed page: margins, text lines, column grids, frame and
// rules, shading, bitmaps and the page headers. Lives for the drawing of one page.
//
// Constants are stated for 0.1 mm per unit and scaled by 10 on a surface of 0.01 mm, so
// that margins and pens keep their physical size.
// The project block of a page header is printed at the table size; a text too long for its
// column gets smaller down to this size.
inline constexpr int kSmallestHeaderSize = 6;

class CDruck {
public:
    CDruck(CDb& db, const PrintSetup& setup);

    // Computes the geometry for the printable rectangle and `lines` text lines (with
    // fixedGrid the line height is that of 63 lines), and loads the project and lot of the
    // store's current lot.
    void SetupPage(Surface& surface, const Rect& printable, int lines, bool fixedGrid);

    // The three column grids (x positions) with their text lines (y positions).
    void GridEvaluation();
    void GridEleven();
    void GridSheet();

    // Lines in the surface's current pen.
    void DrawFrame(Surface& surface, int x1, int y1, int x2, int y2);
    // x1 = x2 = -1: from left to right.
    void HorizontalLine(Surface& surface, int y, int x1 = -1, int x2 = -1);
    // y1 = y2 = -1: from top to bottom of the line area.
    void VerticalLine(Surface& surface, int x, int y1 = -1, int y2 = -1);
    void SelectThickPen(Surface& surface) const;
    void SelectThinPen(Surface& surface) const;
    void SelectHairPen(Surface& surface) const;
    // The dotted pen of signature and writing lines (0.2 mm, so that the dots show on paper).
    void SelectDottedPen(Surface& surface) const;

    // Fills a table cell (a little inside its rules) without outline.
    void ShadeCell(Surface& surface, int x1, int y1, int x2, int y2, Colour colour);
    void ShadeRed(Surface& surface, int x1, int y1, int x2, int y2);
    void ShadeGreen(Surface& surface, int x1, int y1, int x2, int y2);
    void ShadeYellow(Surface& surface, int x1, int y1, int x2, int y2);
    void ShadeBlue(Surface& surface, int x1, int y1, int x2, int y2);

    // Fits a Windows bitmap into the box (x1, y1) - (x2, y2), keeping its proportions,
    // centred vertically and, when asked, horizontally. A relative path is taken from the
    // program directory. Returns the rectangle drawn, or the box when nothing was drawn.
    Rect DrawBitmapFitted(Surface& surface, int x1, int y1, int x2, int y2, const std::string& path,
                          bool pathIsAbsolute, bool centreHorizontally);

    // Header of the 11-column reports (lines 0 to 5, project block in lines 6 to 8).
    void PageHeader(Surface& surface);
    // Header of the measurement sheet (lines 0 to 4) on the grid already set.
    void SheetPageHeader(Surface& surface);

    // The regulation basis text of the billing reports: centred, its top at y[12] +
    // lineHeight / 3, at the formatter's size (12) when it fits inside the frame, else
    // smaller (not below 8) and wrapped onto a second line when even that is too wide.
    void RegulationTitle(CFormatText& text, const std::string& title) const;
    // The client's three address lines at x, from y down in steps of `step`; a line wider
    // than `width` is printed smaller (down to kSmallestHeaderSize), and what still does
    // not fit is cut with "…".
    void ClientLines(const CAuftraggeber& client, CFormatText& text, int x, int y, int step,
                     int width);
    // 1: "Ausdruck ohne Geprüft AG"; 2: "Ausdruck ohne Aufgestellt AN"; else false.
    bool SignatureOption(int k) const;
    // Per evaluation column, the sum and count of the positive values of the lines
    // [fromLine, toLine).
    void ColumnSums(const CAuswertung& evaluation, int fromLine, int toLine);
    // The billing range's client in the project block when the evaluation is restricted to
    // a billing range.
    void UseClientOf(const CAuswertung& evaluation);

    CDb& db;
    const PrintSetup& setup;
    CBaumassnahme project;
    CBauleistung lot;
    // The client of the project block; the lot's unless a report prints a billing range.
    std::optional<int16_t> clientOverride;

    CTabulatorArray xTabs;
    CTabulatorArray yTabs;
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int middle = 0;
    int rightBlock = 0;
    int thickPen = 7;
    int thinPen = 3;
    int hairPen = 0;
    int lines = 0;
    int gridLines = 0;
    int lineHeight = 0;
    int unit = 0;
    int tableSize = 8;
    std::array<double, 8> sums{};
    std::array<int, 8> counts{};

private:
    void LetterheadLines(Surface& surface, int x, int firstY, int secondY);
    void QsNumber(Surface& surface, int size, int y);
    void LineYs(int count, bool gap);
};
