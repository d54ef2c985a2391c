#pragma once

#include "reports/PrintSetup.h"
#include "reports/SheetDocument.h"
#include "support/DbFixture.h"
#include "support/RecordingSurface.h"
#include "support/ReportLotFixture.h"

#include <gtest/gtest.h>

// The report lot in a fresh database, printed page by page onto a recording surface. The
// sheet geometry at 0.01 mm on the recording page: 47 lines of 576 units from -800 down,
// the grid below, and a vertical offset of 122 for size-8 texts in their lines.
class SheetReportTest : public DbTest {
protected:
    static constexpr int kLineHeight = 576;
    static constexpr int kOffset = 122;
    static constexpr int kX[15] = {500,  1146,  2761,  4053,  5151,  6249,  7347, 8445,
                                   9543, 10641, 11610, 12579, 13548, 14517, 17198};
    static constexpr int kMiddle = 10200;
    static constexpr int kRight = 19880;

    static int Y(int line) { return -800 - line * kLineHeight; }
    static int TableTextY(int line) { return Y(line) - kOffset; }
    static int ColumnCentre(int k) { return kX[k] - (kX[k] - kX[k - 1]) / 2; }

    void SetUp() override {
        DbTest::SetUp();
        lot = AddReportLot(*db);
        db->currentLot = lot.lotId;
    }

    int PageCount(int32_t sheetId) {
        SheetDocument document(*db, setup);
        EXPECT_TRUE(document.AddSheet(sheetId));
        return document.PageCount();
    }

    void Draw(int32_t sheetId, int page) {
        SheetDocument document(*db, setup);
        ASSERT_TRUE(document.AddSheet(sheetId));
        surface.Clear();
        document.DrawPage(surface, page);
    }

    // The text drawn with its reference point at `at`, or nullptr.
    const RecordingSurface::Text* At(Point at) const {
        for (const auto& text : surface.texts)
            if (text.at == at)
                return &text;
        return nullptr;
    }

    std::string TextAt(Point at) const {
        const auto* text = At(at);
        return text ? text->text : "<none>";
    }

    ReportLot lot;
    PrintSetup setup;
    RecordingSurface surface;
};
