/*
 * Reads and writes projects (Baumassnahme) and lots (Bauleistung) through the generic table
 * helpers. Each call runs inside db.Guard, whose second argument is the result when the work
 * fails. Adds assign a key via NextMainKey when asked to and stamp both dates. Changes first
 * compare with the stored row and write, stamp and mark the database modified only when something
 * differs. Deleting a project calls the lot delete for each of its lots inside one transaction,
 * and each lot delete removes its dependent rows before the lot itself.
 */
#include "persistence/ProjectLotAccess.h"

#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/ValueListAccess.h"

using namespace table_access;

int64_t NextMainKey(CDb& db, std::string_view table, std::string_view keyColumn) {
    // Example: keys 0, 3 and 7 give 8, and an empty table gives 0. Gaps below the maximum are
    // never reused.
    const auto max = MaxKey(db.Connection(), table, keyColumn);
    return max ? *max + 1 : 0;
}

bool AddProject(CDb& db, CBaumassnahme& project) {
    return db.Guard(
        [&] {
            // Only -1 asks for a key; any other value is inserted as given.
            if (project.Baumassnahme_ID == -1)
                project.Baumassnahme_ID =
                    static_cast<int32_t>(NextMainKey(db, "Baumassnahme", "Baumassnahme_ID"));
            // Both stamps get the same value, so a new record starts out with equal creation and
            // change dates.
            project.angelegt_am = project.geaendert_am = db.Now();
            Insert(db.Connection(), BaumassnahmeTable(), project);
            db.SetModified();
            return true;
        },
        false);
}

bool GetProject(CDb& db, int32_t projectId, CBaumassnahme& out) {
    return db.Guard(
        [&] {
            CBaumassnahme probe;
            probe.Baumassnahme_ID = projectId;
            return FindByKey(db.Connection(), BaumassnahmeTable(), probe, out);
        },
        false);
}

bool GetProjectWithParties(CDb& db, int32_t projectId, CBaumassnahme& out) {
    if (!GetProject(db, projectId, out))
        return false;
    CAuftraggeber client;
    CAuftragnehmer contractor;
    // If either party is missing, the whole call fails, although `out` already holds the project
    // row by then.
    if (!AuftraggeberList().Get(db, out.Auftraggeber_ID, client) ||
        !AuftragnehmerList().Get(db, out.Auftragnehmer_ID, contractor))
        return false;
    out.AG1 = client.AG1;
    out.AG2 = client.AG2;
    out.AG3 = client.AG3;
    out.AN1 = contractor.AN1;
    out.AN2 = contractor.AN2;
    out.AN3 = contractor.AN3;
    return true;
}

bool ChangeProject(CDb& db, CBaumassnahme& project) {
    return db.Guard(
        [&] {
            CBaumassnahme current;
            if (!FindByKey(db.Connection(), BaumassnahmeTable(), project, current))
                return false;
            // With no difference the call succeeds without writing, so geaendert_am and the
            // modified flag stay as they were.
            if (ColumnsEqual(BaumassnahmeTable(), current, project))
                return true;
            project.geaendert_am = db.Now();
            Update(db.Connection(), BaumassnahmeTable(), project);
            db.SetModified();
            return true;
        },
        false);
}

bool DeleteProjectWithDependents(CDb& db, int32_t projectId) {
    // The flag is read before the work because each lot delete marks the database modified, even
    // when the project delete fails later.
    const bool wasModified = db.IsModified();
    const bool deleted = db.Guard(
        [&] {
            auto& connection = db.Connection();
            CBaumassnahme project;
            project.Baumassnahme_ID = projectId;
            // The record is used as both probe and target. A missing project fails before any
            // transaction is opened.
            if (!FindByKey(connection, BaumassnahmeTable(), project, project))
                return false;
            // All or nothing: a project is never left with some of its lots, and no lot is
            // left without its project.
            SqliteTransaction transaction(connection);
            CBauleistung lotProbe;
            lotProbe.Baumassnahme_ID = projectId;
            for (const auto& lot :
                 Select(connection, BauleistungTable(), {"Baumassnahme_ID"}, lotProbe))
                if (!DeleteLotWithDependents(db, lot.Bauleistung_ID))
                    return false;
            Delete(connection, BaumassnahmeTable(), project);
            transaction.Commit();
            db.SetModified();
            return true;
        },
        false);
    if (!deleted)
        db.SetModified(wasModified); // the lots deleted so far were rolled back
    return deleted;
}

std::vector<CBaumassnahme> ListProjects(CDb& db) {
    return db.Guard(
        [&] { return SelectAll(db.Connection(), BaumassnahmeTable(), {{"Baumassnahme_ID"}}); },
        std::vector<CBaumassnahme>{});
}

void LoadRegulationBlocks(CDb& db, CBauleistung& lot) {
    ZTVA_Data asphalt;
    asphalt.ZTV_Asphalt_ID = lot.ZTV_Asphalt_ID;
    // The block is reset before and after each lookup, so a key with no row yields a default block
    // rather than the block the lot held before.
    lot.ztva = ZTVA_Data{};
    if (!FindByKey(db.Connection(), ZTVAsphaltTable(), asphalt, lot.ztva))
        lot.ztva = ZTVA_Data{};
    ZTVT_Data base;
    base.ZTVT_ID = lot.ZTVT_ID;
    lot.ztvt = ZTVT_Data{};
    // The same reset applies to the ZTVT block.
    if (!FindByKey(db.Connection(), ZTVTTable(), base, lot.ztvt))
        lot.ztvt = ZTVT_Data{};
}

bool AddLot(CDb& db, CBauleistung& lot) {
    return db.Guard(
        [&] {
            if (lot.Bauleistung_ID == -1)
                lot.Bauleistung_ID =
                    static_cast<int32_t>(NextMainKey(db, "Bauleistung", "Bauleistung_ID"));
            lot.angelegt_am = lot.geaendert_am = db.Now();
            Insert(db.Connection(), BauleistungTable(), lot);
            db.SetModified();
            return true;
        },
        false);
}

bool GetLot(CDb& db, int32_t lotId, CBauleistung& out) {
    return db.Guard(
        [&] {
            CBauleistung probe;
            probe.Bauleistung_ID = lotId;
            if (!FindByKey(db.Connection(), BauleistungTable(), probe, out))
                return false;
            LoadRegulationBlocks(db, out);
            return true;
        },
        false);
}

bool ChangeLot(CDb& db, CBauleistung& lot) {
    return db.Guard(
        [&] {
            CBauleistung current;
            if (!FindByKey(db.Connection(), BauleistungTable(), lot, current))
                return false;
            // Equal rows return before LoadRegulationBlocks, so the blocks in `lot` stay as the
            // caller passed them.
            if (ColumnsEqual(BauleistungTable(), current, lot))
                return true;
            lot.geaendert_am = db.Now();
            Update(db.Connection(), BauleistungTable(), lot);
            db.SetModified();
            // The blocks are reloaded after the write because ZTV_Asphalt_ID or ZTVT_ID may have
            // changed.
            LoadRegulationBlocks(db, lot);
            return true;
        },
        false);
}

bool DeleteLotWithDependents(CDb& db, int32_t lotId) {
    return db.Guard(
        [&] {
            auto& connection = db.Connection();
            CBauleistung probe;
            probe.Bauleistung_ID = lotId;
            CBauleistung lot;
            if (!FindByKey(connection, BauleistungTable(), probe, lot))
                return false;
            // All or nothing: a lot is never left half deleted.
            SqliteTransaction transaction(connection);
            CAufmassblatt sheetProbe;
            sheetProbe.Bauleistung_ID = lotId;
            for (const auto& sheet :
                 Select(connection, AufmassblattTable(), {"Bauleistung_ID"}, sheetProbe)) {
                CMessung rowProbe;
                rowProbe.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
                // Each sheet's rows are removed by sheet key, then the sheet itself.
                Delete(connection, MessungTable(), rowProbe, {"Aufmassblatt_ID"});
                Delete(connection, AufmassblattTable(), sheet);
            }
            CBLObjekt object;
            object.Bauleistung_ID = lotId;
            Delete(connection, ObjektTable(), object, {"Bauleistung_ID"});
            CMesspunktRow point;
            point.Bauleistung_ID = lotId;
            Delete(connection, MesspunktTable(), point, {"Bauleistung_ID"});
            CAbrBereich range;
            range.Bauleistung_ID = lotId;
            Delete(connection, AbrechnungsbereichTable(), range, {"Bauleistung_ID"});
            CAbzugsberechnung deduction;
            deduction.Bauleistung_ID = lotId;
            Delete(connection, AbzugsberechnungTable(), deduction, {"Bauleistung_ID"});
            // The lot row goes last, after every table that refers to it by Bauleistung_ID.
            Delete(connection, BauleistungTable(), lot);
            transaction.Commit();
            db.SetModified();
            return true;
        },
        false);
}

int CountSheets(CDb& db, int32_t lotId) {
    return db.Guard(
        [&] {
            CAufmassblatt probe;
            probe.Bauleistung_ID = lotId;
            return static_cast<int>(
                Select(db.Connection(), AufmassblattTable(), {"Bauleistung_ID"}, probe).size());
        },
        -1);
}

std::vector<CBauleistung> ListLots(CDb& db, int32_t projectId) {
    // Results are sorted by key. The list is empty after an error or for a project without lots.
    return db.Guard(
        [&] {
            CBauleistung probe;
            probe.Baumassnahme_ID = projectId;
            return Select(db.Connection(), BauleistungTable(), {"Baumassnahme_ID"}, probe,
                          {{"Bauleistung_ID"}});
        },
        std::vector<CBauleistung>{});
}
