#include "reports/SheetTable.h"

#include <algorithm>
#include <cmath>

std::vector<SheetTableLine> SheetTableLines(const CAufmassblatt& sheet,
                                            const std::vector<CMessung>& rows,
                                            const std::vector<CBLObjekt>& objects) {
    const float low = std::min(sheet.Station_Anfang, sheet.Station_Ende);
    const float high = std::max(sheet.Station_Anfang, sheet.Station_Ende);
    std::vector<size_t> candidates;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].Station_Anfang >= low && objects[i].Station_Anfang <= high)
            candidates.push_back(i);

    std::vector<SheetTableLine> lines;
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
    return std::max<int>(
        1, static_cast<int>((tableLines + kSheetTableLinesPerPage - 1) / kSheetTableLinesPerPage));
}

bool IsTextRow(const CMessung& row) {
    return row.LfdNr != std::floor(row.LfdNr);
}

std::string MeasuringSystemCaption(uint8_t mask) {
    switch (mask) {
    case 1:
        return "DS";
    case 3:
        return "DS+BS";
    case 11:
        return "DS+BS+TS2";
    case 7:
        return "DS+BS+TS1";
    case 15:
        return "DS+BS+TS2+TS1";
    case 31:
        return "DS+BS+TS2+1+FS";
    case 9:
        return "DS+TS2";
    case 13:
        return "DS+TS2+TS1";
    case 2:
        return "BS";
    case 10:
        return "BS+TS2";
    case 14:
        return "BS+TS2+TS1";
    case 30:
        return "BS+TS2+TS1+FS";
    case 8:
        return "TS2";
    case 12:
        return "TS2+TS1";
    case 28:
        return "TS2+TS1+FS";
    case 4:
        return "TS1";
    case 20:
        return "TS1+FS";
    case 16:
        return "FS";
    default:
        return {};
    }
}
