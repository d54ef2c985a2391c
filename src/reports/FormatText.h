#pragma once

#include "reports/Surface.h"

#include <string>
#include <vector>

// Text output in a font state of its own. Sizes are the program's size units: size s is
// s x 0.3 mm high on a surface of 0.1 mm, s x 0.36 mm on a surface of 0.01 mm and on a
// surface of device pixels. On a device-pixel surface the positions are given in 0.01 mm
// from the top left corner of the printable area and converted.
class CFormatText {
public:
    // Starts at size 10, face "Arial", normal weight, left alignment.
    explicit CFormatText(Surface& surface);

    void SetFontSize(int size);
    int FontSize() const { return size_; }
    void SetWeight(int weight) { weight_ = weight; }
    void SetAlignment(int alignment) { alignment_ = alignment; }
    void SetFaceName(const std::string& face) { face_ = face; }
    void SetCharacterExtra(int extra) { characterExtra_ = extra; }
    // The font height for a size on the surface as it is mapped now.
    int HeightForSize(int size) const;

    void PutText(const std::string& text, int x, int y);
    void PutTextRight(const std::string& text, int x, int y);
    // LocaliseDecimals, then PutText.
    void PutLocalised(const std::string& text, int x, int y);
    // "%.*f", LocaliseLeadingDecimals, then PutText.
    void PutNumber(int x, int y, double value, int precision);
    // The text, and a small note (such as "1)") behind its middle. Leaves size 12 and
    // centre alignment, which the callers rely on.
    void PutTextWithNote(int x, int y, const std::string& note, const std::string& text);
    // A layer-package caption on up to three lines, split at a "+" that stands more than
    // three characters after the start or the previous split; split lines are printed at
    // size 7. Leaves size 8.
    void PutSplitText(const std::string& text, int x, int y1, int y2, int y3);
    // The text with its top at y, in the current alignment, no line wider than `width`: at
    // the current size when it fits, else at the largest smaller size down to `minimumSize`
    // that fits, else at `minimumSize` wrapped at blanks onto further lines, each 1.15
    // character heights below the one before. `width` is in position units (0.01 mm on a
    // device-pixel surface). Returns the number of lines; the size of the
    // state is kept.
    // With `maxLines` > 0 no more lines are printed; the last one then ends in "…".
    int PutTextFitted(const std::string& text, int x, int y, int width, int minimumSize = 8,
                      int maxLines = 0);
    // PutTextClipped at the largest size from the current one down to `minimumSize` at which
    // the text fits the rectangle's width; the size of the state is kept.
    void PutTextClippedFitted(const std::string& text, const Rect& rect, int minimumSize);
    // The size, from the current one down to `minimumSize`, at which the text fits `width`
    // (0.01 mm on a device-pixel surface); `minimumSize` when none does.
    int SizeToFit(const std::string& text, int width, int minimumSize);
    // The height of `lines` lines of PutTextFitted at a size.
    int FittedLinesHeight(int lines, int size) const;
    // Left/top at (rect.left, rect.top), clipped to the rectangle.
    void PutTextClipped(const std::string& text, const Rect& rect);
    Size MeasureText(const std::string& text);
    // The product footer "   Stratana 2.6.45 " in bold Courier New of size 6, black on
    // white so that it blanks out the frame line under it. alignment: 0 left, 2 right,
    // anything else centre; angle in tenths of a degree. The surface state is kept.
    void PutFooter(int x, int y, int alignment, int angle);

private:
    Font MakeFont() const;
    Point Convert(int x, int y) const;
    void Draw(const std::string& text, int x, int y, int alignment);

    Surface& surface_;
    std::string face_ = "Arial";
    int size_ = 10;
    int height_ = 0;
    int weight_ = kWeightNormal;
    int alignment_ = kAlignLeft;
    int characterExtra_ = 0;
    int escapement_ = 0;
    bool convertToPixels_ = false;
};

// "   Stratana 2.6.45 "
std::string FooterText();
