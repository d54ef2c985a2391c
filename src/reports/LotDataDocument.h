#pragma once

#include "reports/LotDataSheet.h"
#include "reports/ReportDocument.h"

// The lot data sheet as a print job of one page ("Bauleistung").
class LotDataDocument : public ReportDocument {
public:
    explicit LotDataDocument(LotDataSheetData data) : data_(std::move(data)) {}
    std::string Title() const override { return "Bauleistung"; }
    int PageCount() const override { return 1; }
    void DrawPage(Surface& surface, int) override { PrintLotDataSheet(surface, data_); }

private:
    LotDataSheetData data_;
};
