/*
 * Builds the thickness profile as a printed page and as a screen view. Both paths end in
 * DrawProfilePlot, with an area taken either from the page grid or from below a measured heading.
 * ProfileDocument loads the profile data once, at construction. For its single page it creates a
 * fresh CDruck, sets a 0.1 mm mapping and a 63-line page with a fixed grid, then calls
 * PrintProfilePage as page 1 of 1.
 */
#include "reports/ProfileReport.h"

#include "evaluation/Auswertung.h"
#include "reports/Druck.h"
#include "reports/EvaluationReportParts.h"
#include "reports/FormatText.h"
#include "reports/ProfilePlot.h"

#include <algorithm>

void PrintProfilePage(CDruck& druck, Surface& surface, const CAuswertung& evaluation,
                      const ProfileData& data, int page, int pageCount) {
    druck.tableSize = 8;
    druck.UseClientOf(evaluation);
    druck.PageHeader(surface);
    const EvaluationPage part{druck, surface, evaluation};
    PrintEvaluationHeading(part, "Dickenprofil");
    PrintSheetNumber(druck, surface, page, pageCount);
    // The grid must be built before the area is worked out, because the plot's top is read from
    // its row yTabs[16].
    druck.GridEleven();
    // Inside the page frame, clear of the program's footer on the frame's bottom line.
    const int inset = druck.lineHeight / 3;
    // The surface has y pointing up, so bottom + lineHeight lies one line above the frame's
    // bottom. For example, with lineHeight 300 the plot keeps 100 clear of each side and ends 300
    // above the bottom line.
    const Rect area{druck.left + inset, druck.yTabs[16], druck.right - inset,
                    druck.bottom + druck.lineHeight};
    DrawProfilePlot(surface, area, data);
}

void DrawProfileScreen(Surface& surface, const Rect& area, const ProfileData& data) {
    // The mapping is set before any text is measured, so headingHeight and the widths share the
    // units of `area`.
    surface.SetMapping(MappingMode::TenthMillimetre);
    CFormatText text(surface);
    text.SetFontSize(12);
    text.SetWeight(kWeightBold);
    // The height of "Ag" at size 12 bold is the heading's line height, covering ascenders and
    // descenders.
    const int headingHeight = text.MeasureText("Ag").height;
    text.PutText("Dickenprofil", area.left, area.top);
    const int titleWidth = text.MeasureText("Dickenprofil").width;
    text.SetFontSize(10);
    text.SetWeight(kWeightNormal);
    std::string line = data.lotName;
    // The separator is added only after a lot name. With an empty lot name and range R, the line
    // is "Bereich [km]: R".
    if (!data.rangeText.empty())
        line += (line.empty() ? "" : "   ") + std::string("Bereich [km]: ") + data.rangeText;
    if (!data.lengthText.empty())
        line += "   Gesamtlänge [m]: " + data.lengthText;
    const int gap = headingHeight / 2;
    // The box is one size-10 line tall and its bottom sits at area.top - headingHeight. The
    // smaller text therefore shares the heading's bottom and starts two gaps right of the title.
    text.PutTextClipped(line, {area.left + titleWidth + 2 * gap,
                               area.top - (headingHeight - text.MeasureText("Ag").height),
                               area.right, area.top - headingHeight});
    ProfileStyle style;
    style.labelSize = 9;
    style.titleSize = 10;
    // The plot starts half a heading height below the heading.
    DrawProfilePlot(surface, {area.left, area.top - headingHeight - gap, area.right, area.bottom},
                    data, style);
}

ProfileDocument::ProfileDocument(CDb& db, const PrintSetup& setup, const CAuswertung& evaluation)
    : db_(db), setup_(setup), evaluation_(evaluation), data_(LoadProfileData(db, evaluation)) {}

// The page argument is ignored because the document has exactly one page.
void ProfileDocument::DrawPage(Surface& surface, int) {
    CDruck druck(db_, setup_);
    surface.SetMapping(MappingMode::TenthMillimetre);
    druck.SetupPage(surface, surface.PrintableArea(), 63, true);
    PrintProfilePage(druck, surface, evaluation_, data_, 1, 1);
}
