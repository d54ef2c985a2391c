/*
 * Draws text on a Surface in report units. CFormatText keeps a font size, weight, alignment and
 * character spacing; each call builds a font from them and draws or measures inside a
 * SurfaceStateGuard, so the surface's own settings return afterwards. Sizes map to heights by the
 * surface's mapping mode, and on a device-pixel surface, positions and widths given in 0.01 mm are
 * converted to pixels. The fitting helpers shrink the size until a text fits, wrap or clip it, and
 * then restore the caller's size.
 */
#include "reports/FormatText.h"

#include "base/Printf.h"
#include "base/Localise.h"
#include "reports/TextWrap.h"

CFormatText::CFormatText(Surface& surface) : surface_(surface) {
    SetFontSize(10);
}

// Size s is s x 3 units high in 0.1 mm and s x 36 in 0.01 mm, and a pixel surface converts the
// 0.01 mm height; size 10 gives 30 or 360.
int CFormatText::HeightForSize(int size) const {
    switch (surface_.Mapping()) {
    case MappingMode::TenthMillimetre:
        return size * 3;
    case MappingMode::HundredthMillimetre:
        return size * 36;
    case MappingMode::DevicePixels:
        return surface_.HundredthsToPixels(size * 36);
    }
    return size * 3;
}

void CFormatText::SetFontSize(int size) {
    size_ = size;
    height_ = HeightForSize(size);
    // The pixel flag is refreshed on each size change; the constructor's call sets it first.
    convertToPixels_ = surface_.Mapping() == MappingMode::DevicePixels;
}

Font CFormatText::MakeFont() const {
    Font font;
    font.face = face_;
    font.height = -height_;
    font.weight = weight_;
    font.escapement = escapement_;
    return font;
}

Point CFormatText::Convert(int x, int y) const {
    if (!convertToPixels_)
        return {x, y};
    return {surface_.HundredthsToPixels(x), surface_.HundredthsToPixels(y)};
}

void CFormatText::Draw(const std::string& text, int x, int y, int alignment) {
    SurfaceStateGuard keep(surface_);
    surface_.SetFont(MakeFont());
    surface_.SetCharacterExtra(characterExtra_);
    surface_.SetTextAlignment(alignment);
    surface_.DrawText(Convert(x, y), text);
}

void CFormatText::PutText(const std::string& text, int x, int y) {
    Draw(text, x, y, alignment_);
}

void CFormatText::PutTextRight(const std::string& text, int x, int y) {
    Draw(text, x, y, kAlignRight);
}

void CFormatText::PutLocalised(const std::string& text, int x, int y) {
    PutText(LocaliseDecimals(text), x, y);
}

void CFormatText::PutNumber(int x, int y, double value, int precision) {
    PutText(LocaliseLeadingDecimals(Printf("%.*f", precision, value)), x, y);
}

void CFormatText::PutTextWithNote(int x, int y, const std::string& note, const std::string& text) {
    PutText(text, x, y);
    if (note.empty())
        return;
    // The note starts half the text's width right of x, which is the text's right end when the
    // text is centred. Afterwards the object is left at size 12 and centred, whatever it had
    // before.
    const int width = MeasureText(text).width;
    SetFontSize(8);
    SetAlignment(kAlignLeft);
    PutText(note, x + width / 2, y);
    SetFontSize(12);
    SetAlignment(kAlignCentre);
}

void CFormatText::PutSplitText(const std::string& text, int x, int y1, int y2, int y3) {
    // A "+" splits when the part before it (since the start or the last split) is longer
    // than three characters; at most two splits.
    std::vector<std::string> parts;
    // For "Deck+Binder+Trag", the "+" at 4 follows four characters and splits off "Deck", and the
    // "+" at 11 splits off "Binder"; the rest, "Trag", becomes the third part, and all three are
    // drawn at size 7.
    size_t start = 0;
    for (size_t i = 0; i < text.size() && parts.size() < 2; ++i) {
        if (text[i] == '+' && i - start > 3) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(start));
    if (parts.size() == 1) {
        PutText(text, x, y1);
    } else {
        SetFontSize(7);
        PutText(parts[0], x, y1);
        PutText(parts[1], x, y2);
        if (parts.size() == 3)
            PutText(parts[2], x, y3);
    }
    SetFontSize(8);
}

int CFormatText::SizeToFit(const std::string& text, int width, int minimumSize) {
    const int size = size_;
    // Widths are measured in the surface's units; positions on a device-pixel surface are
    // given in 0.01 mm.
    const int limit = convertToPixels_ ? surface_.HundredthsToPixels(width) : width;
    // The loop can stop at minimumSize with the text still too wide. The caller's size is
    // restored, and only the fitting size is returned.
    while (size_ > minimumSize && MeasureText(text).width > limit)
        SetFontSize(size_ - 1);
    const int fitting = size_;
    SetFontSize(size);
    return fitting;
}

int CFormatText::PutTextFitted(const std::string& text, int x, int y, int width, int minimumSize,
                               int maxLines) {
    const int size = size_;
    SetFontSize(SizeToFit(text, width, minimumSize));
    const int limit = convertToPixels_ ? surface_.HundredthsToPixels(width) : width;
    const auto measure = [this](const std::string& part) { return MeasureText(part).width; };
    std::vector<std::string> lines{text};
    // Text that fits stays on one line; otherwise WrapText breaks it at the limit using the same
    // measure.
    if (measure(text) > limit)
        lines = WrapText(text, limit, measure);
    // When there are more than maxLines lines, the last kept line loses characters until it fits
    // with an ellipsis appended; maxLines of 0 or less allows any number of lines.
    if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines) {
        lines.resize(static_cast<size_t>(maxLines));
        std::string& last = lines.back();
        while (!last.empty() && measure(last + "…") > limit)
            DropLastCharacter(last);
        last += "…";
    }
    // y points up on the mapped surfaces and down on a device-pixel surface.
    const int step = FittedLinesHeight(1, size_) * (convertToPixels_ ? 1 : -1);
    for (size_t i = 0; i < lines.size(); ++i)
        PutText(lines[i], x, y + static_cast<int>(i) * step);
    SetFontSize(size);
    return static_cast<int>(lines.size());
}

void CFormatText::PutTextClippedFitted(const std::string& text, const Rect& rect, int minimumSize) {
    const int size = size_;
    SetFontSize(SizeToFit(text, rect.right - rect.left, minimumSize));
    PutTextClipped(text, rect);
    SetFontSize(size);
}

int CFormatText::FittedLinesHeight(int lines, int size) const {
    // On a device-pixel surface positions are in 0.01 mm, where size s is s x 36 high.
    return lines * (convertToPixels_ ? size * 36 : HeightForSize(size)) * 115 / 100;
}

void CFormatText::PutTextClipped(const std::string& text, const Rect& rect) {
    SurfaceStateGuard keep(surface_);
    surface_.SetFont(MakeFont());
    surface_.SetCharacterExtra(characterExtra_);
    surface_.SetTextAlignment(alignment_);
    const Point topLeft = Convert(rect.left, rect.top);
    const Point bottomRight = Convert(rect.right, rect.bottom);
    // Both corners are converted, and the text starts at the top-left corner of its clip
    // rectangle.
    surface_.DrawTextClipped({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, topLeft, text);
}

// The width comes back in surface units, which are pixels on a device-pixel surface; this is why
// the fitting code converts its limits first.
Size CFormatText::MeasureText(const std::string& text) {
    SurfaceStateGuard keep(surface_);
    surface_.SetFont(MakeFont());
    surface_.SetCharacterExtra(characterExtra_);
    return surface_.MeasureText(text);
}

std::string FooterText() {
    return std::string("   Stratana ") + STRATANA_VERSION + " ";
}

void CFormatText::PutFooter(int x, int y, int alignment, int angle) {
    SurfaceStateGuard keep(surface_);
    Font font;
    font.face = "Courier New";
    font.height = -HeightForSize(6);
    font.weight = kWeightBold;
    font.escapement = 3600 - angle;
    font.family = FontFamily::Modern;
    surface_.SetFont(font);
    surface_.SetCharacterExtra(0);
    // Any alignment other than left or right is drawn centred. The footer is bold size 6, black on
    // an opaque white background that covers what lies beneath it.
    surface_.SetTextAlignment(alignment == kAlignLeft || alignment == kAlignRight ? alignment
                                                                                  : kAlignCentre);
    surface_.SetTextColour(kBlack);
    surface_.SetBackgroundColour(kWhite);
    surface_.SetOpaqueBackground(true);
    surface_.DrawText(Convert(x, y), FooterText());
}
