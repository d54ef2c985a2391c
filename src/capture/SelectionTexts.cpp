/*
 * Builds the selection view's display texts from project, lot and sheet records: table cells, the
 * lot name for the drop-down, and multi-line information texts. The information texts join their
 * lines with CR LF. When a remark is present, they end with a blank line, the label "Bemerkungen:"
 * and the remark.
 */
#include "capture/SelectionTexts.h"

#include "base/DateText.h"
#include "base/Printf.h"
#include "records/MeasuringSystems.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

void AppendRemark(std::string& text, const std::string& remark) {
    if (!remark.empty())
        text += std::string(kLineEnd) + kLineEnd + "Bemerkungen:" + kLineEnd + remark;
}

} // namespace

std::string LotDisplayName(const CBauleistung& lot) {
    return lot.Name.empty() ? "unbenannt" : lot.Name;
}

std::string ProjectInfoText(const CBaumassnahme& project) {
    std::string text = "AG: " + project.AG1 + kLineEnd + "AN: " + project.AN1;
    AppendRemark(text, project.Bemerkungen);
    return text;
}

void AlignStationTexts(std::string& first, std::string& second, StationFormat format) {
    // Example with "+": for first "0+500" and second "12+300" the mark stands at 1 and 2, so first
    // becomes " 0+500".
    if (format.profileNumbers)
        return;
    const char mark = format.plusNotation ? '+' : ',';
    const size_t a = first.find(mark);
    const size_t b = second.find(mark);
    // If either text lacks the mark, both stay unchanged.
    if (a == std::string::npos || b == std::string::npos)
        return;
    if (a < b)
        first.insert(0, b - a, ' ');
    else
        second.insert(0, a - b, ' ');
}

std::string LotInfoText(const CBauleistung& lot) {
    const StationFormat format = StationFormatOf(lot);
    std::string start = FormatStation(lot.Station_Anfang, format);
    std::string end = FormatStation(lot.Station_Ende, format);
    // Alignment happens before the texts are joined, so under the two labels of equal width the
    // marks of start and end line up.
    AlignStationTexts(start, end, format);
    std::string text = "Station Anfang: " + start + kLineEnd + "Station Ende:   " + end;
    AppendRemark(text, lot.Bemerkungen);
    return text;
}

std::vector<std::string> ProjectRowTexts(const CBaumassnahme& project) {
    return {Printf("%3d", project.Baumassnahme_ID), project.Name,
            FormatTimestampDate(project.angelegt_am), FormatTimestampDate(project.geaendert_am),
            project.Bemerkungen};
}

std::vector<std::string> SheetRowTexts(const CAufmassblatt& sheet, StationFormat format) {
    return {Printf("%3d", sheet.LfdNr),
            FormatStation(sheet.Station_Anfang, format),
            FormatStation(sheet.Station_Ende, format),
            SheetInputsText(sheet),
            sheet.Ort,
            FormatTimestampDate(sheet.aufgestellt_am),
            FormatTimestampDate(sheet.angelegt_am),
            FormatTimestampDate(sheet.geaendert_am),
            sheet.Bemerkungen};
}
