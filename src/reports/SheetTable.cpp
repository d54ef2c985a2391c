/*
 * Builds the ordered table lines of a sheet by merging the lot's objects into the measurement
 * rows, counts the pages needed for them and classifies rows as text rows. Object lines index the
 * objects; all other lines index the rows.
 */
#include "reports/SheetTable.h"

#include "records/MeasuringSystems.h"

#include <algorithm>
#include <cmath>

std::vector<SheetTableLine> SheetTableLines(const CAufmassblatt& sheet,
                                            const std::vector<CMessung>& rows,
                                            const std::vector<CBLObjekt>& objects) {
    // Taking the minimum and maximum lets a reversed range work too: start 500 and end 100 give
    // low 100 and high 500.
    const float low = std::min(sheet.Station_Anfang, sheet.Station_Ende);
    const float high = std::max(sheet.Station_Anfang, sheet.Station_Ende);
    std::vector<size_t> candidates;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].Station_Anfang >= low && objects[i].Station_Anfang <= high)
            candidates.push_back(i);

    std::vector<SheetTableLine> lines;
    // next only moves forward, so each candidate is emitted at most once. Candidates left over
    // after the five-per-row limit are emitted before later rows, and candidates beyond the last
    // row's station never appear.
    size_t next = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int inserted = 0; inserted < 5 && next < candidates.size() &&
                               objects[candidates[next]].Station_Anfang <= rows[r].Station;
             ++inserted, ++next)
            lines.push_back({SheetLineKind::Object, candidates[next]});
        lines.push_back({IsTextRow(rows[r]) ? SheetLineKind::Text : SheetLineKind::Measurement, r});
    }
    return lines;
}

int SheetPageCount(size_t tableLines) {
    // This is a ceiling division: 41 lines give 3 pages, and 0 lines give 0, which is raised to 1.
    return std::max<int>(
        1, static_cast<int>((tableLines + kSheetTableLinesPerPage - 1) / kSheetTableLinesPerPage));
}

bool IsTextRow(const CMessung& row) {
    // A running number with a fraction, such as 3.5, makes a text row; 3.0 does not.
    return row.LfdNr != std::floor(row.LfdNr);
}

std::string MeasuringSystemCaption(uint8_t mask) {
    // A mask of 0 returns an empty caption without consulting the measuring systems.
    return mask == 0 ? std::string() : MeasuringSystemText(mask);
}
