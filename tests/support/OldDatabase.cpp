/*
 * Builds SQLite files shaped like databases of earlier program versions, and reads back what a
 * file contains. Additions lists, per version number, the tables and columns that came later.
 * SchemaAt copies the current table list from AllTables and removes every addition whose upTo is
 * at least the requested number. CreateDatabaseAtVersion writes that reduced schema plus a
 * Standard row and a Version row in one transaction. Both rows go through InsertPresent, which
 * uses FileColumns to insert only the columns the file really has.
 */
#include "support/OldDatabase.h"

#include "persistence/Tables.h"
#include "persistence/VersionCheck.h"

#include <algorithm>

namespace {

// What each version added to the schema, written down from the version history on its
// own, so that the tests compare the upgrade's steps against an independent record. A
// database whose version number is at most `upTo` lacks the columns (or, with no columns
// named, the whole table).
struct Addition {
    // Inclusive bound: a database numbered upTo still lacks the addition, while one numbered upTo
    // + 1 has it.
    int upTo;
    const char* table;
    std::vector<const char*> columns;
};

const std::vector<Addition>& Additions() {
    // Built once, on first use, as a function-local static. One table may appear in several
    // entries, and all matching entries apply. Example: a version-20 database's Bauleistung lacks
    // RautiefeOK, BlOld and every later Bauleistung column, but keeps Rautiefe, whose upTo is 17.
    static const std::vector<Addition> additions = {
        {11, "Abrechnungsbereich", {"Station_Anfang", "Station_Ende"}},
        {12, "TPD", {"eigene_Def"}},
        {14, "Messmethode", {}},
        {14, "Ort", {}},
        {14, "Bauleistung", {"Messmethode_ID"}},
        {14,
         "Standard",
         {"Messmethode_ID", "OrtAuswertung_ID", "OrtAufmassblatt_ID", "Aufm_AG", "Aufm_AN",
          "Ausw_AG", "Ausw_AN"}},
        {15, "ZTV_Asphalt", {"def_ZTVT_ID"}},
        {17, "Bauleistung", {"Rautiefe"}},
        {18, "Aufmassblatt", {"PruefOK"}},
        {19, "Aufmassblatt", {"LastKalDate"}},
        {20, "Bauleistung", {"RautiefeOK", "BlOld"}},
        {20, "Aufmassblatt", {"Teilleistung1", "Teilleistung2", "Teilleistung3"}},
        {21, "Messung", {"Schicht4", "Schicht5"}},
        {21, "Aufmassblatt", {"MessType1", "MessType2", "MessType3", "MessType4", "MessType5"}},
        {22,
         "Bauleistung",
         {"Tragschicht2_ID", "Fundschicht_ID", "AD_Tragschicht2", "AD_Fundchicht",
          "Soll_Tragschicht2", "Soll_Fundschicht"}},
        {23, "Bauleistung", {"OZ4", "OZ5"}},
        {23, "Baumassnahme", {"OZ4", "OZ5"}},
        {23,
         "Abzugsberechnung",
         {"AEP_TS2", "Flaeche_TS2", "Teilflaeche_TS2", "Einzel_TS2", "Mittel_TS2", "Anz_TS2"}},
        {24, "Messpunkt", {"Flaeche_TS2"}},
        {27, "Bauleistung", {"LZA_Typ"}},
        {29, "Bauleistung", {"DeckSchicht48"}},
        {29, "Standard", {"DeckSchicht48"}},
        {33, "Bauleistung", {"SpAuswertung"}},
        {33, "Standard", {"SpAuswertung"}},
        {34, "Bauleistung", {"BaulosTyp", "BaulosM2", "Flags"}},
        {34, "Standard", {"BaulosTyp", "BaulosM2", "Flags"}},
        {34, "ZTV_Asphalt", {"AD_KL_DE3", "AD_KL_DE4"}},
        {35, "Messung", {"HoeheDecke", "HoeheDeckbuch", "LageZurAchse"}},
        {36, "Messung", {"Hoehe3", "Hoehe4", "Hoehe5"}},
        {37, "Auftraggeber", {"AG3"}},
        {37, "Auftragnehmer", {"AN3"}},
        {37, "Geraetetyp", {"Geraetename", "Lastcalib"}},
        {39, "Geraetetyp", {"Info"}},
        {39,
         "Aufmassblatt",
         {"GeraeteTyp_ID", "Gegenpol1", "Gegenpol2", "Gegenpol3", "Gegenpol4", "Gegenpol5"}},
        {40,
         "ZTV_Asphalt",
         {"ED_DS_PA", "AD_GR_DS_PA", "AD_KL_DS_PA", "AD_GR_TDS2", "ED_TS", "AD_GR_TS", "AD_KL_TS",
          "CM_KL_DS_BS_TS", "CM_KL_DS_TS", "CM_KL_TS", "vergueteter_ME_R", "OptZTVA_2026",
          "Option1"}},
    };
    return additions;
}

// The schema of a database at this version number.
std::vector<TableInfo> SchemaAt(int number) {
    std::vector<TableInfo> tables;
    // Each table is copied by value, so erasing columns leaves AllTables' list untouched.
    for (auto table : AllTables()) {
        bool dropped = false;
        for (const auto& addition : Additions()) {
            // Skips additions the database already has (number above upTo) and additions for other
            // tables. Example: number 14 drops Messmethode and Ort and strips Messmethode_ID from
            // Bauleistung; number 15 keeps all three.
            if (number > addition.upTo || table.name != addition.table)
                continue;
            // An entry with no columns stands for a whole table added later, so the table is left
            // out instead of stripped.
            if (addition.columns.empty())
                dropped = true;
            for (const char* name : addition.columns)
                std::erase_if(table.columns, [&](const ColumnInfo& c) { return c.name == name; });
        }
        if (!dropped)
            tables.push_back(table);
    }
    return tables;
}

} // namespace

void CreateDatabaseAtVersion(const std::string& path, const std::string& versNr) {
    // A text VersionNumber cannot parse falls back to kCurrentVersionNumber for the schema. The
    // Version row still receives versNr unchanged.
    const int number = VersionNumber(versNr).value_or(kCurrentVersionNumber);
    SqliteConnection db;
    db.Open(path, SqliteConnection::Mode::Create);
    // Tables and both rows are committed together by the Commit at the end.
    SqliteTransaction transaction(db);
    for (const auto& table : SchemaAt(number))
        for (const auto& statement : CreateTableStatements(table))
            db.Execute(statement);
    // Goes through InsertPresent, so Standard columns this version lacks are left out of the
    // insert. For example, SpAuswertung is absent at version 33 or below.
    CStandard defaults;
    defaults.Waehrungs_ID = 1;
    InsertPresent(db, StandardTable(), defaults);
    // The chain reads only VersNr; every old database here carries the same date.
    InsertPresent(db, VersionTable(), CVersion{versNr, "1999-01-01T00:00:00", ""});
    transaction.Commit();
}

// Updates every row of Version, outside any transaction; the result of Step is not examined.
void SetVersionText(const std::string& path, const std::string& versNr) {
    SqliteConnection db;
    db.Open(path, SqliteConnection::Mode::ReadWrite);
    auto statement = db.Prepare("UPDATE \"Version\" SET VersNr = ?");
    statement.BindText(1, versNr);
    statement.Step();
}

std::vector<std::string> FileColumns(SqliteConnection& db, const std::string& table) {
    // Binds the table name as a parameter. Ordering by cid gives the column position in the table,
    // and an unknown table yields no rows.
    auto statement = db.Prepare("SELECT name FROM pragma_table_info(?) ORDER BY cid");
    statement.BindText(1, table);
    std::vector<std::string> names;
    while (statement.Step())
        names.push_back(statement.ColumnText(0));
    return names;
}

std::set<std::string> FileTables(SqliteConnection& db) {
    // Collects names into a set, so order is lost and callers compare by membership. SQLite's own
    // bookkeeping tables are listed too when the file has them.
    auto statement = db.Prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    std::set<std::string> names;
    while (statement.Step())
        names.insert(statement.ColumnText(0));
    return names;
}
