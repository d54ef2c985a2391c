/*
 * Draws CDruck's page headers and its fitted bitmaps. PageHeader sets the 11-column grid itself,
 * while SheetPageHeader draws on whatever grid is current. Both place either letterhead text with
 * two logo files or one configured header bitmap in the top lines, then the QS number in the right
 * block, then frame and rules. DrawBitmapFitted loads a BMP through CDib and scales it into a box,
 * returning the rectangle drawn so that the caller can rule a line at its right edge.
 */
#include "reports/Druck.h"

#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/ValueListAccess.h"
#include "reports/Dib.h"
#include "reports/FormatText.h"

#include <cmath>

Rect CDruck::DrawBitmapFitted(Surface& surface, int x1, int y1, int x2, int y2,
                              const std::string& path, bool pathIsAbsolute,
                              bool centreHorizontally) {
    const Rect box{x1, y1, x2, y2};
    // Relative names such as "Logo.bmp" are joined to the program directory.
    const std::string file = pathIsAbsolute ? path : JoinPath(setup.programDirectory, path);
    CDib dib;
    // A missing file or a file that is not a bitmap returns the box without a message; an
    // unreadable bitmap reports through the store's prompter first.
    if (!dib.Load(file, db.prompter()))
        return box;
    const Bitmap& bitmap = dib.Picture();
    // A third of a line is kept free; y1 is the upper edge. The scale is the smaller ratio: a 600
    // × 300 box with lineHeight 43 leaves 586 × 286, so a 200 × 100 bitmap gets min(2.93, 2.86) =
    // 2.86 and is drawn 572 wide and 286 tall.
    const double availableWidth = x2 - x1 - lineHeight / 3;
    const double availableHeight = y1 - y2 - lineHeight / 3;
    double scale = availableWidth / bitmap.width;
    if (availableHeight / bitmap.height < scale)
        scale = availableHeight / bitmap.height;
    const int width = static_cast<int>(std::trunc(bitmap.width * scale));
    // Negative because the drawn rectangle runs downward from y.
    const int height = -static_cast<int>(std::trunc(bitmap.height * scale));
    // A box too small for even one unit draws nothing.
    if (width <= 0 || height >= 0)
        return box;
    const int x = centreHorizontally ? (x1 + x2) / 2 - width / 2 : x1;
    // y is the upper edge: the box centre plus half the drawn height.
    const int y = (y1 + y2) / 2 - height / 2;
    const Rect drawn{x, y, x + width, y + height};
    surface.DrawBitmap(bitmap, drawn);
    return drawn;
}

namespace {
bool IsAbsolutePath(const std::string& path) {
    // Only a leading '/' counts as absolute.
    return !path.empty() && path.front() == '/';
}
} // namespace

void CDruck::LetterheadLines(Surface& surface, int x, int firstY, int secondY) {
    const Letterhead& letterhead = setup.letterhead;
    CFormatText text(surface);
    text.SetWeight(kWeightBold);
    text.SetAlignment(kAlignCentre);
    // The first line uses the letterhead font (Arial if none is set) in bold; the second always
    // uses Arial at normal weight. Empty lines are skipped but the font settings still change.
    text.SetFaceName(letterhead.fontName.empty() ? "Arial" : letterhead.fontName);
    text.SetFontSize(letterhead.firstSize);
    if (!letterhead.firstLine.empty())
        text.PutText(letterhead.firstLine, x, firstY);
    text.SetFaceName("Arial");
    text.SetFontSize(letterhead.secondSize);
    text.SetWeight(kWeightNormal);
    if (!letterhead.secondLine.empty())
        text.PutText(letterhead.secondLine, x, secondY);
}

void CDruck::QsNumber(Surface& surface, int size, int y) {
    CFormatText text(surface);
    text.SetFontSize(size);
    text.SetAlignment(kAlignCentre);
    // Centred in the block between rightBlock and right.
    text.PutText(QSNrText(db, lot.QSNr_ID), rightBlock + (right - rightBlock) / 2, y);
}

void CDruck::PageHeader(Surface& surface) {
    // Replaces xTabs and yTabs, so report code must set its table grid after this call.
    GridEleven();
    // Texts are drawn without filling their background.
    surface.SetOpaqueBackground(false);
    const bool withBitmap = !setup.headerBitmapPath.empty();

    Rect leftPicture;
    if (!withBitmap) {
        // Letterhead centred between columns 2 and 7, logos left and right of it, all down to
        // yTabs[5].
        const int x = xTabs[2] + (xTabs[7] - xTabs[2]) / 2;
        const int firstY = setup.raiseFirstLine ? yTabs[1] + lineHeight / 2 : yTabs[1];
        LetterheadLines(surface, x, firstY, yTabs[3]);
        DrawBitmapFitted(surface, xTabs[7], top, right, yTabs[5], "Logor.bmp", false, true);
        leftPicture =
            DrawBitmapFitted(surface, left, top, xTabs[2], yTabs[5], "Logo.bmp", false, true);
    } else {
        // The configured bitmap replaces letterhead and both logos and is drawn from the left, not
        // centred.
        leftPicture =
            DrawBitmapFitted(surface, left, yTabs[0], rightBlock, yTabs[5], setup.headerBitmapPath,
                             IsAbsolutePath(setup.headerBitmapPath), false);
    }
    QsNumber(surface, tableSize, yTabs[1]);

    CFormatText text(surface);
    text.SetFontSize(tableSize);
    text.SetWeight(kWeightBold);
    text.SetAlignment(kAlignCentre);
    const int clientX = xTabs[1] + unit / 2;
    const int costX = xTabs[8] + unit / 2;
    text.PutText("Auftraggeber:", clientX, yTabs[6]);
    text.PutText("Baumaßnahme:", middle, yTabs[6]);
    text.PutText("Kostenstelle:", costX, yTabs[6]);
    text.SetWeight(kWeightNormal);
    // Each text keeps to its column: smaller down to size 6, the names of project and lot on
    // up to two lines of their line, the rest cut with "…".
    const int columnWidth = 3 * unit - 2 * xTabs.leftInset;
    text.PutTextFitted(project.Name, middle, yTabs[7], 3 * unit, kSmallestHeaderSize, 2);
    text.PutTextFitted(lot.Name, middle, yTabs[8], 3 * unit, kSmallestHeaderSize, 2);
    CAuftraggeber client;
    // The lot's client unless UseClientOf set an override.
    AuftraggeberList().Get(db, clientOverride.value_or(lot.Auftraggeber_ID), client);
    ClientLines(client, text, clientX, yTabs[7], lineHeight, columnWidth);
    text.PutTextFitted(lot.Kostenstelle, costX, yTabs[7], columnWidth, kSmallestHeaderSize, 1);

    SelectThickPen(surface);
    DrawFrame(surface, left, top, right, bottom);
    SelectThinPen(surface);
    HorizontalLine(surface, yTabs[5]);
    if (!withBitmap)
        VerticalLine(surface, xTabs[2], top, yTabs[5]);
    // When the picture was not drawn the box is returned, so the rule lands at xTabs[2] or
    // rightBlock.
    VerticalLine(surface, leftPicture.right, top, yTabs[5]);

    text.PutFooter(xTabs[1], bottom + 10, kAlignLeft, 0);
}

void CDruck::SheetPageHeader(Surface& surface) {
    surface.SetOpaqueBackground(false);
    const bool withBitmap = !setup.headerBitmapPath.empty();
    // On the sheet grid the logo column ends one unit right of xTabs[2].
    const int logoEnd = xTabs[2] + unit;

    Rect leftPicture;
    if (!withBitmap) {
        const int x = logoEnd + (xTabs[8] - logoEnd) / 2;
        const int firstY = yTabs[1] + (setup.raiseFirstLine ? lineHeight / 2 : lineHeight / 8);
        LetterheadLines(surface, x, firstY, yTabs[3] + lineHeight / 2);
        DrawBitmapFitted(surface, xTabs[8], top, right, yTabs[4], "Logor.bmp", false, true);
        leftPicture =
            DrawBitmapFitted(surface, left, top, logoEnd, yTabs[4], "Logo.bmp", false, true);
    } else {
        leftPicture =
            DrawBitmapFitted(surface, left, yTabs[0], rightBlock, yTabs[4], setup.headerBitmapPath,
                             IsAbsolutePath(setup.headerBitmapPath), false);
    }
    // Fixed size 8 here, not tableSize.
    QsNumber(surface, 8, yTabs[1] - lineHeight / 3);

    SelectThickPen(surface);
    DrawFrame(surface, left, top, right, bottom);
    SelectThinPen(surface);
    HorizontalLine(surface, yTabs[4]);
    if (!withBitmap)
        VerticalLine(surface, logoEnd, top, yTabs[4]);
    VerticalLine(surface, leftPicture.right, top, yTabs[4]);

    CFormatText(surface).PutFooter(xTabs[1], bottom + 100, kAlignLeft, 0);
}
