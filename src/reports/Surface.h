#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The printing surface every report draws on. Coordinates are integers in the logical
// units of the current mapping; the implementations map them onto a printer, a PDF file,
// a widget, or a recording for the layout tests.

// Logical units and the direction of y. The origin is the top left corner of the
// printable area in every mode.
enum class MappingMode {
    TenthMillimetre,     // 0.1 mm per unit, y pointing up (the page lies at negative y)
    HundredthMillimetre, // 0.01 mm per unit, y pointing up
    DevicePixels,        // device pixels, y pointing down
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
};

// With y pointing up, top is the larger value.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

// Text alignment; the reference point is always the top of the text cell.
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignRight = 2;
inline constexpr int kAlignCentre = 6;

inline constexpr int kWeightNormal = 400;
inline constexpr int kWeightBold = 700;

enum class FontFamily { Swiss, Modern };

struct Font {
    std::string face = "Arial";
    // Logical units; negative values give the character height (the em), positive values
    // the cell height.
    int height = -100;
    int weight = kWeightNormal;
    // Angle of the base line in tenths of a degree, counter-clockwise.
    int escapement = 0;
    bool italic = false;
    bool underline = false;
    FontFamily family = FontFamily::Swiss;
    bool operator==(const Font&) const = default;
};

enum class PenStyle { Solid, Dot, Null, Dash };

struct Pen {
    PenStyle style = PenStyle::Solid;
    // Logical units; 0 is the hair pen, one device pixel wide.
    int width = 0;
    Colour colour = kBlack;
    bool operator==(const Pen&) const = default;
};

// A picture in 32-bit pixels 0x00RRGGBB, rows from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

class Surface {
public:
    virtual ~Surface() = default;

    MappingMode Mapping() const { return mapping_; }
    void SetMapping(MappingMode mapping) { mapping_ = mapping; }
    // The printable area in the current logical units.
    virtual Rect PrintableArea() const = 0;
    // A length in 0.01 mm as device pixels.
    virtual int HundredthsToPixels(int hundredths) const = 0;

    // Drawing state, kept here so that every implementation treats it alike.
    const Font& CurrentFont() const { return font_; }
    void SetFont(const Font& font) { font_ = font; }
    int TextAlignment() const { return alignment_; }
    void SetTextAlignment(int alignment) { alignment_ = alignment; }
    // Extra space after every character, in logical units.
    int CharacterExtra() const { return characterExtra_; }
    void SetCharacterExtra(int extra) { characterExtra_ = extra; }
    Colour TextColour() const { return textColour_; }
    void SetTextColour(Colour colour) { textColour_ = colour; }
    Colour BackgroundColour() const { return backgroundColour_; }
    void SetBackgroundColour(Colour colour) { backgroundColour_ = colour; }
    // Opaque: a text first fills its cell with the background colour.
    bool OpaqueBackground() const { return opaqueBackground_; }
    void SetOpaqueBackground(bool opaque) { opaqueBackground_ = opaque; }
    const Pen& CurrentPen() const { return pen_; }
    void SetPen(const Pen& pen) { pen_ = pen; }

    // Texts are UTF-8. The reference point is the top of the text cell at the alignment.
    virtual void DrawText(Point at, const std::string& text) = 0;
    // The same, with nothing drawn outside `clip`.
    virtual void DrawTextClipped(const Rect& clip, Point at, const std::string& text) = 0;
    // Width (including the character extra) and cell height in logical units.
    virtual Size MeasureText(const std::string& text) const = 0;
    virtual void DrawLine(Point from, Point to) = 0;
    // Fills with a solid brush, no outline.
    virtual void FillRect(const Rect& rect, Colour colour) = 0;
    // The same for many rectangles at once (a device may draw them in one go).
    virtual void FillRects(const std::vector<Rect>& rects, Colour colour) {
        for (const Rect& rect : rects)
            FillRect(rect, colour);
    }
    // Stretches the bitmap into the rectangle.
    virtual void DrawBitmap(const Bitmap& bitmap, const Rect& target) = 0;

private:
    MappingMode mapping_ = MappingMode::TenthMillimetre;
    Font font_;
    int alignment_ = kAlignLeft;
    int characterExtra_ = 0;
    Colour textColour_ = kBlack;
    Colour backgroundColour_ = kWhite;
    bool opaqueBackground_ = false;
    Pen pen_;
};

// Saves the drawing state of a surface and restores it when it goes out of scope.
class SurfaceStateGuard {
public:
    explicit SurfaceStateGuard(Surface& surface)
        : surface_(surface), font_(surface.CurrentFont()), alignment_(surface.TextAlignment()),
          extra_(surface.CharacterExtra()), text_(surface.TextColour()),
          background_(surface.BackgroundColour()), opaque_(surface.OpaqueBackground()),
          pen_(surface.CurrentPen()) {}
    ~SurfaceStateGuard() {
        surface_.SetFont(font_);
        surface_.SetTextAlignment(alignment_);
        surface_.SetCharacterExtra(extra_);
        surface_.SetTextColour(text_);
        surface_.SetBackgroundColour(background_);
        surface_.SetOpaqueBackground(opaque_);
        surface_.SetPen(pen_);
    }
    SurfaceStateGuard(const SurfaceStateGuard&) = delete;
    SurfaceStateGuard& operator=(const SurfaceStateGuard&) = delete;

private:
    Surface& surface_;
    Font font_;
    int alignment_;
    int extra_;
    Colour text_;
    Colour background_;
    bool opaque_;
    Pen pen_;
};
