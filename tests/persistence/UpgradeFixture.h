#pragma once

#include "persistence/CDb.h"
#include "persistence/Sqlite.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "support/OldDatabase.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <functional>
#include <gmock/gmock.h>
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
