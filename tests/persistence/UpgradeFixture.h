#pragma once

#include "persistence/CDb.h"
#include "persistence/Sqlite.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/UpgradeEditionValues.h"
#include "support/OldDatabase.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <functional>
#include <gmock/gmock.h>
#include <map>
#include <memory>

// A database of an older version in the place of the working copy, and the store that
// opens it as the program does; the progress lines are recorded.
class UpgradeTest : public ::testing::Test {
protected:
    // Creates the database at `versNr`; `fill` adds rows on a connection of its own.
    void Create(const std::string& versNr,
                const std::function<void(SqliteConnection&)>& fill = {}) {
        CreateDatabaseAtVersion(path, versNr);
        if (fill) {
            SqliteConnection raw;
            raw.Open(path, SqliteConnection::Mode::ReadWrite);
            fill(raw);
        }
    }

    bool Open() {
        db = std::make_unique<CDb>(prompter);
        db->SetProgressCallback([this](const std::string& text) { progress.push_back(text); });
        return db->Open(path);
    }

    // The connection to read results through: the store's while it is open (it holds the
    // file exclusively), otherwise a connection of its own.
    SqliteConnection& Db() {
        if (db && db->IsOpen())
            return db->Connection();
        if (!raw_.IsOpen())
            raw_.Open(path, SqliteConnection::Mode::ReadWrite);
        return raw_;
    }

    template <class R> std::vector<R> Rows(const TableSchema<R>& schema) {
        return table_access::SelectAll(Db(), schema);
    }

    CVersion Version() { return Rows(VersionTable()).at(0); }

    TempDir dir;
    std::string path = dir.File("temp.mdb");
    RecordingPrompter prompter;
    std::vector<std::string> progress;
    std::unique_ptr<CDb> db;

private:
    SqliteConnection raw_;
};

inline const char* const kQuestion = "Die Datenbank ist veraltet!\n"
                                     "Soll ein Update durchgeführt werden?";
inline const char* const kRunning = "Update läuft. Bitte etwas Geduld...";

// Records of the rows the tests put into old databases.
inline CBauleistung Lot(int32_t id) {
    CBauleistung lot;
    lot.Bauleistung_ID = id;
    return lot;
}

inline CAufmassblatt Sheet(int32_t id, int32_t lot, int16_t number) {
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = id;
    sheet.Bauleistung_ID = lot;
    sheet.LfdNr = number;
    return sheet;
}

inline CMessung Row(int32_t sheet, float number, float s1, float s2, float s3,
                    const std::string& remark = "") {
    CMessung row;
    row.Aufmassblatt_ID = sheet;
    row.LfdNr = number;
    row.Schicht1 = s1;
    row.Schicht2 = s2;
    row.Schicht3 = s3;
    row.Bemerkungen = remark;
    return row;
}

inline ZTVA_Data Edition(int16_t key, const std::string& vorschrift, int32_t own = 0,
                         int16_t defZtvt = -1) {
    ZTVA_Data edition = UnsetEdition(vorschrift, "");
    edition.ZTV_Asphalt_ID = key;
    edition.eigene_Def = own;
    edition.def_ZTVT_ID = defZtvt;
    return edition;
}

// The upgrade tests that read many rows back by key.
class UpgradeDataStepsTest : public UpgradeTest {
protected:
    std::map<int, ZTVA_Data> EditionsByKey() {
        std::map<int, ZTVA_Data> editions;
        for (const auto& edition : Rows(ZTVAsphaltTable()))
            editions[edition.ZTV_Asphalt_ID] = edition;
        return editions;
    }
    std::map<int, CBauleistung> LotsByKey() {
        std::map<int, CBauleistung> lots;
        for (const auto& lot : Rows(BauleistungTable()))
            lots[lot.Bauleistung_ID] = lot;
        return lots;
    }
    std::vector<std::pair<int, std::string>> Methods() {
        std::vector<std::pair<int, std::string>> methods;
        for (const auto& method : Rows(MessmethodeTable()))
            methods.emplace_back(method.Messmethode_ID, method.Messmethode);
        return methods;
    }
};
