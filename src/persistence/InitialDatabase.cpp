#include "persistence/InitialDatabase.h"

#include "base/DateText.h"
#include "base/Files.h"
#include "persistence/SuppliedData.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"

#include <filesystem>

using namespace table_access;

namespace {

void InsertValueLists(SqliteConnection& db) {
    Insert(db, WaehrungTable(), CWaehrung{1, "EUR"});
    Insert(db, WaehrungTable(), CWaehrung{2, "DM"});

    const char* methods[] = {"elektromagnetisch", "Wirbelstromverfahren",
                             "Puls-Induktionsverfahren", "Nivellement"};
    int16_t key = 0;
    for (const char* method : methods)
        Insert(db, MessmethodeTable(), CMessmethode{method, key++});

    key = 0;
    for (const auto& name : SuppliedCounterPoles())
        Insert(db, GegenpolTable(), CGegenpol{name, key++});

    Insert(db, QSNrTable(), CQSNr{0, " "});
    Insert(db, LageZurAchseTable(), CLageZurAchse{0, "li ; mi ; re"});
    Insert(db, LageZurAchseTable(), CLageZurAchse{1, "li ; re"});
    Insert(db, LageZurAchseTable(), CLageZurAchse{2, "li ; Achse ; re"});
    Insert(db, OrtTable(), COrt{0, "Kiel"});
}

void InsertRegulations(SqliteConnection& db) {
    Insert(db, TPDTable(), CTPD{0, "TPD - StB 89", "89", 0});
    Insert(db, TPDTable(), CTPD{1, "TP D-StB 12", "12", 0});

    Insert(db, ZTVTTable(), ZTVT_Data{1, "98", "ZTVT - StB 95", 0, 2.5f, 10.0f});
    Insert(db, ZTVTTable(), ZTVT_Data{4, "98", "ZTVT - StB 95 (Asphaltoberbau)", 0, 3.0f, 10.0f});

    int16_t key = 0;
    for (auto edition : SuppliedAsphaltEditions()) {
        edition.ZTV_Asphalt_ID = key++;
        Insert(db, ZTVAsphaltTable(), edition);
    }
}

void InsertDefaults(SqliteConnection& db) {
    CStandard defaults;
    defaults.ZTVA_ID = 0;
    defaults.ZTVT_ID = 1;
    defaults.TPD_ID = 1;
    defaults.Waehrungs_ID = 1;
    defaults.Ausgleich_nur1Schicht = 1;
    Insert(db, StandardTable(), defaults);
    Insert(db, VersionTable(), CVersion{"4.2", IsoDateTime(2026, 9, 10), ""});
}

} // namespace

bool CreateInitialDatabase(const std::string& path, std::string& error) {
    if (FileExists(path)) {
        error = "Die Datenbank " + path + " existiert bereits und wird nicht überschrieben.";
        return false;
    }
    std::error_code ignored;
    const auto directory = std::filesystem::path(path).parent_path();
    if (!directory.empty())
        std::filesystem::create_directories(directory, ignored);
    // Built under a temporary name and renamed when complete.
    const std::string temporary = path + ".new";
    RemoveFile(temporary);
    try {
        SqliteConnection db;
        db.Open(temporary, SqliteConnection::Mode::Create);
        SqliteTransaction transaction(db);
        for (const auto& table : AllTables())
            for (const auto& statement : CreateTableStatements(table))
                db.Execute(statement);
        InsertValueLists(db);
        InsertRegulations(db);
        InsertDefaults(db);
        transaction.Commit();
        db.Close();
    } catch (const std::exception& e) {
        RemoveFile(temporary);
        error = "Die Datenbank konnte nicht angelegt werden: " + std::string(e.what());
        return false;
    }
    if (FileExists(path) || !RenameFile(temporary, path)) {
        RemoveFile(temporary);
        error = "Die Datenbank " + path + " konnte nicht angelegt werden.";
        return false;
    }
    return true;
}
