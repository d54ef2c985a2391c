/*
 * Checks the project dialog's validation order and the saving of new and changed projects.
 * CheckProject compares the entries with the project being edited and with the stored projects. It
 * returns the first refusal with a message and a field to focus, or nothing when the entries pass.
 * The save tests run against the DbFixture database and its recording prompter, creating a project
 * from the defaults and then updating it.
 */
#include "capture/ProjectRules.h"

#include "persistence/ProjectLotAccess.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a stored project from its key and name alone.
CBaumassnahme Project(int32_t key, const std::string& name) {
    CBaumassnahme project;
    project.Baumassnahme_ID = key;
    project.Name = name;
    return project;
}

// Describes one validation case; focus is compared only when a message is expected.
struct ProjectCase {
    const char* what;
    bool isNew;
    const char* originalName;
    ProjectEntries entries;
    const char* message; // nullptr: accepted
    ProjectField focus;
};

TEST(ProjectRulesTest, ChecksInOrder) {
    const std::vector<CBaumassnahme> stored{Project(0, "B 76"), Project(1, "A 7")};
    const char* taken = "Der Name der Baumaßnahme ist bereits\nfür eine andere Baumaßnahme "
                        "vergeben!\n\nWählen Sie bitte einen anderen Namen aus.";
    // Entries hold the name, then the contractor and then the client, with -1 for no choice. The
    // name is checked before both parties. A name taken by another project is refused, but keeping
    // the original name and differing only in case both pass.
    const ProjectCase cases[] = {
        {"empty name",
         true,
         "",
         {"", 0, 0, "", ""},
         "Sie müssen der Baumaßnahme einen Namen geben!",
         ProjectField::Name},
        {"name checked before parties",
         true,
         "",
         {"", -1, -1, "", ""},
         "Sie müssen der Baumaßnahme einen Namen geben!",
         ProjectField::Name},
        {"new with a taken name", true, "", {"A 7", 0, 0, "", ""}, taken, ProjectField::Name},
        {"new, differs in case only", true, "", {"a 7", 0, 0, "", ""}, nullptr, ProjectField::Name},
        {"renamed to a taken name",
         false,
         "B 76",
         {"A 7", 0, 0, "", ""},
         taken,
         ProjectField::Name},
        {"name kept", false, "B 76", {"B 76", 0, 0, "", ""}, nullptr, ProjectField::Name},
        {"no contractor",
         true,
         "",
         {"C 1", -1, -1, "", ""},
         "Sie müssen einen Auftragnehmer wählen!",
         ProjectField::Contractor},
        {"no client",
         true,
         "",
         {"C 1", 3, -1, "", ""},
         "Sie müssen einen Auftraggeber wählen!",
         ProjectField::Client},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new project has key -1 and no name. An edited one has key 0 and its original name, the
        // same as the stored B 76.
        const CBaumassnahme original = c.isNew ? Project(-1, "") : Project(0, c.originalName);
        const auto refused = CheckProject(c.entries, original, c.isNew, stored);
        if (!c.message) {
            // The streamed message is evaluated only when the expectation fails, that is only when
            // refused holds a value.
            EXPECT_FALSE(refused) << refused->message;
            continue;
        }
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, c.message);
        EXPECT_EQ(refused->focus, c.focus);
    }
}

class ProjectSaveTest : public DbTest {};

TEST_F(ProjectSaveTest, NewProjectTakesDefaultsAndBecomesCurrent) {
    db->defaults.row.AG_ID = 4;
    db->defaults.row.AN_ID = 2;
    // A lot is current beforehand to show that saving a new project resets currentLot to -1 and
    // makes the new project current.
    db->currentLot = 7;
    CBaumassnahme project = NewProject(db->defaults.row);
    ProjectEntries entries = ProjectEntriesOf(project);
    EXPECT_EQ(entries.clientId, 4);
    EXPECT_EQ(entries.contractorId, 2);
    entries.name = "B 76 Ortsumgehung";
    entries.remarks = "intern";
    entries.costCentre = "K-12";
    // Saving as new assigns the key that the read-back and the currentProject check then use.
    ASSERT_TRUE(SaveProject(*db, project, true, entries, prompter));

    CBaumassnahme stored;
    ASSERT_TRUE(GetProject(*db, project.Baumassnahme_ID, stored));
    EXPECT_EQ(stored.Name, "B 76 Ortsumgehung");
    EXPECT_EQ(stored.Auftraggeber_ID, 4);
    EXPECT_EQ(stored.Auftragnehmer_ID, 2);
    EXPECT_EQ(stored.Bemerkungen, "intern");
    EXPECT_EQ(stored.Kostenstelle, "K-12");
    EXPECT_EQ(db->currentProject, project.Baumassnahme_ID);
    EXPECT_EQ(db->currentLot, -1);

    entries.name = "B 76 neu";
    // Saving with false updates the row under the same key, as the read-back by that key shows.
    ASSERT_TRUE(SaveProject(*db, project, false, entries, prompter));
    ASSERT_TRUE(GetProject(*db, project.Baumassnahme_ID, stored));
    EXPECT_EQ(stored.Name, "B 76 neu");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ProjectSaveTest, FailedUpdateIsReported) {
    // Key 42 is not in the fresh database, so the update fails and exactly one message is shown.
    CBaumassnahme gone = Project(42, "weg");
    ProjectEntries entries = ProjectEntriesOf(gone);
    EXPECT_FALSE(SaveProject(*db, gone, false, entries, prompter));
    EXPECT_EQ(prompter.Texts(),
              std::vector<std::string>{"Die Baumaßnahme konnte nicht aktualisiert werden!"});
}

} // namespace
