/*
 * Draws the next free key of a table for the lot, sheet and range lists.
 */
#include "evaluation/NewKeys.h"

#include "persistence/TableAccess.h"
#include "persistence/Tables.h"

namespace {

template <class R>
int32_t FirstGap(CDb& db, const TableSchema<R>& table, std::string_view keyColumn) {
    // Guard runs the query and yields -1 when it fails. The key column is looked up in the table's
    // schema by the given name.
    return db.Guard(
        [&] {
            return static_cast<int32_t>(table_access::FirstFreeKey(
                db.Connection(), table.name, table.ColumnNamed(keyColumn).name));
        },
        int32_t{-1});
}

} // namespace

int32_t NewLotKey(CDb& db) {
    return FirstGap(db, BauleistungTable(), "Bauleistung_ID");
}

int32_t NewSheetKey(CDb& db) {
    return FirstGap(db, AufmassblattTable(), "Aufmassblatt_ID");
}

int32_t NewRangeKey(CDb& db) {
    return FirstGap(db, AbrechnungsbereichTable(), "AbrBer_ID");
}
