/*
 * Draws one page of a measurement sheet. It builds the sheet grid and then draws either the normal
 * page header, or a thick frame and footer when the header is switched off. The header blocks,
 * header rules, table and foot follow in that order, all sharing one SheetPage built from the same
 * CDruck.
 */
#include "reports/SheetReport.h"

#include "reports/SheetReportParts.h"

void PrintSheetPage(CDruck& druck, Surface& surface, const SheetPrintData& data, int page) {
    if (page < 1)
        page = 1;
    druck.GridSheet();
    if (!druck.setup.options.sheetWithoutHeader) {
        druck.SheetPageHeader(surface);
    } else {
        // Without a header, top and bottom both move by two lines. The grid is then rebuilt from
        // the moved edges before the frame uses yTabs[4].
        druck.top += 2 * druck.lineHeight;
        druck.bottom += 2 * druck.lineHeight;
        druck.GridSheet();
        druck.SelectThickPen(surface);
        druck.DrawFrame(surface, druck.left, druck.yTabs[4], druck.right, druck.bottom);
        CFormatText(surface).PutFooter(druck.xTabs[1], druck.bottom + 100, kAlignLeft, 0);
    }

    CFormatText measure(surface);
    measure.SetFontSize(8);
    // The offset vertically centres size-8 text in a grid line. For example, lineHeight 423 and
    // text height 300 give an offset of 61.
    const int offset = (druck.lineHeight - measure.MeasureText("Abc").height) / 2;
    const SheetPage sheetPage{druck, surface, data, page, offset};
    PrintSheetHeaderBlocks(sheetPage);
    PrintSheetHeaderRules(sheetPage);
    PrintSheetTable(sheetPage);
    PrintSheetFoot(sheetPage);
}
