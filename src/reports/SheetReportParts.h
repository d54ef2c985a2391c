#pragma once

#include "reports/Druck.h"
#include "reports/FormatText.h"
#include "reports/SheetReport.h"

// The parts of one printed sheet page, drawn in the grid of the sheet.
struct SheetPage {
    CDruck& druck;
    Surface& surface;
    const SheetPrintData& data;
    int page;
    // Moves a text of size 8 to the middle of its line.
    int offset;

    int X(int i) const { return druck.xTabs[i]; }
    int Y(int i) const { return druck.yTabs[i]; }
    // The centre of column k, which spans x[k-1] to x[k].
    int ColumnCentre(int k) const { return druck.xTabs.CellCentre(k, -1); }
};

void PrintSheetHeaderBlocks(const SheetPage& page);
void PrintSheetHeaderRules(const SheetPage& page);
void PrintSheetTable(const SheetPage& page);
void PrintSheetFoot(const SheetPage& page);
