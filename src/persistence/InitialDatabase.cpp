/*
 * Builds a new database and places it under its final name only when complete.
 * CreateInitialDatabase creates the tables in a mkstemp-named file in one transaction. It inserts
 * value lists, then regulation editions, then the Standard and Version rows that point at them,
 * and hard-links the result into place. CreateInitialDatabaseIn first takes the directory's writer
 * lock and refuses while a backup or working copy exists.
 */
#include "persistence/InitialDatabase.h"

#include "base/DateText.h"
#include "base/Files.h"
#include "persistence/DatabaseLock.h"
#include "persistence/SuppliedData.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/WorkingCopy.h"

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

using namespace table_access;

namespace {

// Keys of the supplied rows follow the rules of the upgrade steps that add the same rows to
// older databases, so that a new and an upgraded database agree: measuring methods from 0,
// counter-poles and the test regulation "TP D-StB 12" from 1.
void InsertValueLists(SqliteConnection& db) {
    Insert(db, WaehrungTable(), CWaehrung{1, "EUR"});
    Insert(db, WaehrungTable(), CWaehrung{2, "DM"});

    const char* methods[] = {"elektromagnetisch", "Wirbelstromverfahren",
                             "Puls-Induktionsverfahren", "Nivellement"};
    // The measuring methods get keys 0 to 3 in the order listed, for example "Nivellement" gets 3.
    int16_t key = 0;
    for (const char* method : methods)
        Insert(db, MessmethodeTable(), CMessmethode{method, key++});

    key = 1; // 0 stays free: sheets and lots use it for "no counter-pole"
    // The first supplied counter-pole gets key 1, the next 2, and so on.
    for (const auto& name : SuppliedCounterPoles())
        Insert(db, GegenpolTable(), CGegenpol{name, key++});

    Insert(db, QSNrTable(), CQSNr{0, " "});
    Insert(db, LageZurAchseTable(), CLageZurAchse{0, "li ; mi ; re"});
    Insert(db, LageZurAchseTable(), CLageZurAchse{1, "li ; re"});
    Insert(db, LageZurAchseTable(), CLageZurAchse{2, "li ; Achse ; re"});
    Insert(db, OrtTable(), COrt{0, kSuppliedPlaceName});
}

// InsertDefaults uses this key as the default test regulation.
constexpr int16_t kTpdStB12Key = 1;

// The asphalt editions are numbered from 0 in the order of the supplied table; returns the
// key of the edition that new lots use by default.
int16_t InsertRegulations(SqliteConnection& db) {
    Insert(db, TPDTable(), CTPD{0, "TPD - StB 89", "89", 0});
    Insert(db, TPDTable(), CTPD{kTpdStB12Key, "TP D-StB 12", "12", 0});

    for (const auto& edition : SuppliedBaseCourseEditions())
        Insert(db, ZTVTTable(), edition);

    int16_t key = 0;
    // -1 stays only if no supplied edition matches kNewestAsphaltEdition. If several match, the
    // last one's key is kept.
    int16_t defaultKey = -1;
    for (auto edition : NewDatabaseAsphaltEditions()) {
        edition.ZTV_Asphalt_ID = key++;
        if (edition.Vorschrift == kNewestAsphaltEdition)
            defaultKey = edition.ZTV_Asphalt_ID;
        Insert(db, ZTVAsphaltTable(), edition);
    }
    // CreateInitialDatabase catches this as a std::exception, removes the temporary file and
    // reports the text.
    if (defaultKey < 0)
        throw std::logic_error("the newest asphalt edition is not supplied");
    return defaultKey;
}

void InsertDefaults(SqliteConnection& db, int16_t asphaltEditionKey) {
    CStandard defaults;
    // These keys must already exist, which the call order at the creation site ensures.
    defaults.ZTVA_ID = asphaltEditionKey;
    defaults.ZTVT_ID = kZtvtStB95Key;
    defaults.TPD_ID = kTpdStB12Key;
    defaults.Waehrungs_ID = 1; // "EUR"
    defaults.Ausgleich_nur1Schicht = 1;
    Insert(db, StandardTable(), defaults);
    Insert(db, VersionTable(), CVersion{"4.2", IsoDateTime(2026, 9, 10), ""});
}

} // namespace

bool CreateInitialDatabase(const std::string& path, std::string& error) {
    // This early check gives a clear message; the link below still refuses a file that appears
    // later.
    if (FileExists(path)) {
        error = "Die Datenbank " + path + " existiert bereits und wird nicht überschrieben.";
        return false;
    }
    std::error_code ignored;
    const auto directory = std::filesystem::path(path).parent_path();
    // A bare file name has no parent path; the file is then created relative to the working
    // directory.
    if (!directory.empty())
        std::filesystem::create_directories(directory, ignored);
    // Built under a temporary name and renamed when complete.
    std::string temporary = path + ".new-XXXXXX";
    // mkstemp replaces the XXXXXX in the string itself, so `temporary` then holds the real name
    // used below.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = "Die Datenbank " + path + " konnte nicht angelegt werden.";
        return false;
    }
    ::close(fd);
    try {
        SqliteConnection db;
        db.Open(temporary, SqliteConnection::Mode::Create);
        SqliteTransaction transaction(db);
        for (const auto& table : AllTables())
            for (const auto& statement : CreateTableStatements(table))
                db.Execute(statement);
        InsertValueLists(db);
        // InsertRegulations runs as the argument, before InsertDefaults stores its returned key.
        InsertDefaults(db, InsertRegulations(db));
        transaction.Commit();
        db.Close();
    } catch (const std::exception& e) {
        RemoveFile(temporary);
        error = "Die Datenbank konnte nicht angelegt werden: " + std::string(e.what());
        return false;
    }
    // link() never replaces: a database that appeared meanwhile stays untouched.
    const bool placed = ::link(temporary.c_str(), path.c_str()) == 0;
    // After a successful link, both names refer to the same file, so removing the temporary name
    // keeps the database at `path`.
    RemoveFile(temporary);
    if (!placed) {
        error = "Die Datenbank " + path + " konnte nicht angelegt werden.";
        return false;
    }
    return true;
}

bool CreateInitialDatabaseIn(const std::string& directory, std::string& error) {
    std::error_code ignored;
    // Errors are ignored here; a directory that is still missing makes TryAcquire return
    // NoLockFile.
    std::filesystem::create_directories(directory, ignored);
    DatabaseLock lock;
    switch (lock.TryAcquire(directory)) {
    case DatabaseLock::Result::Acquired:
        break;
    case DatabaseLock::Result::Busy:
        error = kDatabaseBusyMessage;
        return false;
    case DatabaseLock::Result::NoLockFile:
        error = "Im Verzeichnis " + directory + " kann keine Datenbank angelegt werden.";
        return false;
    }
    // These files are checked while the lock is held, so no writer that takes the lock first can
    // create them in between.
    for (const auto& path : {BackupPath(directory), WorkingCopyPath(directory)}) {
        if (FileExists(path)) {
            error = "Im Verzeichnis " + directory + " liegt noch " + path +
                    "; es wird keine neue Datenbank angelegt.";
            return false;
        }
    }
    // The lock is released by the destructor after the database has been placed.
    return CreateInitialDatabase(DatabasePath(directory), error);
}
