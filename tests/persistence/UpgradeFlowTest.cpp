// The version check of every open and the course of an upgrade: question, progress lines,
// outcomes and failures.
#include "UpgradeFixture.h"

#include "base/Files.h"
#include "persistence/InitialDatabase.h"
#include "persistence/VersionCheck.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const char* const kOpenFailedHint = "\nBitte diese Meldung dem Hersteller mitteilen!";

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. On a read failure it returns whatever ReadWholeFile left in the string.
std::string FileBytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    return bytes;
}

// CreateCurrent builds a database at the current version. HasColumn reads the file's columns
// through Db(), so it works both while the store holds the file and after a failed open.
class UpgradeFlowTest : public UpgradeTest {
protected:
    void CreateCurrent() {
        std::string error;
        // An ASSERT failure here returns only from this helper, so the calling test still goes on.
        ASSERT_TRUE(CreateInitialDatabase(path, error)) << error;
    }
    bool HasColumn(const std::string& table, const std::string& column) {
        for (const auto& name : FileColumns(Db(), table))
            if (name == column)
                return true;
        return false;
    }
};

} // namespace

// At the current version the open must not ask, report progress or mark the store modified.
TEST_F(UpgradeFlowTest, CurrentVersionOpensWithoutAnyMessage) {
    CreateCurrent();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(db->IsModified());
}

TEST_F(UpgradeFlowTest, UnknownVersionsAreAConflict) {
    // Each text is either unknown or above the current 4.2. The file is removed and the messages
    // cleared in every round, so each case starts from a fresh database and counts only its own
    // messages.
    for (const char* text : {"4.3", "abc", "0.9", "", "4.2.1", "10.0"}) {
        SCOPED_TRACE(text);
        RemoveFile(path);
        prompter.messages.clear();
        CreateCurrent();
        // The database is created at the current version so that only the version text differs.
        SetVersionText(path, text);
        EXPECT_FALSE(Open());
        ASSERT_EQ(prompter.messages.size(), 2u);
        EXPECT_EQ(prompter.messages[0].text, kVersionConflictText);
        EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(prompter.messages[1].text, "Fehler bei Update!");
        EXPECT_EQ(prompter.messages[1].icon, MessageIcon::Error);
        EXPECT_FALSE(db->IsOpen());
    }
}

TEST_F(UpgradeFlowTest, MissingVersionRowFailsTheOpen) {
    // Without a version row the check cannot read a version, so it warns and the open fails with
    // the general update error.
    Create("3.8", [](SqliteConnection& raw) { raw.Execute("DELETE FROM Version"); });
    EXPECT_FALSE(Open());
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text, "Versions-Informationen konnten nicht gelesen werden!");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(prompter.messages[1].text, "Fehler bei Update!");
}

TEST_F(UpgradeFlowTest, DecliningShowsOnlyTheQuestionAndChangesNothing) {
    Create("3.8");
    // The file bytes are compared whole, so even a journal or page change made before the answer
    // No would show.
    const std::string before = FileBytes(path);
    prompter.answers = {MessageAnswer::No};
    EXPECT_FALSE(Open());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kQuestion);
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(FileBytes(path), before);
}

// From 3.8 only the entries for 4.0, 4.1 and 4.2 run, each with its own progress line. The second
// open checks that the stored version now counts as current.
TEST_F(UpgradeFlowTest, Version38RunsTheLastEntriesAndEndsAtTheCurrentVersion) {
    Create("3.8");
    ASSERT_TRUE(Open());
    EXPECT_THAT(prompter.Texts(), ElementsAre(kQuestion));
    EXPECT_THAT(progress, ElementsAre(kRunning, "Update auf Version 4.0 vom 09.09.2020",
                                      "Update auf Version 4.1 vom 28.11.2025",
                                      "Update auf Version 4.2 vom 10.09.2026"));
    EXPECT_TRUE(db->IsModified());
    EXPECT_EQ(Version().VersNr, "4.2");
    EXPECT_EQ(Version().Datum, "2026-09-10T00:00:00");

    prompter.messages.clear();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(prompter.messages.empty());
}

// With no entry for 1.3 the upgrade runs no step and leaves the version at 1.3. The store still
// counts as modified, and the next open asks again.
TEST_F(UpgradeFlowTest, Version13HasNoEntryAndIsAskedAgainAtTheNextOpen) {
    CreateCurrent();
    SetVersionText(path, "1.3");
    ASSERT_TRUE(Open());
    EXPECT_THAT(prompter.Texts(), ElementsAre(kQuestion));
    EXPECT_THAT(progress, ElementsAre(kRunning));
    EXPECT_EQ(Version().VersNr, "1.3");
    EXPECT_TRUE(db->IsModified());

    prompter.messages.clear();
    prompter.answers = {MessageAnswer::No};
    EXPECT_FALSE(Open());
    EXPECT_THAT(prompter.Texts(), ElementsAre(kQuestion));
}

TEST_F(UpgradeFlowTest, VersionRowThatCannotBeEditedRunsNoStep) {
    // The trigger lets every update of the Version row fail. Messages 1 to 3 show that the upgrade
    // gives up before any step, and that the open goes on and fails on the missing 4.0 column.
    Create("3.8", [](SqliteConnection& raw) {
        raw.Execute("CREATE TRIGGER locked BEFORE UPDATE ON Version "
                    "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    });
    EXPECT_FALSE(Open());
    ASSERT_EQ(prompter.messages.size(), 4u);
    EXPECT_EQ(prompter.messages[1].text, "Version konnte nicht aktualisiert werden!");
    EXPECT_EQ(prompter.messages[1].icon, MessageIcon::Warning);
    EXPECT_EQ(prompter.messages[2].text, "Update fehlgeschlagen!");
    EXPECT_EQ(prompter.messages[2].icon, MessageIcon::Warning);
    // The open goes on and finds the columns of 4.0 missing.
    EXPECT_THAT(prompter.messages[3].text,
                HasSubstr("Fehler: in Tabelle oder Index: Error DAO 1: Spalte "));
    EXPECT_THAT(prompter.messages[3].text, HasSubstr(kOpenFailedHint));
    EXPECT_FALSE(HasColumn("Aufmassblatt", "GeraeteTyp_ID"));
    EXPECT_EQ(Version().VersNr, "3.8");
}

TEST_F(UpgradeFlowTest, FailingColumnOfAnEarlyEntrySetsTheErrorFlagAndStops) {
    // A view in place of the table: columns cannot be added to it.
    Create("1.0", [](SqliteConnection& raw) {
        raw.Execute("DROP TABLE Abrechnungsbereich");
        raw.Execute("CREATE VIEW Abrechnungsbereich AS SELECT 0 AS Bauleistung_ID");
    });
    EXPECT_FALSE(Open());
    ASSERT_GE(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.messages[1].text, "Konnte folgende Felder nicht erstellen:"
                                         "Abrechnungsbereich:Station_Anfang;"
                                         "Abrechnungsbereich:Station_Ende;");
    EXPECT_EQ(prompter.messages[1].icon, MessageIcon::None);
    EXPECT_EQ(prompter.messages[2].text, "Update fehlgeschlagen!");
    EXPECT_THAT(progress, ElementsAre(kRunning)); // no data pass
    EXPECT_FALSE(HasColumn("TPD", "eigene_Def"));
    EXPECT_EQ(Version().VersNr, "1.0");
}

TEST_F(UpgradeFlowTest, FailingDataStepOfAnEarlyEntryLeavesTheDatabaseAsItWas) {
    Create("1.2", [](SqliteConnection& raw) {
        CBauleistung lot;
        lot.Bauleistung_ID = 0;
        InsertPresent(raw, BauleistungTable(), lot);
        raw.Execute("CREATE TRIGGER locked BEFORE UPDATE OF Messmethode_ID ON Bauleistung "
                    "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    });
    EXPECT_FALSE(Open());
    ASSERT_GE(prompter.messages.size(), 3u);
    EXPECT_THAT(prompter.messages[1].text,
                HasSubstr("Fehler: Update Bauleistung: Error DAO 713: gesperrt"));
    EXPECT_EQ(prompter.messages[2].text, "Update fehlgeschlagen!");
    EXPECT_THAT(progress, ElementsAre(kRunning, "Update auf Version 1.4 vom 23.06.2000",
                                      "Update auf Version 1.5 vom 14.05.2006"));
    // Neither the base-course edition of 1.4 nor the tables of 1.5 stay behind.
    EXPECT_EQ(table_access::CountRows(Db(), "ZTVT"), 0);
    EXPECT_FALSE(FileTables(Db()).count("Messmethode"));
    EXPECT_EQ(Version().VersNr, "1.2");
}

TEST_F(UpgradeFlowTest, EngineErrorInALaterStepCancelsAndKeepsTheOldState) {
    // The trigger blocks the pole inserts of 4.0. The engine error appears as its own message,
    // followed by the general update error, and the column 4.0 adds is rolled back too.
    Create("3.8", [](SqliteConnection& raw) {
        raw.Execute("CREATE TRIGGER full BEFORE INSERT ON Gegenpol "
                    "BEGIN SELECT RAISE(ABORT, 'voll'); END");
    });
    EXPECT_FALSE(Open());
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.messages[1].text, "DAO error 1811, SOURCE = SQLite step, DESCR = voll");
    EXPECT_EQ(prompter.messages[2].text, "Fehler bei Update!");
    EXPECT_FALSE(HasColumn("Aufmassblatt", "GeraeteTyp_ID"));
    EXPECT_EQ(Version().VersNr, "3.8");
}

TEST_F(UpgradeFlowTest, ReadOnlyOpenNeverUpgrades) {
    Create("2.2");
    const std::string before = FileBytes(path);
    CDb reader(prompter);
    // A read-only open refuses an outdated file. It names the old and the needed version, sets
    // OpenRefusedAsOutdated and leaves the bytes unchanged.
    EXPECT_FALSE(reader.OpenReadOnly(path));
    EXPECT_TRUE(reader.OpenRefusedAsOutdated());
    EXPECT_THAT(prompter.Texts(),
                ElementsAre("Die Datenbank hat die Version 2.2 und muss erst auf die Version 4.2 "
                            "gebracht werden.\n"
                            "Beim Öffnen nur zum Lesen wird kein Update durchgeführt."));
    EXPECT_EQ(FileBytes(path), before);
}
