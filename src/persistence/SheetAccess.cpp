/*
 * Manages measurement sheets (Aufmassblatt) and their rows (Messung), together with the lot's
 * measuring points (Messpunkt). A point shares its row's LfdNr and supplies that row's station and
 * lateral text. Single-row functions each run in their own db.Guard. RowWriter chains them to
 * insert or update one row and its point. WriteSheetRows reads a sheet's rows and the points in
 * the affected number range once, then issues only the inserts, updates and deletes that differ.
 * FirstNumberForSheet and MakeRoomForRows use a map of which sheet holds each number: the first
 * finds where a sheet's numbers begin, the second shifts other sheets' rows and points upward so a
 * block of numbers fits.
 */
#include "persistence/SheetAccess.h"

#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"

#include <cmath>
#include <limits>
#include <map>

using namespace table_access;

bool AddSheet(CDb& db, CAufmassblatt& sheet, bool inheritCalibrationDate) {
    return db.Guard(
        [&] {
            auto& connection = db.Connection();
            // A sheet takes the calibration date of the sheet with the highest key only if it has
            // no date and inheriting is asked for. That highest-key sheet may belong to another
            // lot. With no sheets at all, the date stays 0.
            if (sheet.LastKalDate == 0 && inheritCalibrationDate) {
                const auto newest = MaxKey(connection, "Aufmassblatt", "Aufmassblatt_ID");
                if (newest) {
                    CAufmassblatt probe;
                    probe.Aufmassblatt_ID = static_cast<int32_t>(*newest);
                    CAufmassblatt last;
                    if (FindByKey(connection, AufmassblattTable(), probe, last))
                        sheet.LastKalDate = last.LastKalDate;
                }
            }
            // -1 asks for the next key of the sheet table.
            if (sheet.Aufmassblatt_ID == -1)
                sheet.Aufmassblatt_ID =
                    static_cast<int32_t>(NextMainKey(db, "Aufmassblatt", "Aufmassblatt_ID"));
            sheet.angelegt_am = sheet.geaendert_am = db.Now();
            Insert(connection, AufmassblattTable(), sheet);
            db.SetModified();
            return true;
        },
        false);
}

bool GetSheet(CDb& db, int32_t sheetId, CAufmassblatt& out) {
    return db.Guard(
        [&] {
            CAufmassblatt probe;
            probe.Aufmassblatt_ID = sheetId;
            return FindByKey(db.Connection(), AufmassblattTable(), probe, out);
        },
        false);
}

bool GetSheetByNumber(CDb& db, int32_t lotId, int16_t lfdNr, CAufmassblatt& out) {
    return db.Guard(
        [&] {
            CAufmassblatt probe;
            probe.Bauleistung_ID = lotId;
            probe.LfdNr = lfdNr;
            const auto rows =
                Select(db.Connection(), AufmassblattTable(), {"Bauleistung_ID", "LfdNr"}, probe);
            // If several sheets of the lot share the number, the first row returned is taken.
            if (rows.empty())
                return false;
            out = rows.front();
            return true;
        },
        false);
}

bool ChangeSheet(CDb& db, CAufmassblatt& sheet, bool force) {
    return db.Guard(
        [&] {
            CAufmassblatt current;
            if (!FindByKey(db.Connection(), AufmassblattTable(), sheet, current))
                return false;
            // With `force`, the sheet is written and geaendert_am stamped even when nothing
            // differs.
            if (!force && ColumnsEqual(AufmassblattTable(), current, sheet))
                return true;
            sheet.geaendert_am = db.Now();
            Update(db.Connection(), AufmassblattTable(), sheet);
            db.SetModified();
            return true;
        },
        false);
}

bool DeleteSheet(CDb& db, int32_t sheetId) {
    return db.Guard(
        [&] {
            CAufmassblatt probe;
            probe.Aufmassblatt_ID = sheetId;
            // Delete returns the number of rows removed, so 0 means there was no such sheet.
            if (Delete(db.Connection(), AufmassblattTable(), probe) == 0)
                return false;
            db.SetModified();
            return true;
        },
        false);
}

bool ReadSheetsOfLot(CDb& db, int32_t lotId, std::vector<CAufmassblatt>& sheets) {
    return db.Guard(
        [&] {
            CAufmassblatt probe;
            probe.Bauleistung_ID = lotId;
            sheets = Select(db.Connection(), AufmassblattTable(), {"Bauleistung_ID"}, probe);
            return true;
        },
        false);
}

std::vector<CAufmassblatt> ListSheets(CDb& db, int32_t lotId) {
    std::vector<CAufmassblatt> sheets;
    // The success flag is dropped, so after an error the returned list is empty.
    ReadSheetsOfLot(db, lotId, sheets);
    return sheets;
}

bool GetMeasurement(CDb& db, int32_t lotId, int32_t sheetId, float lfdNr, CMessung& out) {
    return db.Guard(
        [&] {
            CMessung probe;
            probe.Aufmassblatt_ID = sheetId;
            probe.LfdNr = lfdNr;
            if (!FindByKey(db.Connection(), MessungTable(), probe, out))
                return false;
            CMesspunktRow pointProbe;
            pointProbe.Bauleistung_ID = lotId;
            pointProbe.LfdNr = lfdNr;
            CMesspunktRow point;
            // Station and LZA come from the lot's point with the same number; without such a point
            // they are not set here.
            if (FindByKey(db.Connection(), MesspunktTable(), pointProbe, point)) {
                out.Station = point.Station;
                out.LZA = point.LZA;
            }
            return true;
        },
        false);
}

bool AddMeasurement(CDb& db, const CMessung& row) {
    return db.Guard(
        [&] {
            Insert(db.Connection(), MessungTable(), row);
            db.SetModified();
            return true;
        },
        false);
}

bool ChangeMeasurementValues(CDb& db, const CMessung& row, bool* written) {
    return db.Guard(
        [&] {
            // Only these six columns are compared and written; every other column stays as stored.
            static const std::initializer_list<std::string_view> values = {
                "Schicht1", "Schicht2", "Schicht3", "Schicht4", "Schicht5", "Bemerkungen"};
            CMessung current;
            if (!FindByKey(db.Connection(), MessungTable(), row, current))
                return false;
            // An unchanged row returns true and leaves `written` untouched.
            if (ColumnsEqual(MessungTable(), current, row, values))
                return true;
            Update(db.Connection(), MessungTable(), row, values);
            db.SetModified();
            // `written` is only ever set to true, so the caller must start it at false to learn
            // whether anything was written.
            if (written)
                *written = true;
            return true;
        },
        false);
}

bool ChangeMeasurementAll(CDb& db, const CMessung& row) {
    return db.Guard(
        [&] {
            CMessung current;
            if (!FindByKey(db.Connection(), MessungTable(), row, current))
                return false;
            // Every column is compared here, unlike in ChangeMeasurementValues.
            if (ColumnsEqual(MessungTable(), current, row))
                return true;
            Update(db.Connection(), MessungTable(), row);
            db.SetModified();
            return true;
        },
        false);
}

bool DeleteMeasurement(CDb& db, int32_t sheetId, float lfdNr) {
    return db.Guard(
        [&] {
            CMessung probe;
            probe.Aufmassblatt_ID = sheetId;
            probe.LfdNr = lfdNr;
            if (Delete(db.Connection(), MessungTable(), probe) == 0)
                return false;
            db.SetModified();
            return true;
        },
        false);
}

std::vector<CMessung> ListMeasurements(CDb& db, int32_t lotId, int32_t sheetId) {
    return db.Guard(
        [&] {
            CMessung probe;
            probe.Aufmassblatt_ID = sheetId;
            auto rows =
                Select(db.Connection(), MessungTable(), {"Aufmassblatt_ID"}, probe, {{"LfdNr"}});
            CMesspunktRow pointProbe;
            pointProbe.Bauleistung_ID = lotId;
            // Holds pointers into `points`, which lives until the lambda returns, after their last
            // use.
            std::map<float, const CMesspunktRow*> byNumber;
            const auto points =
                Select(db.Connection(), MesspunktTable(), {"Bauleistung_ID"}, pointProbe);
            for (const auto& point : points)
                byNumber.emplace(point.LfdNr, &point);
            for (auto& row : rows) {
                const auto found = byNumber.find(row.LfdNr);
                // A row without a point of its number gets station 0 and an empty LZA, as
                // BuildPointList also does.
                row.Station = found != byNumber.end() ? found->second->Station : 0.0f;
                row.LZA = found != byNumber.end() ? found->second->LZA : std::string();
            }
            return rows;
        },
        std::vector<CMessung>{});
}

bool RowWriter::Store(const CMessung& row, const CMesspunktRow& point, bool& written) {
    CMessung existing;
    CMessung probe;
    bool exists = false;
    // The existence check runs in its own Guard, so a failed read makes Store fail before any
    // write.
    if (!db_.Guard(
            [&] {
                probe.Aufmassblatt_ID = row.Aufmassblatt_ID;
                probe.LfdNr = row.LfdNr;
                exists = FindByKey(db_.Connection(), MessungTable(), probe, existing);
                return true;
            },
            false))
        return false;
    if (exists) {
        // An existing row gets only its value columns written. `written` accumulates over both the
        // row and the point.
        if (!ChangeMeasurementValues(db_, row, &written))
            return false;
    } else {
        if (!AddMeasurement(db_, row))
            return false;
        written = true;
    }
    // The point's lot and number are taken from the writer and the row, whatever the caller put in
    // `point`.
    CMesspunktRow wanted = point;
    wanted.Bauleistung_ID = lotId_;
    wanted.LfdNr = row.LfdNr;
    CMesspunktRow current;
    // Each call below runs in its own Guard, so an earlier write stays in place when a later one
    // fails.
    if (GetPoint(db_, lotId_, row.LfdNr, current))
        return ChangePoint(db_, wanted, &written);
    if (!AddPoint(db_, wanted))
        return false;
    written = true;
    return true;
}

bool WriteSheetRows(CDb& db, int32_t lotId, int32_t sheetId,
                    const std::vector<SheetRowWrite>& writes, const std::vector<float>& obsolete) {
    return db.Guard(
        [&] {
            auto& connection = db.Connection();
            CMessung rowProbe;
            rowProbe.Aufmassblatt_ID = sheetId;
            std::map<float, CMessung> rows;
            for (auto& row : Select(connection, MessungTable(), {"Aufmassblatt_ID"}, rowProbe))
                rows.emplace(row.LfdNr, std::move(row));
            // Only the lot's points in the numbers this sheet writes or gives up.
            float low = std::numeric_limits<float>::max();
            float high = std::numeric_limits<float>::lowest();
            for (const auto& write : writes) {
                low = std::min(low, write.point.LfdNr);
                high = std::max(high, write.point.LfdNr);
            }
            for (float number : obsolete) {
                low = std::min(low, number);
                high = std::max(high, number);
            }
            std::map<float, CMesspunktRow> points;
            auto pointQuery = connection.Prepare(
                "SELECT " + SelectList(MesspunktTable()) +
                " FROM \"Messpunkt\" WHERE \"Bauleistung_ID\" = ? AND \"LfdNr\" >= ? AND "
                "\"LfdNr\" <= ?");
            pointQuery.BindInt(1, lotId);
            // The float bounds widen to double exactly, so points at both ends fall inside the
            // range.
            pointQuery.BindDouble(2, low);
            pointQuery.BindDouble(3, high);
            while (pointQuery.Step()) {
                CMesspunktRow point;
                const auto& columns = MesspunktTable().columns;
                for (size_t i = 0; i < columns.size(); ++i)
                    Read(pointQuery, static_cast<int>(i), columns[i], point);
                points.emplace(point.LfdNr, std::move(point));
            }

            // One writer per table serves all the writes below.
            PreparedRowWrites<CMessung> rowWrites(connection, MessungTable());
            PreparedRowWrites<CMesspunktRow> pointWrites(connection, MesspunktTable());
            bool written = false;
            for (const auto& write : writes) {
                const auto row = rows.find(write.row.LfdNr);
                // A row missing from the sheet is inserted; an existing one is written only on a
                // difference. Unlike ChangeMeasurementValues, the whole row is compared and
                // written.
                if (row == rows.end()) {
                    rowWrites.Insert(write.row);
                    written = true;
                } else if (!ColumnsEqual(MessungTable(), row->second, write.row)) {
                    rowWrites.Update(write.row);
                    written = true;
                }
                // Points are looked up by the point's own LfdNr, not the row's.
                const auto point = points.find(write.point.LfdNr);
                if (point == points.end()) {
                    pointWrites.Insert(write.point);
                    written = true;
                } else if (!ColumnsEqual(MesspunktTable(), point->second, write.point)) {
                    pointWrites.Update(write.point);
                    written = true;
                }
            }
            // Each obsolete number deletes the sheet's row and the lot's point of that number, but
            // only those loaded above.
            for (float number : obsolete) {
                if (const auto row = rows.find(number); row != rows.end()) {
                    rowWrites.Delete(row->second);
                    written = true;
                }
                if (const auto point = points.find(number); point != points.end()) {
                    pointWrites.Delete(point->second);
                    written = true;
                }
            }
            // The database is marked modified only when at least one statement was issued.
            if (written)
                db.SetModified();
            return true;
        },
        false);
}

bool RowWriter::Delete(int32_t sheetId, float lfdNr) {
    // Both deletes are attempted even when the first fails. The result is true only when both
    // report success.
    const bool row = DeleteMeasurement(db_, sheetId, lfdNr);
    const bool point = DeletePoint(db_, lotId_, lfdNr);
    return row && point;
}

namespace {

// Every measuring-point number of the lot in order, with the sheet whose row has that
// number; numbers of `skipSheetId` and points without a row carry no sheet (-1).
std::map<float, int32_t> NumberOwners(CDb& db, int32_t lotId, int32_t skipSheetId) {
    auto& connection = db.Connection();
    std::map<float, int32_t> owners;
    CMesspunktRow pointProbe;
    pointProbe.Bauleistung_ID = lotId;
    for (const auto& point : Select(connection, MesspunktTable(), {"Bauleistung_ID"}, pointProbe))
        owners.emplace(point.LfdNr, -1);
    CAufmassblatt sheetProbe;
    sheetProbe.Bauleistung_ID = lotId;
    for (const auto& sheet :
         Select(connection, AufmassblattTable(), {"Bauleistung_ID"}, sheetProbe)) {
        if (sheet.Aufmassblatt_ID == skipSheetId)
            continue;
        CMessung rowProbe;
        rowProbe.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        for (const auto& row : Select(connection, MessungTable(), {"Aufmassblatt_ID"}, rowProbe))
            owners[row.LfdNr] = sheet.Aufmassblatt_ID;
    }
    return owners;
}

} // namespace

float FirstNumberForSheet(CDb& db, int32_t lotId, int32_t sheetId) {
    return db.Guard(
        [&] {
            float last = 0;
            // The map runs in ascending order. The sheet's own rows are skipped, so the loop stops
            // at the first number no other sheet's row holds. Example: other sheets hold 1, 2 and
            // 3 and this sheet's point has 4, giving 4. With no numbers at all the result is 1.
            for (const auto& [number, owner] : NumberOwners(db, lotId, sheetId)) {
                if (owner == -1 || owner == sheetId)
                    break;
                last = number;
            }
            return last + 1;
        },
        -1.0f);
}

float MakeRoomForRows(CDb& db, int32_t lotId, int32_t sheetId, float first, int count) {
    // A negative count returns first unchanged, without reading anything.
    if (count < 0)
        return first;
    return db.Guard(
        [&] {
            auto& connection = db.Connection();
            double m = 0;
            const double end = static_cast<double>(first) + count;
            // m becomes the largest overlap, as a negative distance, between a number another
            // sheet holds at or above first and the end of the block. Example: first 5, count 3,
            // end 8. Another sheet holds 6 and 7, so m = min(6-8, 7-8) = -2 and shift = int(2.4) =
            // 2, which moves 6 and 7 to 8 and 9, just past the block 5 to 7.
            for (const auto& [number, owner] : NumberOwners(db, lotId, sheetId))
                if (owner != -1 && owner != sheetId && number >= first)
                    m = std::min(m, static_cast<double>(number) - end);
            // 0.4, not 0.5: a gap short by less than 0.6 still fits.
            const int shift = static_cast<int>(std::fabs(m) + 0.4);
            if (shift == 0)
                return first;

            SqliteTransaction transaction(connection);
            CAufmassblatt sheetProbe;
            sheetProbe.Bauleistung_ID = lotId;
            for (const auto& sheet :
                 Select(connection, AufmassblattTable(), {"Bauleistung_ID"}, sheetProbe)) {
                // Only the other sheets' rows move; this sheet's rows keep their numbers.
                if (sheet.Aufmassblatt_ID == sheetId)
                    continue;
                CMessung rowProbe;
                rowProbe.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
                // Descending, so the growing keys never collide.
                for (const auto& row : Select(connection, MessungTable(), {"Aufmassblatt_ID"},
                                              rowProbe, {{"LfdNr", true}})) {
                    if (row.LfdNr < first)
                        continue;
                    CMessung moved = row;
                    moved.LfdNr = row.LfdNr + static_cast<float>(shift);
                    UpdateRowOf(connection, MessungTable(), row, moved);
                }
            }
            CMesspunktRow pointProbe;
            pointProbe.Bauleistung_ID = lotId;
            // Points at or above first move by the same shift, also in descending order, whichever
            // sheet their rows belong to.
            for (const auto& point : Select(connection, MesspunktTable(), {"Bauleistung_ID"},
                                            pointProbe, {{"LfdNr", true}})) {
                if (point.LfdNr < first)
                    continue;
                CMesspunktRow moved = point;
                moved.LfdNr = point.LfdNr + static_cast<float>(shift);
                UpdateRowOf(connection, MesspunktTable(), point, moved);
            }
            transaction.Commit();
            db.SetModified();
            // The start stays unchanged, because room is made by moving the other numbers upward.
            return first;
        },
        -1.0f);
}
