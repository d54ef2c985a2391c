#include "reports/ReportSignatures.h"

#include "reports/Druck.h"

#include <algorithm>

void DrawSignatureRules(CDruck& druck, Surface& surface, int y, int placeTextWidth) {
    druck.SelectDottedPen(surface);
    const CTabulatorArray& x = druck.xTabs;
    if (!druck.SignatureOption(2))
        druck.HorizontalLine(surface, y, druck.left + druck.lineHeight / 2, x[2]);
    const int from = x.CellCentre(4, -1);
    const int to = std::max(x.CellCentre(7, -1), from + placeTextWidth);
    druck.HorizontalLine(surface, y, from, to);
    if (!druck.SignatureOption(1))
        druck.HorizontalLine(surface, y, x[7], druck.right - druck.lineHeight / 2);
}
