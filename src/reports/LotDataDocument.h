#pragma once

#include "reports/LotDataSheet.h"
#include "reports/ReportDocument.h"

// The lot data sheet as a print job ("Bauleistung"). Its pages depend on the widths of the
// texts: Prepare lays it out on the surface it is printed on; before that the page count is
// estimated.
class LotDataDocument : public ReportDocument {
public:
    explicit LotDataDocument(LotDataSheetData data)
        : data_(std::move(data)), layout_(LayOutLotDataSheet(data_, EstimatedMeasure())) {}
    std::string Title() const override { return "Bauleistung"; }
    void Prepare(Surface& surface) override {
        layout_ = LayOutLotDataSheet(data_, SurfaceMeasure(surface));
        prepared_ = true;
    }
    int PageCount() const override { return LotDataPageCount(layout_); }
    void DrawPage(Surface& surface, int page) override {
        if (!prepared_)
            Prepare(surface);
        PrintLotDataPage(surface, layout_, page);
    }

private:
    LotDataSheetData data_;
    LotDataLayout layout_;
    bool prepared_ = false;
};
