// Data steps of the upgrade that add, correct and merge regulation editions.
#include "persistence/SuppliedData.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/UpgradeEditionValues.h"
#include "persistence/UpgradeSteps.h"

using namespace table_access;

namespace {

// Matched exactly against Vorschrift, so any difference in spelling makes a lookup miss.
const char* const kStb95 = "ZTVT - StB 95";
const char* const kStb95Oberbau = "ZTVT - StB 95 (Asphaltoberbau)";
const char* const kStb07Vollgebunden = "ZTV Asphalt - StB 07 (Vollgeb. Oberbau)";
const char* const kStb0713 = "ZTV Asphalt - StB 07 / 13";
const char* const kStb0713Vollgebunden = "ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)";

// Rows come in key order, which decides which row counts as first in the lookups and merges below.
std::vector<ZTVA_Data> AsphaltEditions(SqliteConnection& db) {
    return SelectAll(db, ZTVAsphaltTable(), {{"ZTV_Asphalt_ID"}});
}

bool HasAsphaltEdition(SqliteConnection& db, const std::string& vorschrift,
                       bool suppliedOnly = false) {
    // With suppliedOnly, rows with eigene_Def other than 0 are ignored.
    for (const auto& edition : AsphaltEditions(db))
        if (edition.Vorschrift == vorschrift && (!suppliedOnly || edition.eigene_Def == 0))
            return true;
    return false;
}

// Adds an edition under the highest key plus 1 (0 in an empty table).
void AddAsphaltEdition(SqliteConnection& db, ZTVA_Data edition) {
    // Any key the caller set is overwritten.
    edition.ZTV_Asphalt_ID = static_cast<int16_t>(NextKey(db, "ZTV_Asphalt", "ZTV_Asphalt_ID"));
    Insert(db, ZTVAsphaltTable(), edition);
}

// Find or add of a base-course edition: the first row in key order with the same texts,
// flag and parameters, otherwise a new row under the smallest free key.
int16_t FindOrAddBaseCourseEdition(SqliteConnection& db, ZTVT_Data edition) {
    // The key is not among the compared columns, so a row that differs only in its key still
    // matches.
    for (const auto& row : SelectAll(db, ZTVTTable(), {{"ZTVT_ID"}}))
        if (ColumnsEqual(ZTVTTable(), row, edition,
                         {"Vorschrift", "Fassung", "eigene_Def", "ED_ATS", "AD_ATS"}))
            return row.ZTVT_ID;
    edition.ZTVT_ID = static_cast<int16_t>(FirstFreeKey(db, "ZTVT", "ZTVT_ID"));
    Insert(db, ZTVTTable(), edition);
    return edition.ZTVT_ID;
}

// Moves the lots, and the default for new lots, from one edition to another.
void MoveLotsToEdition(SqliteConnection& db, int16_t from, int16_t to) {
    // Both statements bind the target first and the source second, in placeholder order.
    for (const char* sql : {"UPDATE Bauleistung SET ZTV_Asphalt_ID = ? WHERE ZTV_Asphalt_ID = ?",
                            "UPDATE Standard SET ZTVA_ID = ? WHERE ZTVA_ID = ?"}) {
        auto statement = db.Prepare(sql);
        statement.BindInt(1, to);
        statement.BindInt(2, from);
        statement.Step();
    }
}

bool EqualExceptKey(const ZTVA_Data& a, const ZTVA_Data& b) {
    for (const auto& column : ZTVAsphaltTable().columns)
        if (column.name != "ZTV_Asphalt_ID" && !Equal(column, a, b))
            return false;
    return true;
}

// For the first row equal to `wanted` in everything but the key: every other row with the
// same Vorschrift is removed after its lots have been moved to that row.
void MergeDuplicates(SqliteConnection& db, const ZTVA_Data& wanted) {
    // The list is read once, so deleted rows stay in it. Only the first row equal to wanted is
    // kept, and other rows with its Vorschrift are removed even when their parameters differ.
    // Example: keys 8, 9 and 10 share the Vorschrift and 9 equals wanted; the lots of 8 and 10
    // move to 9, and rows 8 and 10 are deleted. With no equal row, nothing changes.
    const auto editions = AsphaltEditions(db);
    for (const auto& kept : editions) {
        if (!EqualExceptKey(kept, wanted))
            continue;
        for (const auto& other : editions) {
            if (other.Vorschrift != wanted.Vorschrift ||
                other.ZTV_Asphalt_ID == kept.ZTV_Asphalt_ID)
                continue;
            MoveLotsToEdition(db, other.ZTV_Asphalt_ID, kept.ZTV_Asphalt_ID);
            Delete(db, ZTVAsphaltTable(), other);
        }
        return;
    }
}

} // namespace

bool Data_1_7(UpgradeContext& c) {
    // Each base-course edition is found or added before its asphalt edition, so its key can become
    // that edition's def_ZTVT_ID.
    const int16_t stb95 = FindOrAddBaseCourseEdition(c.db, {0, "98", kStb95, 0, 2.5f, 10.0f});
    AddAsphaltEdition(c.db, Stb07Edition("ZTV Asphalt - StB 07", "07", stb95));
    const int16_t oberbau =
        FindOrAddBaseCourseEdition(c.db, {0, "98", kStb95Oberbau, 0, 3.0f, 10.0f});
    AddAsphaltEdition(c.db, Stb07Edition("ZTV Asphalt - StB 07 (Asphaltoberbau)", "07", oberbau));
    return true;
}

bool Data_2_6(UpgradeContext& c) {
    // The first two are added unconditionally; the third only when no row with its Vorschrift
    // exists, whatever its eigene_Def.
    AddAsphaltEdition(c.db, Stb07Edition(kStb07Vollgebunden, "13", 1));
    AddAsphaltEdition(c.db, Stb07Edition(kStb0713, "13", 1));
    if (!HasAsphaltEdition(c.db, kStb0713Vollgebunden))
        AddAsphaltEdition(c.db, Stb07Edition(kStb0713Vollgebunden, "13", 1));
    return true;
}

bool Data_3_2(UpgradeContext& c) {
    int16_t key = -1;
    for (const auto& row : SelectAll(c.db, ZTVTTable(), {{"ZTVT_ID"}}))
        if (row.Vorschrift == kStb95Oberbau) {
            key = row.ZTVT_ID;
            break;
        }
    // No matching row leaves key -1, and key 0 is refused too; either case fails the step before
    // anything is written.
    if (key <= 0)
        return false;
    auto editions = c.db.Prepare("UPDATE ZTV_Asphalt SET def_ZTVT_ID = ? "
                                 "WHERE Vorschrift = ? OR Vorschrift = ?");
    editions.BindInt(1, key);
    editions.BindText(2, kStb07Vollgebunden);
    editions.BindText(3, kStb0713Vollgebunden);
    editions.Step();
    // Lots on either edition get the same base course, selected through their ZTV_Asphalt_ID.
    auto lots = c.db.Prepare("UPDATE Bauleistung SET ZTVT_ID = ? WHERE ZTV_Asphalt_ID IN "
                             "(SELECT ZTV_Asphalt_ID FROM ZTV_Asphalt "
                             "WHERE Vorschrift = ? OR Vorschrift = ?)");
    lots.BindInt(1, key);
    lots.BindText(2, kStb07Vollgebunden);
    lots.BindText(3, kStb0713Vollgebunden);
    lots.Step();
    return true;
}

bool Data_3_3(UpgradeContext& c) {
    for (auto edition : AsphaltEditions(c.db)) {
        // Only the first supplied LW 16 row is rewritten; if only user-defined ones exist, they
        // are left alone and a new row is added.
        if (edition.Vorschrift == "ZTV LW 16" && edition.eigene_Def == 0) {
            SetLw16Values(edition);
            Update(c.db, ZTVAsphaltTable(), edition);
            return true;
        }
    }
    ZTVA_Data edition = UnsetEdition("ZTV LW 16", "16");
    SetLw16Values(edition);
    AddAsphaltEdition(c.db, edition);
    return true;
}

bool Data_3_5(UpgradeContext& c) {
    // A user-defined ZTV BEA does not count, so a supplied one is added beside it.
    if (HasAsphaltEdition(c.db, "ZTV BEA", true))
        return true;
    ZTVA_Data edition = UnsetEdition("ZTV BEA", "09/13");
    edition.AD_GR_DE = 10;
    // Paired with the base course "ZTVT - StB 95", as in new databases.
    edition.def_ZTVT_ID = 1;
    AddAsphaltEdition(c.db, edition);
    return true;
}

bool Data_4_1(UpgradeContext& c) {
    // The StB 07 / 13 edition under key 7 is withdrawn; its lots fall back to edition 0. A
    // different edition under key 7 keeps its lots.
    ZTVA_Data probe;
    probe.ZTV_Asphalt_ID = 7;
    ZTVA_Data withdrawn;
    if (FindByKey(c.db, ZTVAsphaltTable(), probe, withdrawn) && withdrawn.Vorschrift == kStb0713) {
        MoveLotsToEdition(c.db, 7, 0);
        Delete(c.db, ZTVAsphaltTable(), withdrawn);
    }

    // Runs on the rows left after the deletion; the StB 26 editions are added after this loop, so
    // their supplied values stay as they are.
    for (auto edition : AsphaltEditions(c.db)) {
        edition.ED_DS_PA = 15;
        edition.AD_GR_DS_PA = 10;
        edition.AD_KL_DS_PA = 15;
        edition.AD_GR_TDS2 = 25;
        edition.ED_TS = 0;
        edition.CM_KL_DS_BS_TS = 0;
        edition.CM_KL_DS_TS = 0;
        edition.vergueteter_ME_R = 0;
        edition.OptZTVA_2026 = 0;
        edition.Option1 = 0;
        edition.AD_GR_TS = 0;
        edition.AD_KL_TS = 0;
        edition.CM_KL_TS = 0;
        // Base courses 1 and 4 get TS limits of 10 and a CM_KL_TS of 2.5 or 3.0; for example,
        // def_ZTVT_ID 4 gives 3.0, and other editions keep the zeros set above.
        if (edition.def_ZTVT_ID == 1 || edition.def_ZTVT_ID == 4) {
            edition.AD_GR_TS = 10;
            edition.AD_KL_TS = 10;
            edition.CM_KL_TS = edition.def_ZTVT_ID == 1 ? 2.5f : 3.0f;
        }
        // Option1 was reset to 0 above, so bit 1 ends up set exactly for editions whose name
        // contains this text.
        if (edition.Vorschrift.find("(Vollgeb. Oberbau)") != std::string::npos)
            edition.Option1 |= 1;
        // Negative values of these two fields are raised to 0; other values stay.
        if (edition.AD_KL_DE3 < 0)
            edition.AD_KL_DE3 = 0;
        if (edition.AD_KL_DE4 < 0)
            edition.AD_KL_DE4 = 0;
        Update(c.db, ZTVAsphaltTable(), edition);
    }

    for (const auto& name : Stb26EditionNames())
        AddAsphaltEdition(c.db, SuppliedAsphaltEdition(name));
    return true;
}

bool Data_4_2(UpgradeContext& c) {
    // Each merge reloads the editions, so rows removed for one name are already gone for the next.
    for (const auto& name : Stb26EditionNames())
        MergeDuplicates(c.db, SuppliedAsphaltEdition(name));
    return true;
}
