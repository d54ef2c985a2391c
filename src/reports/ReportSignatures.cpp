/*
 * Draws the signature area of a report: the captions, the place and date, and the dotted rules
 * under the signature fields. PrintSignatureBlock places its texts on the current xTabs grid. It
 * then passes the measured width of the place-and-date text to DrawSignatureRules, so the middle
 * rule grows with that text. SignatureOption(2) drops the contractor's caption and rule, and
 * SignatureOption(1) drops the client's.
 */
#include "reports/ReportSignatures.h"

#include "base/DateText.h"
#include "reports/Druck.h"
#include "reports/FormatText.h"

#include <algorithm>

void DrawSignatureRules(CDruck& druck, Surface& surface, int y, int placeTextWidth) {
    druck.SelectDottedPen(surface);
    const CTabulatorArray& x = druck.xTabs;
    if (!druck.SignatureOption(2))
        druck.HorizontalLine(surface, y, druck.left + druck.lineHeight / 2, x[2]);
    const int from = x.CellCentre(4, -1);
    // If the column-centre span is 3000 and the text is 3500 wide, the rule runs from `from` to
    // from + 3500.
    const int to = std::max(x.CellCentre(7, -1), from + placeTextWidth);
    druck.HorizontalLine(surface, y, from, to);
    if (!druck.SignatureOption(1))
        druck.HorizontalLine(surface, y, x[7], druck.right - druck.lineHeight / 2);
}

void PrintSignatureBlock(CDruck& druck, Surface& surface, const std::string& place, int32_t date) {
    const CTabulatorArray& x = druck.xTabs;
    const int u = druck.unit;
    CFormatText text(surface);
    text.SetFontSize(12);
    text.SetAlignment(kAlignCentre);
    text.SetWeight(kWeightBold);
    const int top = druck.yTabs[58];
    if (!druck.SignatureOption(2))
        text.PutText("Aufgestellt AN:", x[1], top);
    text.PutText("Ort / Datum:", x[4] + u / 2, top);
    if (!druck.SignatureOption(1))
        text.PutText("Geprüft AG:", x[8] - u / 4, top);
    text.SetWeight(kWeightNormal);
    const std::string placeAndDate = place + ", den " + FormatTimestampDate(date);
    // The alignment is still centred, so the place and date sit centred under "Ort / Datum:" at
    // the same x.
    text.PutText(placeAndDate, x[4] + u / 2, druck.bottom + 2 * druck.lineHeight + 2);
    DrawSignatureRules(druck, surface, druck.bottom + static_cast<int>(druck.lineHeight / 1.8),
                       text.MeasureText(placeAndDate).width);
}
