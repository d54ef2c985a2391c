/*
 * Implements the recording surface. Each draw call appends a record to texts, lines, fills or
 * pictures, capturing the font, alignment, character extra and pen that the Surface state holds at
 * that moment. The query methods search those vectors in drawing order and return the first match
 * or all matches. Sizes follow the simple metric of the class comment, and Clear empties all four
 * lists between layouts.
 */
#include "support/RecordingSurface.h"

#include <cmath>
#include <cstdlib>

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). Example: "Süd" is four bytes
// but three code points.
int CodePoints(const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

Rect RecordingSurface::PrintableArea() const {
    switch (Mapping()) {
    case MappingMode::TenthMillimetre:
        // The millimetre modes return a negative height, because the area runs down from the
        // origin. Example: in tenths of a millimetre the default page spans 0,0 to 2000,-2870.
        return {0, 0, widthHundredths / 10, -heightHundredths / 10};
    case MappingMode::HundredthMillimetre:
        return {0, 0, widthHundredths, -heightHundredths};
    case MappingMode::DevicePixels:
        return {0, 0, HundredthsToPixels(widthHundredths), HundredthsToPixels(heightHundredths)};
    }
    return {};
}

int RecordingSurface::HundredthsToPixels(int hundredths) const {
    // 2540 hundredths of a millimetre make one inch. At 600 dpi the 20000-wide page becomes
    // lround(4724.4) = 4724 pixels.
    return static_cast<int>(std::lround(hundredths * dpi / 2540.0));
}

void RecordingSurface::DrawText(Point at, const std::string& text) {
    texts.push_back({text, at, CurrentFont(), TextAlignment(), CharacterExtra(), OpaqueBackground(),
                     std::nullopt});
}

void RecordingSurface::DrawTextClipped(const Rect& clip, Point at, const std::string& text) {
    DrawText(at, text);
    // Records the text first, then attaches the clip to that same last entry.
    texts.back().clip = clip;
}

Size RecordingSurface::MeasureText(const std::string& text) const {
    const int em = std::abs(CurrentFont().height);
    const int count = CodePoints(text);
    // Integer arithmetic throughout. Example: font height -40 (abs 40) with character extra 2
    // measures "Süd" as 3 * (20 + 2) = 66 wide and 40 * 115 / 100 = 46 high.
    return {count * (em / 2 + CharacterExtra()), em * 115 / 100};
}

void RecordingSurface::DrawLine(Point from, Point to) {
    lines.push_back({from, to, CurrentPen()});
}

void RecordingSurface::FillRect(const Rect& rect, Colour colour) {
    fills.push_back({rect, colour});
}

void RecordingSurface::DrawBitmap(const Bitmap& bitmap, const Rect& target) {
    pictures.push_back({target, bitmap.width, bitmap.height});
}

const RecordingSurface::Text* RecordingSurface::Find(const std::string& text) const {
    for (const auto& entry : texts)
        if (entry.text == text)
            return &entry;
    return nullptr;
}

std::vector<const RecordingSurface::Text*>
RecordingSurface::FindAll(const std::string& text) const {
    std::vector<const Text*> found;
    for (const auto& entry : texts)
        if (entry.text == text)
            found.push_back(&entry);
    return found;
}

std::vector<const RecordingSurface::Text*> RecordingSurface::TextsBetween(int top,
                                                                          int bottom) const {
    std::vector<const Text*> found;
    for (const auto& entry : texts)
        if (entry.at.y <= top && entry.at.y > bottom)
            found.push_back(&entry);
    return found;
}

const RecordingSurface::Line* RecordingSurface::FindLine(Point from, Point to) const {
    // Needs exact point equality, accepts either direction, and returns the first match.
    for (const auto& line : lines)
        if ((line.from == from && line.to == to) || (line.from == to && line.to == from))
            return &line;
    return nullptr;
}

bool RecordingSurface::HasLine(Point from, Point to) const {
    return FindLine(from, to) != nullptr;
}

void RecordingSurface::Clear() {
    texts.clear();
    lines.clear();
    fills.clear();
    pictures.clear();
}
