/*
 * Tests how ImportProject handles an imported project whose name matches an existing one. A
 * ScriptedConflicts handler answers each conflict from a list in order and records the existing
 * key and imported name it was asked about. The tests cover abort, rename (including a rename that
 * collides again or keeps the old name), keeping the name, and replacing the existing project with
 * its key handling.
 */
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveImport.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/TableAccess.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>

namespace {

// Matches the project name in sample.stx, since adding a project under it makes the import report
// a conflict.
const std::string kSampleName = "Ortsumgehung Süd; 2. BA";

// Answers the name conflicts from a script and records what it was asked.
struct ScriptedConflicts {
    std::vector<NameConflictDecision> answers;
    std::vector<std::pair<int32_t, std::string>> asked; // existing key, imported name

    // The lambda holds this, so the handler must not outlive the struct; here it lives in the
    // fixture.
    NameConflictHandler Handler() {
        return [this](const CBaumassnahme& existing, const std::string& importName) {
            asked.emplace_back(existing.Baumassnahme_ID, importName);
            // A conflict beyond the scripted answers fails the test and aborts the import.
            if (asked.size() > answers.size()) {
                ADD_FAILURE() << "unexpected conflict with " << existing.Name;
                return NameConflictDecision{NameConflictChoice::Abort, {}};
            }
            return answers[asked.size() - 1];
        };
    }
};

class NameConflictTest : public DbTest {
protected:
    // Key -1 lets AddProject choose; the chosen key is written back and returned, 0 for the first
    // project in an empty database.
    int32_t AddNamedProject(int32_t key, const std::string& name) {
        CBaumassnahme project;
        project.Baumassnahme_ID = key;
        project.Name = name;
        EXPECT_TRUE(AddProject(*db, project));
        return project.Baumassnahme_ID;
    }

    ImportResult ImportSample() {
        return ImportProject(*db, ArchiveFixture("sample.stx"), conflicts.Handler());
    }

    int64_t Count(const char* table) { return table_access::CountRows(db->Connection(), table); }

    ScriptedConflicts conflicts;
};

TEST_F(NameConflictTest, AbortWritesNothing) {
    AddNamedProject(-1, kSampleName);
    db->SetModified(false);
    const std::string before = DumpAllRows(*db);
    conflicts.answers = {{NameConflictChoice::Abort, {}}};
    EXPECT_EQ(ImportSample().status, ImportStatus::Aborted);
    // Not even the client that was looked up before the conflict stays.
    EXPECT_EQ(DumpAllRows(*db), before);
    EXPECT_FALSE(db->IsModified());
    // An abort shows no message.
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_THAT(conflicts.asked, ::testing::ElementsAre(std::pair(0, kSampleName)));
}

TEST_F(NameConflictTest, RenameImportsUnderTheNewName) {
    AddNamedProject(-1, kSampleName);
    AddNamedProject(-1, "Neu");
    // The first rename collides with "Neu" (key 1) and is asked about again; the second succeeds
    // and the import gets key 2.
    conflicts.answers = {{NameConflictChoice::Rename, "Neu"},
                         {NameConflictChoice::Rename, "Neuer"}};
    const ImportResult result = ImportSample();
    ASSERT_EQ(result.status, ImportStatus::Imported);
    EXPECT_EQ(result.projectId, 2);
    EXPECT_EQ(result.projectName, "Neuer");
    // The second conflict is with the renamed import.
    EXPECT_THAT(conflicts.asked, ::testing::ElementsAre(std::pair(0, kSampleName),
                                                        std::pair(1, std::string("Neu"))));
    CBaumassnahme project;
    ASSERT_TRUE(GetProject(*db, 2, project));
    EXPECT_EQ(project.Name, "Neuer");
}

TEST_F(NameConflictTest, RenameToTheExistingNameIsRefused) {
    AddNamedProject(-1, kSampleName);
    const std::string before = DumpAllRows(*db);
    conflicts.answers = {{NameConflictChoice::Rename, kSampleName}};
    EXPECT_EQ(ImportSample().status, ImportStatus::Aborted);
    EXPECT_EQ(DumpAllRows(*db), before);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Der Name der zu importierenden Baumaßnahme muss sich\n"
                                         "vom Namen der vorhandenen Baumaßnahme unterscheiden!");
    // CheckImportRename gives the refusal text only for equal names.
    EXPECT_EQ(CheckImportRename("A", "A"), prompter.messages[0].text);
    EXPECT_EQ(CheckImportRename("A", "B"), "");
}

TEST_F(NameConflictTest, ClosingTheDialogKeepsTheName) {
    AddNamedProject(-1, kSampleName);
    conflicts.answers = {{NameConflictChoice::KeepName, {}}};
    const ImportResult result = ImportSample();
    ASSERT_EQ(result.status, ImportStatus::Imported);
    EXPECT_EQ(result.projectId, 1);
    EXPECT_EQ(result.projectName, kSampleName);
    // The import is added beside the existing project under the same name, taking key 1.
    EXPECT_EQ(Count("Baumassnahme"), 2);
}

TEST_F(NameConflictTest, ReplaceDeletesTheExistingProjectAndReusesItsKey) {
    conflicts.answers = {{NameConflictChoice::Replace, {}}};
    // The first import meets no conflict and gets key 0; "Andere" then gets 1, and the current
    // selection points into project 0.
    ASSERT_EQ(ImportProject(*db, ArchiveFixture("sample.stx"), {}).status, ImportStatus::Imported);
    AddNamedProject(-1, "Andere");
    db->currentProject = 0;
    db->currentLot = 0;
    const ImportResult result = ImportSample();
    ASSERT_EQ(result.status, ImportStatus::Imported);
    EXPECT_EQ(result.projectId, 0);
    EXPECT_EQ(Count("Baumassnahme"), 2);
    for (const char* table : {"Bauleistung", "Objekt", "Abrechnungsbereich", "Messpunkt",
                              "Aufmassblatt", "Messung", "Abzugsberechnung"})
        EXPECT_EQ(Count(table), 1) << table;
    EXPECT_EQ(ListLots(*db, 0).size(), 1u);
    // The store no longer points into the deleted project.
    EXPECT_EQ(db->currentProject, -1);
    EXPECT_EQ(db->currentLot, -1);
}

TEST_F(NameConflictTest, ReplaceTakesASmallerFreeKey) {
    AddNamedProject(1, "Andere");
    AddNamedProject(2, kSampleName);
    db->currentProject = 1;
    conflicts.answers = {{NameConflictChoice::Replace, {}}};
    const ImportResult result = ImportSample();
    ASSERT_EQ(result.status, ImportStatus::Imported);
    // After deleting key 2 the import takes the free key 0 rather than 2; project 1 was not
    // replaced, so it stays current.
    EXPECT_EQ(result.projectId, 0);
    CBaumassnahme gone;
    EXPECT_FALSE(GetProject(*db, 2, gone));
    EXPECT_EQ(db->currentProject, 1);
}

} // namespace
