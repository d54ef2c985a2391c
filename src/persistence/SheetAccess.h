#pragma once

#include "persistence/CDb.h"
#include "records/LotRecords.h"
#include "records/SheetRecords.h"

#include <vector>

// Sheets. A key of -1 in an added record is assigned (max + 1, 0 when empty); a
// LastKalDate of 0 takes that of the sheet with the highest key, unless
// `inheritCalibrationDate` is false (a sheet that brings its own date, as from an archive).
bool AddSheet(CDb& db, CAufmassblatt& sheet, bool inheritCalibrationDate = true);
bool GetSheet(CDb& db, int32_t sheetId, CAufmassblatt& out);
// By (Bauleistung_ID, LfdNr) through the index "SecondaryKey".
bool GetSheetByNumber(CDb& db, int32_t lotId, int16_t lfdNr, CAufmassblatt& out);
// Without force compares every column and writes nothing when all are equal.
bool ChangeSheet(CDb& db, CAufmassblatt& sheet, bool force = false);
// The sheet row only; its rows are deleted by the caller.
bool DeleteSheet(CDb& db, int32_t sheetId);
// The sheets of a lot in table order; empty after an engine error (shown).
std::vector<CAufmassblatt> ListSheets(CDb& db, int32_t lotId);
// The same, telling an engine error (shown) from a lot without sheets.
bool ReadSheetsOfLot(CDb& db, int32_t lotId, std::vector<CAufmassblatt>& sheets);

// Measurement rows, keyed by (Aufmassblatt_ID, LfdNr). Get copies station and lateral text
// of the lot's point with the same LfdNr (left unchanged when there is none).
bool GetMeasurement(CDb& db, int32_t lotId, int32_t sheetId, float lfdNr, CMessung& out);
bool AddMeasurement(CDb& db, const CMessung& row);
// Compares and writes Schicht1 to Schicht5 and Bemerkungen only; sets *written on a write.
bool ChangeMeasurementValues(CDb& db, const CMessung& row, bool* written = nullptr);
// Compares and writes every column.
bool ChangeMeasurementAll(CDb& db, const CMessung& row);
bool DeleteMeasurement(CDb& db, int32_t sheetId, float lfdNr);
// The rows of a sheet by LfdNr, each with station and lateral text of the lot's point with
// the same number (0 and empty when there is none).
std::vector<CMessung> ListMeasurements(CDb& db, int32_t lotId, int32_t sheetId);

// Stores measurement rows together with their measuring points for one lot.
class RowWriter {
public:
    RowWriter(CDb& db, int32_t lotId) : db_(db), lotId_(lotId) {}
    // Changes the row's values (adds the row when missing), then the point with the same
    // LfdNr (adds it when missing). `written` is set by any write.
    bool Store(const CMessung& row, const CMesspunktRow& point, bool& written);
    bool Delete(int32_t sheetId, float lfdNr);
    std::vector<CMessung> Read(int32_t sheetId) { return ListMeasurements(db_, lotId_, sheetId); }

private:
    CDb& db_;
    int32_t lotId_;
};

// A row of a sheet and its measuring point, both at the row's LfdNr.
struct SheetRowWrite {
    CMessung row;
    CMesspunktRow point;
};
// Stores the rows of sheet `sheetId` with their points (every column) and deletes the rows
// and points of the numbers in `obsolete`. Rows and points equal to the stored ones are not
// written; the statements are prepared once, so a sheet of thousands of rows is quick.
bool WriteSheetRows(CDb& db, int32_t lotId, int32_t sheetId,
                    const std::vector<SheetRowWrite>& writes, const std::vector<float>& obsolete);

// The first measuring-point number for the rows of sheet `sheetId` of the lot: one more than
// the last number in the lot's sequence before the first point that belongs to no other sheet.
float FirstNumberForSheet(CDb& db, int32_t lotId, int32_t sheetId);
// Makes room for `count` rows of sheet `sheetId` starting at number `first`: rows of the
// other sheets and the lot's points from `first` up move by the needed whole shift.
// Returns `first`, or -1 after an engine error.
float MakeRoomForRows(CDb& db, int32_t lotId, int32_t sheetId, float first, int count);
