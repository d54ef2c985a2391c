#pragma once

#include "reports/Surface.h"

#include <optional>
#include <string>
#include <vector>

// A surface that records what is drawn, for layout tests: every text with its position and
// font, every line with its pen, every filled rectangle and bitmap.
//
// Metric: each character (UTF-8 code point) advances half the character height plus the
// character extra; a text cell is 115/100 of the character height high (about Arial's
// ascent plus descent). Simple enough that tests can compute widths by hand.
//
// The page is A4 with 5 mm margins (200 x 287 mm printable) at 600 dpi.
class RecordingSurface : public Surface {
public:
    struct Text {
        std::string text;
        Point at;
        Font font;
        int alignment = kAlignLeft;
        int characterExtra = 0;
        bool opaque = false;
        std::optional<Rect> clip;
    };
    struct Line {
        Point from;
        Point to;
        Pen pen;
    };
    struct Fill {
        Rect rect;
        Colour colour;
    };
    struct Picture {
        Rect target;
        int width = 0;
        int height = 0;
    };

    Rect PrintableArea() const override;
    int HundredthsToPixels(int hundredths) const override;
    void DrawText(Point at, const std::string& text) override;
    void DrawTextClipped(const Rect& clip, Point at, const std::string& text) override;
    Size MeasureText(const std::string& text) const override;
    void DrawLine(Point from, Point to) override;
    void FillRect(const Rect& rect, Colour colour) override;
    void DrawBitmap(const Bitmap& bitmap, const Rect& target) override;

    // The first text equal to `text`; nullptr when none.
    const Text* Find(const std::string& text) const;
    // Every text equal to `text`.
    std::vector<const Text*> FindAll(const std::string& text) const;
    // Texts whose top lies in the band (top >= y > bottom) of a y-up surface.
    std::vector<const Text*> TextsBetween(int top, int bottom) const;
    // Whether a line runs exactly from `from` to `to` (either direction).
    bool HasLine(Point from, Point to) const;
    const Line* FindLine(Point from, Point to) const;
    void Clear();

    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Fill> fills;
    std::vector<Picture> pictures;
    int widthHundredths = 20000;
    int heightHundredths = 28700;
    int dpi = 600;
};

// The number of code points of a UTF-8 text.
int CodePoints(const std::string& text);
