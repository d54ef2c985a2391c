#pragma once

#include "reports/PrintSetup.h"
#include "reports/ReportDocument.h"
#include "reports/SheetReport.h"

#include <vector>

class CDb;

// Measurement sheets printed one after another ("Aufmassblatt"): the pages of a print job
// are mapped to (sheet, page within the sheet) in sheet order.
class SheetDocument : public ReportDocument {
public:
    // The store and the setup are used while pages are drawn and must outlive the document.
    SheetDocument(CDb& db, const PrintSetup& setup);
    // Adds a sheet of the store's current lot; false when it cannot be read.
    bool AddSheet(int32_t sheetId);

    std::string Title() const override { return "Aufmassblatt"; }
    int PageCount() const override;
    void DrawPage(Surface& surface, int page) override;

private:
    CDb& db_;
    const PrintSetup& setup_;
    std::vector<SheetPrintData> sheets_;
};

// The store's current lot's sheets in their order (by number).
std::vector<int32_t> SheetsInPrintOrder(CDb& db, int32_t lotId);
