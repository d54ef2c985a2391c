/*
 * Reads and writes the one row of table Standard through the store's defaults. LoadDefaultsRow
 * replaces the kept defaults and copies the TS flags into the TS2 fields. LoadDefaults runs it
 * inside the store's Guard and, while no default QS number is set, finds or adds the blank QS
 * number and saves. SaveDefaults compares before it writes, so an unchanged row neither touches
 * the table nor sets the modified flag.
 */
#include "persistence/DefaultsAccess.h"

#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/ValueListAccess.h"

using namespace table_access;

void LoadDefaultsRow(CDb& db) {
    const auto rows = SelectAll(db.Connection(), StandardTable());
    // Starting from a fresh CDefaults means an empty Standard table leaves default values, not
    // values from an earlier load.
    db.defaults = CDefaults{};
    if (!rows.empty())
        db.defaults.row = rows.front();
    // The TS2 copies come from the row just read, or from the default row when the table was
    // empty.
    db.defaults.Einzel_TS2 = db.defaults.row.Einzel_TS;
    db.defaults.Mittel_TS2 = db.defaults.row.Mittel_TS;
}

bool LoadDefaults(CDb& db) {
    if (!db.Guard(
            [&] {
                LoadDefaultsRow(db);
                return true;
            },
            false))
        return false;
    // -1 marks that no default QS number is set yet. LoadDefaultsRow does not reset this field, so
    // once a key is stored this branch is skipped.
    if (db.defaultQsNrId == -1) {
        CQSNr blank;
        blank.QSNr = " ";
        const int key = FindOrAddQSNr(db, blank);
        // FindOrAddQSNr reports failure with a negative key; returning here leaves defaultQsNrId
        // at -1.
        if (key < 0)
            return false;
        db.defaultQsNrId = static_cast<int16_t>(key);
        return SaveDefaults(db);
    }
    return true;
}

bool SaveDefaults(CDb& db) {
    return db.Guard(
        [&] {
            auto& connection = db.Connection();
            const auto rows = SelectAll(connection, StandardTable());
            if (rows.empty())
                return false; // the program edits the one row and never adds it
            // An unchanged row returns success without an UPDATE and without setting the modified
            // flag.
            if (ColumnsEqual(StandardTable(), rows.front(), db.defaults.row))
                return true;
            // Standard has no key: its single row is addressed by itself.
            std::string sql = "UPDATE " + QuoteIdentifier("Standard") + " SET ";
            const auto& columns = StandardTable().columns;
            for (size_t i = 0; i < columns.size(); ++i)
                sql += (i ? ", " : "") + QuoteIdentifier(columns[i].name) + " = ?";
            // The MIN(rowid) condition makes the UPDATE hit exactly one row, even if the table
            // held more than one.
            sql += " WHERE rowid = (SELECT MIN(rowid) FROM \"Standard\")";
            auto statement = connection.Prepare(sql);
            // Placeholders are numbered from 1 in column order, matching the SET list built above.
            for (size_t i = 0; i < columns.size(); ++i)
                Bind(statement, static_cast<int>(i + 1), columns[i], db.defaults.row);
            statement.Step();
            db.SetModified();
            return true;
        },
        false);
}
