/*
 * Helpers shared by the import tests. FixtureBytes reads a file below STRATANA_FIXTURES_DIR.
 * AddTestLot stores a project, a new lateral-position scheme entry and a lot built from a TestLot.
 * CountRows counts the rows of a table.
 */
#include "ImportTestSupport.h"

#include "base/Files.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"

#include <gtest/gtest.h>

std::string FixtureBytes(const std::string& relativePath) {
    std::string bytes;
    // On a read failure the test fails with the path in the message, and the empty string is
    // returned.
    EXPECT_TRUE(ReadWholeFile(std::string(STRATANA_FIXTURES_DIR) + "/" + relativePath, bytes))
        << relativePath;
    return bytes;
}

CBauleistung AddTestLot(CDb& db, const TestLot& lotSetup) {
    CBaumassnahme project;
    project.Name = "B 76";
    EXPECT_TRUE(AddProject(db, project));
    CLageZurAchse scheme;
    // The id grows by one with each added entry, so repeated calls in one database give distinct
    // ids.
    scheme.LZA_ID = static_cast<int16_t>(LageZurAchseList().All(db.Connection()).size() + 10);
    scheme.LZA = lotSetup.scheme;
    EXPECT_TRUE(LageZurAchseList().Add(db, scheme));

    CBauleistung lot;
    lot.Baumassnahme_ID = project.Baumassnahme_ID;
    lot.Name = "Los 1";
    lot.LZA_ID = scheme.LZA_ID;
    lot.Deckschicht_ID = lotSetup.surface ? 1 : 0;
    lot.Binderschicht_ID = lotSetup.binder ? 1 : 0;
    lot.Tragschicht2_ID = lotSetup.upperBase ? 1 : 0;
    lot.Tragschicht_ID = lotSetup.lowerBase ? 1 : 0;
    lot.Station_Anfang = lotSetup.start;
    lot.Station_Ende = lotSetup.end;
    // 16 in Flags is the value the import treats as descending stationing.
    lot.Flags = lotSetup.descending ? 16 : 0;
    lot.PlusNotation = 1;
    EXPECT_TRUE(AddLot(db, lot));
    return lot;
}

int64_t CountRows(CDb& db, const std::string& table) {
    // The table names come from the tests themselves.
    auto statement = db.Connection().Prepare("SELECT COUNT(*) FROM \"" + table + "\"");
    statement.Step();
    return statement.ColumnInt(0);
}
