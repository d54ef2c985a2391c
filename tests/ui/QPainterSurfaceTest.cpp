/*
 * Paints through QPainterSurface onto an in-memory image and reads pixels back. The tests check
 * the surface's coordinate mappings, font substitution and text measurement, clipping and text
 * alignment. Each test starts from a fresh white image with a QPainter open on it and a surface
 * spanning the whole image at 254 dpi in both directions. Dark ends the painter before reading a
 * pixel and begins it again afterwards, so drawing can go on after every check.
 */
#include "reports/qt/QPainterSurface.h"
#include "reports/qt/ReportOutput.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A white picture of 200 x 300 mm at 10 pixels per millimetre (254 dpi), so that
// 0.1 mm is one pixel.
class QPainterSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePaintingApplication();
        // At 254 dpi, 2000 x 3000 pixels equal 200 x 300 mm, so one pixel is one logical unit of
        // 0.1 mm.
        image = QImage(2000, 3000, QImage::Format_RGB32);
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        surface = std::make_unique<QPainterSurface>(*painter, QRectF(0, 0, 2000, 3000), 254, 254);
    }

    // The painter is ended so the pixel is read with no painter active on the image. A grey value
    // below 128 counts as ink.
    bool Dark(int x, int y) {
        painter->end();
        const bool dark = qGray(image.pixel(x, y)) < 128;
        painter->begin(&image);
        return dark;
    }

    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<QPainterSurface> surface;
};

TEST_F(QPainterSurfaceTest, LogicalUnitsMapWithYUp) {
    surface->SetPen({PenStyle::Solid, 3, kBlack});
    // In the default mapping, y = -500 units is pixel row 500. A 3-unit pen is 3 pixels wide, so
    // row 510 stays white.
    surface->DrawLine({100, -500}, {900, -500});
    EXPECT_TRUE(Dark(500, 500));
    EXPECT_FALSE(Dark(500, 510));
    // The printable area keeps logical y-up units, so its height is negative: -3000.
    EXPECT_EQ(surface->PrintableArea(), (Rect{0, 0, 2000, -3000}));

    surface->SetMapping(MappingMode::HundredthMillimetre);
    surface->SetPen({PenStyle::Solid, 30, kBlack});
    // At 100ths of a millimetre, x = 10000 is 100 mm, which is pixel column 1000. The line spans
    // rows 100 to 2000, so row 150 is covered.
    surface->DrawLine({10000, -1000}, {10000, -20000});
    EXPECT_TRUE(Dark(1000, 150));
    EXPECT_EQ(surface->PrintableArea(), (Rect{0, 0, 20000, -30000}));

    surface->SetMapping(MappingMode::DevicePixels);
    // 2540 hundredths are 25.4 mm, one inch, which is 254 pixels at 254 dpi. In device pixels, y
    // points down and the area is positive.
    EXPECT_EQ(surface->HundredthsToPixels(2540), 254);
    surface->FillRect({1500, 2500, 1600, 2600}, kBlack);
    EXPECT_TRUE(Dark(1550, 2550));
    EXPECT_EQ(surface->PrintableArea(), (Rect{0, 0, 2000, 3000}));
}

TEST_F(QPainterSurfaceTest, ArialIsDrawnWithItsMetricCompatibleFont) {
    EXPECT_EQ(QFontInfo(QFont(ResolveFontFamily("Arial"))).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(QFont(ResolveFontFamily("Courier New"))).family(), "Liberation Mono");
    Font font;
    font.height = -30; // size 10 at 0.1 mm
    surface->SetFont(font);
    // Arial's advances of "A", "b", "c" are 1366, 1139 and 1024 of 2048 per em.
    const Size size = surface->MeasureText("Abc");
    // 1366 + 1139 + 1024 = 3529, and 30 * 3529 / 2048 ≈ 51.7 units. The height expectation is 30 *
    // 2288 / 2048 ≈ 33.5.
    EXPECT_NEAR(size.width, 30.0 * (1366 + 1139 + 1024) / 2048, 1.0);
    EXPECT_NEAR(size.height, 30.0 * (1854 + 434) / 2048, 1.0);
    surface->SetCharacterExtra(10);
    // Ten units of character extra for each of the three letters adds 30 units to the width.
    EXPECT_NEAR(surface->MeasureText("Abc").width, size.width + 30, 1.0);
}

TEST_F(QPainterSurfaceTest, ClippedTextStaysInsideItsBox) {
    Font font;
    font.height = -100;
    surface->SetFont(font);
    // The box covers pixel columns 100 to 160 and rows 100 to 300. Eight W's at 10 mm height are
    // far wider than its 6 mm.
    surface->DrawTextClipped({100, -100, 160, -300}, {100, -100}, "WWWWWWWW");
    bool inside = false;
    for (int x = 100; x < 160; ++x)
        for (int y = 100; y < 200; ++y)
            inside = inside || Dark(x, y);
    EXPECT_TRUE(inside);
    // Starting at column 162 leaves one pixel of slack past the box's right edge. Every third
    // pixel is sampled to keep the loop short.
    for (int x = 162; x < 400; x += 3)
        for (int y = 100; y < 200; y += 3)
            EXPECT_FALSE(Dark(x, y)) << x << ", " << y;
}

TEST_F(QPainterSurfaceTest, AlignmentIsMeasuredFromTheReferencePoint) {
    Font font;
    font.height = -100;
    surface->SetFont(font);
    surface->SetTextAlignment(kAlignRight);
    // The reference point (1000, -1000) is pixel (1000, 1000).
    surface->DrawText({1000, -1000}, "HHH");
    // Right-aligned: ink left of x = 100 mm, none right of it; the cell starts at y = 100 mm.
    bool left = false;
    // Row 1050 is 5 mm below the reference, inside a 10 mm cell that starts there.
    for (int x = 800; x < 1000; x += 2)
        left = left || Dark(x, 1050);
    EXPECT_TRUE(left);
    // Starting at column 1003 allows a few pixels of slack right of the reference point.
    for (int x = 1003; x < 1200; x += 2)
        EXPECT_FALSE(Dark(x, 1050)) << x;
    // Row 995 lies just above the cell's top, so it must show no ink.
    for (int x = 800; x < 1000; x += 2)
        EXPECT_FALSE(Dark(x, 995)) << x;
}

} // namespace
