/*
 * Deletes one sheet inside a single savepoint: first the lot's measuring points that share a LfdNr
 * with the sheet's rows, then those rows, then the sheet itself, and finally each later sheet of
 * the lot is renumbered down by one.
 */
#include "persistence/SheetDeletion.h"

#include "persistence/TableAccess.h"
#include "persistence/Tables.h"

using namespace table_access;

bool DeleteSheetWithRows(CDb& db, int32_t sheetId) {
    return db.Guard(
        [&] {
            auto& connection = db.Connection();
            CAufmassblatt probe;
            probe.Aufmassblatt_ID = sheetId;
            CAufmassblatt sheet;
            // The sheet is read before the transaction starts, so its lot and LfdNr are known; an
            // unknown key returns false with nothing touched.
            if (!FindByKey(connection, AufmassblattTable(), probe, sheet))
                return false;
            // If any step below throws, the transaction's destructor rolls everything back, so
            // rows, points and numbers never end up half changed.
            SqliteTransaction transaction(connection);
            CMessung rows;
            rows.Aufmassblatt_ID = sheetId;
            for (const auto& row : Select(connection, MessungTable(), {"Aufmassblatt_ID"}, rows)) {
                CMesspunktRow point;
                point.Bauleistung_ID = sheet.Bauleistung_ID;
                point.LfdNr = row.LfdNr;
                // Each point is addressed by the sheet's lot and the row's LfdNr.
                Delete(connection, MesspunktTable(), point);
            }
            Delete(connection, MessungTable(), rows, {"Aufmassblatt_ID"});
            Delete(connection, AufmassblattTable(), sheet);
            CAufmassblatt lot;
            lot.Bauleistung_ID = sheet.Bauleistung_ID;
            for (auto other : Select(connection, AufmassblattTable(), {"Bauleistung_ID"}, lot)) {
                // Example: deleting sheet 2 of sheets 1 to 4 turns 3 into 2 and 4 into 3; sheet 1
                // stays as it is.
                if (other.LfdNr <= sheet.LfdNr)
                    continue;
                --other.LfdNr;
                Update(connection, AufmassblattTable(), other, {"LfdNr"});
            }
            transaction.Commit();
            db.SetModified();
            return true;
        },
        false);
}
