/*
 * Draws the table and the foot of one printed sheet page in the druck's tab grid (xTabs for
 * columns, yTabs for lines). PrintSheetTable takes the page's slice of the sheet's table lines and
 * writes each one as an object, text or measurement line in font size 8, then rules the grid.
 * PrintSheetFoot writes the test result, device, calibration date and place and date, plus
 * signature captions and lines unless the setup turns them off. Each function uses one
 * CFormatText, so alignment, character extra and weight carry over from one call to the next, and
 * later calls depend on what earlier ones left set.
 */
#include "base/DateText.h"
#include "base/Localise.h"
#include "base/Printf.h"
#include "base/Strings.h"
#include "records/LayerValue.h"
#include "records/Stationing.h"
#include "reports/SheetReportParts.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kFirstTableLine = 21;
// Extra space after each character, in logical units, that spreads a caption across the value
// columns.
constexpr int kSpacedExtra = 30;

// A line whose text runs across the value columns: an object or a text row.
void SpacedLine(const SheetPage& p, CFormatText& text, const std::string& caption, int y) {
    // Alignment is left at centre on return, and PrintSheetTable relies on this when it writes an
    // object's station straight after the caption.
    text.SetAlignment(kAlignCentre);
    text.SetCharacterExtra(kSpacedExtra);
    text.PutText(caption, p.druck.middle, y);
    // The extra is reset so that the measurement cells and the foot are not spread.
    text.SetCharacterExtra(0);
}

// Fills one table line: the running number in column 1, the station and LZA centred in columns 2
// and 3, the five measured values in columns 4 to 8, the four layer values and the surface course
// text in columns 9 to 13, and the remarks after tab 13.
void MeasurementLine(const SheetPage& p, CFormatText& text, const CMessung& row,
                     const std::string& station, int line) {
    const CDruck& d = p.druck;
    const CAufmassblatt& sheet = p.data.sheet;
    const int y = p.Y(line) - p.offset;
    text.PutTextRight(WholeNumberText(row.LfdNr), d.xTabs.RightInCell(1), y);
    text.SetAlignment(kAlignCentre);
    text.PutText(station, p.ColumnCentre(2), y);
    text.PutText(row.LZA, p.ColumnCentre(3), y);
    // Value column c goes right-aligned into cell 3 + c; for example value 1 goes to cell 4 and
    // value 5 to cell 8.
    for (int column = 1; column <= 5; ++column)
        text.PutTextRight(LocaliseLeadingDecimals(SheetValueText(row.Value(column))),
                          d.xTabs.RightInCell(3 + column), y);
    const std::array<std::string, 5> derived{
        SheetValueText(LayerValue(row, sheet, FS)), SheetValueText(LayerValue(row, sheet, TS)),
        SheetValueText(LayerValue(row, sheet, TS2)), SheetValueText(LayerValue(row, sheet, BS)),
        SurfaceCourseText(row, sheet, d.lot)};
    // Cell k takes derived[k - 9]: cell 9 gets FS and cell 13 gets the surface course text.
    for (int k = 9; k <= 13; ++k)
        text.PutTextRight(LocaliseLeadingDecimals(derived[static_cast<size_t>(k - 9)]),
                          d.xTabs.RightInCell(k), y);
    text.SetAlignment(kAlignLeft);
    // The remarks are clipped, not wrapped. They start a quarter line height past tab 13, stop 100
    // units short of the right edge and end at the next grid line, so a long remark cannot run
    // into the neighbouring row.
    text.PutTextClipped(row.Bemerkungen,
                        {p.X(13) + d.lineHeight / 4, y, d.right - 100, p.Y(line + 1)});
}

} // namespace

void PrintSheetTable(const SheetPage& p) {
    CDruck& d = p.druck;
    Surface& s = p.surface;
    const auto& lines = p.data.tableLines;
    const size_t first = static_cast<size_t>(kSheetTableLinesPerPage) * (p.page - 1);
    // For a page past the last line, end is less than first, so no text is written and only the
    // rules appear.
    const size_t end = std::min(lines.size(), first + kSheetTableLinesPerPage);
    const StationFormat format = StationFormatOf(d.lot);

    CFormatText text(s);
    text.SetFontSize(8);
    // Only measurement lines update this, so object or text lines in between do not break a ditto
    // run. It is local to the page, so the comparison never reaches back to the previous page.
    std::string previousStation;
    // Marks the slots that hold object or text lines. It is zero-initialised, so empty slots are
    // ruled like measurement rows.
    std::array<bool, kSheetTableLinesPerPage> spaced{};
    for (size_t i = first; i < end; ++i) {
        const int line = kFirstTableLine + static_cast<int>(i - first);
        const int y = p.Y(line) - p.offset;
        const SheetTableLine& entry = lines[i];
        if (entry.kind == SheetLineKind::Object) {
            const CBLObjekt& object = p.data.objects[entry.index];
            SpacedLine(p, text, object.Name, y);
            // The centre alignment left by SpacedLine puts the object's start station in the
            // middle of column 2.
            text.PutText(FormatStation(object.Station_Anfang, format), p.ColumnCentre(2), y);
            spaced[i - first] = true;
        } else if (entry.kind == SheetLineKind::Text) {
            SpacedLine(p, text, p.data.rows[entry.index].Bemerkungen, y);
            spaced[i - first] = true;
        } else {
            const CMessung& row = p.data.rows[entry.index];
            const std::string station = FormatStation(row.Station, format);
            // A measurement at the same formatted station as the previous measurement shows a
            // ditto mark instead of the station.
            MeasurementLine(p, text, row, station == previousStation ? "\"" : station, line);
            previousStation = station;
        }
    }

    d.SelectThickPen(s);
    d.HorizontalLine(s, p.Y(kFirstTableLine));
    d.SelectThinPen(s);
    for (int line = kFirstTableLine + 1; line <= 42; ++line)
        d.HorizontalLine(s, p.Y(line));
    for (int k = 0; k < kSheetTableLinesPerPage; ++k) {
        const int line = kFirstTableLine + k;
        // Spaced lines get vertical rules only at tabs 1 and 2, leaving the caption centred across
        // the value columns uncrossed; every other slot gets tabs 1 to 13.
        const int lastRule = spaced[static_cast<size_t>(k)] ? 2 : 13;
        for (int x = 1; x <= lastRule; ++x)
            d.VerticalLine(s, p.X(x), p.Y(line), p.Y(line + 1));
    }
}

// Captions start a third of a line height from the left margin, the signature block a third of a
// line height past tab 9, and values one unit past tab 3.
void PrintSheetFoot(const SheetPage& p) {
    CDruck& d = p.druck;
    Surface& s = p.surface;
    const int lh = d.lineHeight;
    const int captionX = d.left + lh / 3;
    const int signatureX = p.X(9) + lh / 3;
    const int valueX = p.X(3) + d.unit;
    const bool withoutSignatures = d.setup.options.sheetWithoutSignatures;
    const CAufmassblatt& sheet = p.data.sheet;

    CFormatText text(s);
    text.SetFontSize(8);
    text.SetAlignment(kAlignLeft);
    if (d.lot.SpAuswertung == 1 || d.lot.SpAuswertung == 2)
        text.PutText(std::string("* = ") + (d.lot.SpAuswertung == 1
                                                ? "Deckschicht auf 4,8 cm reduziert (SH)"
                                                : "Spezielle Behandlung der Einbau- und "
                                                  "Schichtdicke (LSA)"),
                     captionX, p.Y(41) - 100);

    // Bold stays set for every caption below until the weight is set back to normal for the
    // values.
    text.SetWeight(kWeightBold);
    text.PutText(
        Printf("Prüfergebnis der Funktonskontrolle bestanden:  %s", sheet.PruefOK ? "Ja" : "Nein"),
        captionX, p.Y(43) + lh / 2);
    text.PutText("Gerätetyp:", captionX, p.Y(44));
    text.PutText("Letze Kalibrierung:", captionX, p.Y(46));
    text.PutText("Aufgestellt:", signatureX, p.Y(43) + lh / 2);
    if (!withoutSignatures) {
        text.PutText("für den Auftragnehmer:", signatureX, p.Y(44) - lh / 2);
        text.PutText("für den Auftraggeber:", signatureX, p.Y(46));
    }

    text.SetWeight(kWeightNormal);
    const CGeraetetyp& device = p.data.device;
    std::string deviceText = device.Geraetetyp;
    // The device name is appended after a comma only when it is present.
    if (!device.Geraetename.empty())
        deviceText += ", " + device.Geraetename;
    text.PutText(deviceText, valueX, p.Y(44));
    // The counter-pole caption and value appear only when the text has more than blanks.
    if (!Trim(p.data.lotCounterPole).empty()) {
        text.PutText("Art des Gegenpols:", captionX, p.Y(45));
        text.PutText(p.data.lotCounterPole, valueX, p.Y(45));
    }
    // The device's own calibration text takes precedence; the sheet's timestamp is used only when
    // that text is empty.
    text.PutText(device.Lastcalib.empty() ? FormatTimestampDate(sheet.LastKalDate)
                                          : device.Lastcalib,
                 valueX, p.Y(46));
    text.PutTextRight(sheet.Ort + ",  den  " + FormatTimestampDate(sheet.aufgestellt_am),
                      d.right - lh, p.Y(43) + lh / 2);

    d.SelectThinPen(s);
    d.VerticalLine(s, p.X(9), p.Y(42), d.bottom);
    if (!withoutSignatures) {
        d.SelectHairPen(s);
        // Hair lines under the two signature captions run from tab 13 to one line height before
        // the right edge.
        d.HorizontalLine(s, p.Y(45) - lh / 2, p.X(13), d.right - lh);
        d.HorizontalLine(s, p.Y(46) - lh / 2, p.X(13), d.right - lh);
    }
}
