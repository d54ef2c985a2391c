// A failure anywhere in the write phase leaves the database exactly as it was.
#include "ArchiveTestSupport.h"
#include "base/Files.h"
#include "exchange/ArchiveImport.h"
#include "persistence/Schema.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// One case of the write-phase test: a trigger blocks the given statement kind on one table.
struct InjectedFailure {
    const char* table;
    const char* event; // INSERT, UPDATE or DELETE
    bool replace;      // the import replaces an earlier import of the same file
};

void PrintTo(const InjectedFailure& failure, std::ostream* out) {
    *out << failure.event << " on " << failure.table << (failure.replace ? " (replace)" : "");
}

// The file with the engine's change counter (header bytes 24 to 27, repeated at 92 to 95)
// blanked: a rolled-back transaction may count, but every page must be as it was.
std::string WithoutChangeCounter(std::string file) {
    // At each offset, a file too short to hold the four bytes is left as it is.
    for (size_t offset : {24u, 92u})
        if (file.size() >= offset + 4)
            file.replace(offset, 4, 4, '\0');
    return file;
}

class ImportAtomicityTest : public DbTest, public ::testing::WithParamInterface<InjectedFailure> {
protected:
    // The trigger fires before each matching row change and aborts the statement with the text
    // "injected failure".
    void FailOn(const char* table, const char* event) {
        db->Connection().Execute("CREATE TRIGGER injected_failure BEFORE " + std::string(event) +
                                 " ON " + QuoteIdentifier(table) +
                                 " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }

    // Imports `content` while the trigger fails, and checks that nothing changed.
    void ExpectUnchangedAfterFailedImport(const std::string& content,
                                          NameConflictChoice onConflict) {
        // Cleared first, so the check at the end shows the failed import did not set it.
        db->SetModified(false);
        // Both the rows and the raw file at path are snapshotted, so a rollback that restored the
        // rows but left pages changed would still fail.
        const std::string rows = DumpAllRows(*db);
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(path, bytes));

        const ImportResult result =
            ImportProject(*db, content, [&](const CBaumassnahme&, const std::string&) {
                return NameConflictDecision{onConflict, {}};
            });
        EXPECT_EQ(result.status, ImportStatus::Failed);
        EXPECT_EQ(result.projectId, -1);
        EXPECT_TRUE(result.lotKeys.empty());
        EXPECT_EQ(DumpAllRows(*db), rows);
        std::string bytesAfter;
        ASSERT_TRUE(ReadWholeFile(path, bytesAfter));
        EXPECT_TRUE(WithoutChangeCounter(bytesAfter) == WithoutChangeCounter(bytes))
            << "the database file changed";
        EXPECT_FALSE(db->IsModified());
        // Expects at least the error text and a closing message, the last of which says the
        // database was not changed.
        ASSERT_GE(prompter.messages.size(), 2u);
        EXPECT_THAT(prompter.Texts(), Contains(HasSubstr("injected failure")));
        EXPECT_EQ(prompter.messages.back().text, "Beim Import ist ein Fehler aufgetreten.\n"
                                                 "Die Datenbank wurde nicht verändert.");
    }
};

TEST_P(ImportAtomicityTest, FailureRollsBackEverything) {
    const auto& failure = GetParam();
    const std::string sample = ArchiveFixture("sample.stx");
    // Importing the sample first makes the failing import meet a name conflict, which Replace
    // answers, so the failure can strike during or after deleting the earlier project.
    if (failure.replace) {
        ASSERT_EQ(ImportProject(*db, sample, {}).status, ImportStatus::Imported);
    }
    // Messages of the first import are dropped so only the failing import's are counted; the
    // trigger comes after, so the first import succeeds.
    prompter.messages.clear();
    FailOn(failure.table, failure.event);
    ExpectUnchangedAfterFailedImport(sample, NameConflictChoice::Replace);
}

INSTANTIATE_TEST_SUITE_P(WritePhase, ImportAtomicityTest,
                         ::testing::Values(
                             // Value lists, while resolving.
                             InjectedFailure{"Auftraggeber", "INSERT", false},
                             InjectedFailure{"Gegenpol", "INSERT", false},
                             InjectedFailure{"ZTV_Asphalt", "INSERT", false},
                             // Deleting the replaced project.
                             InjectedFailure{"Messung", "DELETE", true},
                             InjectedFailure{"Baumassnahme", "DELETE", true},
                             // Writing the records, after the replaced project was deleted.
                             InjectedFailure{"Baumassnahme", "INSERT", true},
                             InjectedFailure{"Bauleistung", "INSERT", true},
                             InjectedFailure{"Abrechnungsbereich", "INSERT", true},
                             InjectedFailure{"Objekt", "INSERT", true},
                             InjectedFailure{"Abzugsberechnung", "INSERT", true},
                             InjectedFailure{"Messpunkt", "INSERT", true},
                             InjectedFailure{"Aufmassblatt", "INSERT", true},
                             InjectedFailure{"Messung", "INSERT", true}),
                         [](const auto& info) {
                             // Builds names such as Messung_DELETE_Replace, one per table, event
                             // and replace combination.
                             return std::string(info.param.table) + "_" + info.param.event +
                                    (info.param.replace ? "_Replace" : "");
                         });

TEST_F(ImportAtomicityTest, FailedSchemeCorrectionRollsBackEverything) {
    FailOn("Bauleistung", "UPDATE");
    // The queued Yes accepts the question the import asks, so it goes on to the Bauleistung update
    // that the trigger blocks.
    prompter.answers = {MessageAnswer::Yes};
    ExpectUnchangedAfterFailedImport(ArchiveFixture("lateral_positions.stx"),
                                     NameConflictChoice::Abort);
}

TEST_F(ImportAtomicityTest, ModifiedFlagStaysSetWhenItWasSet) {
    FailOn("Messung", "INSERT");
    db->SetModified(true);
    EXPECT_EQ(ImportProject(*db, ArchiveFixture("sample.stx"), {}).status, ImportStatus::Failed);
    // A failed import puts the flag back as it was rather than clearing it.
    EXPECT_TRUE(db->IsModified());
}

} // namespace
