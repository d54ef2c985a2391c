/*
 * Collects measurement sheets of the store's current lot into one print job and maps job page
 * numbers onto them. AddSheet reads all the print data of a sheet once. PageCount sums each
 * sheet's page count. DrawPage finds the sheet that holds the requested page, sets up a fresh
 * CDruck at 0.01 mm with 47 lines and no fixed grid, and prints that sheet's page.
 */
#include "reports/SheetDocument.h"

#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "reports/Druck.h"

#include <algorithm>

SheetDocument::SheetDocument(CDb& db, const PrintSetup& setup) : db_(db), setup_(setup) {}

bool SheetDocument::AddSheet(int32_t sheetId) {
    CBauleistung lot;
    if (db_.currentLot < 0 || !GetLot(db_, db_.currentLot, lot))
        return false;
    SheetPrintData data;
    // A sheet whose lot differs from the current lot is rejected, so it never prints under this
    // lot's header data.
    if (!LoadSheetPrintData(db_, lot, sheetId, data) ||
        data.sheet.Bauleistung_ID != lot.Bauleistung_ID)
        return false;
    sheets_.push_back(std::move(data));
    return true;
}

int SheetDocument::PageCount() const {
    int pages = 0;
    for (const auto& sheet : sheets_)
        pages += sheet.PageCount();
    return pages;
}

void SheetDocument::DrawPage(Surface& surface, int page) {
    for (const auto& sheet : sheets_) {
        // The loop subtracts each earlier sheet's pages. With sheets of 2 and 3 pages, job page 4
        // becomes page 2 of the second sheet. A page beyond the total draws nothing.
        if (page > sheet.PageCount()) {
            page -= sheet.PageCount();
            continue;
        }
        surface.SetMapping(MappingMode::HundredthMillimetre);
        CDruck druck(db_, setup_);
        druck.SetupPage(surface, surface.PrintableArea(), 47, false);
        PrintSheetPage(druck, surface, sheet, page);
        return;
    }
}

std::vector<int32_t> SheetsInPrintOrder(CDb& db, int32_t lotId) {
    auto sheets = ListSheets(db, lotId);
    // The stable sort keeps the order returned by ListSheets for sheets with equal LfdNr.
    std::stable_sort(sheets.begin(), sheets.end(),
                     [](const auto& a, const auto& b) { return a.LfdNr < b.LfdNr; });
    std::vector<int32_t> ids;
    for (const auto& sheet : sheets)
        ids.push_back(sheet.Aufmassblatt_ID);
    return ids;
}
