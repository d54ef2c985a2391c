/*
 * Lists the evaluation lines whose remark can be edited and writes an edited remark to the
 * database, then to the line. A line qualifies when it has no object and has a number text, and
 * both functions apply that same test.
 */
#include "evaluation/EvaluationRemarks.h"

#include "evaluation/Auswertung.h"
#include "persistence/ImportTransaction.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/SheetAccess.h"
#include "records/Stationing.h"

std::vector<int> RemarkLines(const CAuswertung& evaluation) {
    std::vector<int> indices;
    for (int i = 0; i < evaluation.LineCount(); ++i) {
        const CAuswertungszeile& line = evaluation.Line(i);
        if (line.object == 0 && !line.number.empty())
            indices.push_back(i);
    }
    return indices;
}

bool StoreLineRemark(CDb& db, CAuswertung& evaluation, int lineIndex, const std::string& remark) {
    if (lineIndex < 0 || lineIndex >= evaluation.LineCount())
        return false;
    const CAuswertungszeile& line = evaluation.Line(lineIndex);
    // This is the same test as RemarkLines, so any index it listed is accepted here.
    if (line.object != 0 || line.number.empty())
        return false;
    if (line.remark == remark)
        return true;
    const int32_t lotId = evaluation.Lot().Bauleistung_ID;
    // The number text is turned into the float LfdNr that keys both the point and its measurement
    // rows.
    const auto lfdNr = static_cast<float>(ParseNumber(line.number));
    const bool stored = WriteAllOrNothing(db, [&] {
        CMesspunktRow point;
        // A lot with no stored point for this number is not an error. Only a failed change returns
        // false from the transaction body.
        if (GetPoint(db, lotId, lfdNr, point)) {
            point.Bemerkungen = remark;
            if (!ChangePoint(db, point))
                return false;
        }
        for (const auto& sheet : ListSheets(db, lotId)) {
            CMessung row;
            if (!GetMeasurement(db, lotId, sheet.Aufmassblatt_ID, lfdNr, row))
                continue;
            row.Bemerkungen = remark;
            if (!ChangeMeasurementValues(db, row))
                return false;
        }
        return true;
    });
    // The line in memory changes only after the database writes succeeded.
    if (stored)
        evaluation.SetLineRemark(lineIndex, remark);
    return stored;
}
