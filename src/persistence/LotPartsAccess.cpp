/*
 * Reads and writes the parts of a lot: objects, billing ranges, measuring points and deductions.
 * The helper templates run each call through the store's Guard, falling back to false or an empty
 * list, and set the modified flag only after a write. Objects and points are addressed by lot and
 * LfdNr, ranges by AbrBer_ID, and a deduction by its lot alone. Ranges also get a generated key
 * when needed and their own creation and change times.
 */
#include "persistence/LotPartsAccess.h"

#include "persistence/ProjectLotAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"

using namespace table_access;

namespace {

// A failing Insert leaves the Guard with false and the modified flag untouched.
template <class R> bool AddRow(CDb& db, const TableSchema<R>& schema, const R& record) {
    return db.Guard(
        [&] {
            Insert(db.Connection(), schema, record);
            db.SetModified();
            return true;
        },
        false);
}

// False means either no such row or an engine error; the caller cannot tell which.
template <class R> bool GetRow(CDb& db, const TableSchema<R>& schema, const R& probe, R& out) {
    return db.Guard([&] { return FindByKey(db.Connection(), schema, probe, out); }, false);
}

template <class R> bool DeleteRow(CDb& db, const TableSchema<R>& schema, const R& probe) {
    return db.Guard(
        [&] {
            // Deleting a row that does not exist returns false and does not mark the store
            // modified.
            if (Delete(db.Connection(), schema, probe) == 0)
                return false;
            db.SetModified();
            return true;
        },
        false);
}

template <class R>
std::vector<R> ListOfLot(CDb& db, const TableSchema<R>& schema, const R& probe,
                         std::initializer_list<Order> order) {
    // On an engine error the list is empty, which looks the same as a lot without rows.
    return db.Guard(
        [&] { return Select(db.Connection(), schema, {"Bauleistung_ID"}, probe, order); },
        std::vector<R>{});
}

// Writes the compared columns (all when none are named) of an existing row when one of
// them differs; false when the row does not exist.
template <class R>
bool ChangeRow(CDb& db, const TableSchema<R>& schema, const R& record,
               std::initializer_list<std::string_view> compared, bool* written) {
    return db.Guard(
        [&] {
            R current{};
            if (!FindByKey(db.Connection(), schema, record, current))
                return false;
            // With no compared columns named, ColumnsEqual compares every column.
            if (ColumnsEqual(schema, current, record, compared))
                return true;
            // The whole record is written, including any column that was not compared.
            Update(db.Connection(), schema, record);
            db.SetModified();
            // `written` is only ever set to true here, so the caller must initialise it.
            if (written)
                *written = true;
            return true;
        },
        false);
}

} // namespace

bool GetObject(CDb& db, int32_t lotId, int16_t lfdNr, CBLObjekt& out) {
    CBLObjekt probe;
    probe.Bauleistung_ID = lotId;
    probe.LfdNr = lfdNr;
    return GetRow(db, ObjektTable(), probe, out);
}

bool AddObject(CDb& db, const CBLObjekt& object) {
    return AddRow(db, ObjektTable(), object);
}

bool DeleteObject(CDb& db, int32_t lotId, int16_t lfdNr) {
    CBLObjekt probe;
    probe.Bauleistung_ID = lotId;
    probe.LfdNr = lfdNr;
    return DeleteRow(db, ObjektTable(), probe);
}

std::vector<CBLObjekt> ListObjects(CDb& db, int32_t lotId) {
    CBLObjekt probe;
    probe.Bauleistung_ID = lotId;
    return ListOfLot(db, ObjektTable(), probe, {{"LfdNr"}});
}

bool GetRange(CDb& db, int16_t rangeId, CAbrBereich& out) {
    CAbrBereich probe;
    probe.AbrBer_ID = rangeId;
    return GetRow(db, AbrechnungsbereichTable(), probe, out);
}

bool AddRange(CDb& db, CAbrBereich& range) {
    return db.Guard(
        [&] {
            // An AbrBer_ID of -1 asks for a new key from NextMainKey.
            if (range.AbrBer_ID == -1)
                range.AbrBer_ID =
                    static_cast<int16_t>(NextMainKey(db, "Abrechnungsbereich", "AbrBer_ID"));
            // A new range gets the same time as its creation and change time.
            range.angelegt_am = range.geaendert_am = db.Now();
            Insert(db.Connection(), AbrechnungsbereichTable(), range);
            db.SetModified();
            return true;
        },
        false);
}

bool ChangeRange(CDb& db, CAbrBereich& range) {
    return db.Guard(
        [&] {
            const auto& table = AbrechnungsbereichTable();
            CAbrBereich current;
            if (!FindByKey(db.Connection(), table, range, current))
                return false;
            // The two time columns are not compared, so a difference only in them counts as no
            // change.
            if (ColumnsEqual(table, current, range,
                             {"Bauleistung_ID", "AbrBer_ID", "Auftraggeber_ID", "Auftragnehmer_ID",
                              "LfdNr_von", "LfdNr_bis", "Kostenstelle", "OZ1", "OZ2", "OZ3",
                              "Bemerkungen", "Station_Anfang", "Station_Ende"}))
                return true;
            range.geaendert_am = db.Now();
            // Neither the key nor angelegt_am is written, so the creation time stays as stored.
            Update(db.Connection(), table, range,
                   {"Bauleistung_ID", "Auftraggeber_ID", "Auftragnehmer_ID", "LfdNr_von",
                    "LfdNr_bis", "Kostenstelle", "OZ1", "OZ2", "OZ3", "Bemerkungen",
                    "Station_Anfang", "Station_Ende", "geaendert_am"});
            db.SetModified();
            return true;
        },
        false);
}

bool DeleteRange(CDb& db, int16_t rangeId) {
    CAbrBereich probe;
    probe.AbrBer_ID = rangeId;
    return DeleteRow(db, AbrechnungsbereichTable(), probe);
}

std::vector<CAbrBereich> ListRanges(CDb& db, int32_t lotId) {
    CAbrBereich probe;
    probe.Bauleistung_ID = lotId;
    return ListOfLot(db, AbrechnungsbereichTable(), probe, {{"AbrBer_ID"}});
}

// The float LfdNr is matched as part of the key.
bool GetPoint(CDb& db, int32_t lotId, float lfdNr, CMesspunktRow& out) {
    CMesspunktRow probe;
    probe.Bauleistung_ID = lotId;
    probe.LfdNr = lfdNr;
    return GetRow(db, MesspunktTable(), probe, out);
}

bool AddPoint(CDb& db, const CMesspunktRow& point) {
    return AddRow(db, MesspunktTable(), point);
}

bool ChangePoint(CDb& db, const CMesspunktRow& point, bool* written) {
    // Only these columns decide whether the point changed; a difference elsewhere is not written.
    return ChangeRow(db, MesspunktTable(), point,
                     {"Station", "LZA", "Flaeche_BS", "Flaeche_Decke", "Flaeche_DS",
                      "Flaeche_Gesamt", "Flaeche_TS", "Flaeche_TS2", "Bemerkungen"},
                     written);
}

bool DeletePoint(CDb& db, int32_t lotId, float lfdNr) {
    CMesspunktRow probe;
    probe.Bauleistung_ID = lotId;
    probe.LfdNr = lfdNr;
    return DeleteRow(db, MesspunktTable(), probe);
}

std::vector<CMesspunktRow> ListPoints(CDb& db, int32_t lotId) {
    CMesspunktRow probe;
    probe.Bauleistung_ID = lotId;
    return ListOfLot(db, MesspunktTable(), probe, {{"LfdNr"}});
}

bool GetDeduction(CDb& db, int32_t lotId, CAbzugsberechnung& out) {
    CAbzugsberechnung probe;
    probe.Bauleistung_ID = lotId;
    return GetRow(db, AbzugsberechnungTable(), probe, out);
}

bool AddDeduction(CDb& db, const CAbzugsberechnung& deduction) {
    return AddRow(db, AbzugsberechnungTable(), deduction);
}

bool ChangeDeduction(CDb& db, const CAbzugsberechnung& deduction) {
    // All columns are compared, and no written flag is reported.
    return ChangeRow(db, AbzugsberechnungTable(), deduction, {}, nullptr);
}
