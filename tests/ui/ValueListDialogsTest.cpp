/*
 * Checks the value-list dialogs reached through the main frame's commands against the database
 * they edit. Each test registers a handler with WhenModal for the dialog title it expects, then
 * triggers the command. The handler runs while the modal dialog is open, reads and clicks its
 * children by object name and closes it. The test then reads the stored rows through the list
 * access classes. The fixture's TearDown fails the test if a registered dialog never appeared.
 */
#include "UiFixture.h"
#include "WidgetAccess.h"

#include "lists/ui/TextListDialog.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <tuple>

namespace {

class ValueListDialogsTest : public FrameTest {
protected:
    // An assertion failure in Start stops the test before its body runs.
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(Start());
    }
};

// All eleven list commands must be enabled right after start on the new database.
TEST_F(ValueListDialogsTest, EveryListCommandIsSwitchedOn) {
    for (int id : {cmd::Clients, cmd::Contractors, cmd::ZtvT, cmd::ZtvAsphalt, cmd::Tpd,
                   cmd::LateralPositions, cmd::DeviceTypes, cmd::CounterPoles,
                   cmd::MeasuringMethods, cmd::QsNumbers, cmd::Places})
        EXPECT_TRUE(frame->Command(id)->isEnabled()) << id;
}

// A new database has no clients: the first one is typed into the empty list and stored by
// OK; each address line takes at most 35 characters.
TEST_F(ValueListDialogsTest, FirstClientThroughTheMenu) {
    // Registered before the trigger, so the handler is waiting when the modal dialog opens.
    WhenModal("Auftraggeber bearbeiten", [](QWidget* dialog) {
        // With an empty list there is nothing to delete or move to, and no use line is shown.
        EXPECT_FALSE(Child<QPushButton>(dialog, "deleteButton")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dialog, "nextButton")->isEnabled());
        EXPECT_EQ(Child<QLabel>(dialog, "infoLine1")->text(), "");
        Enter(Child<QLineEdit>(dialog, "fieldEdit0"),
              "LBV.SH Landesbetrieb Straßenbau und Verkehr");
        Enter(Child<QLineEdit>(dialog, "fieldEdit1"), "Mercatorstr. 9");
        Enter(Child<QLineEdit>(dialog, "fieldEdit2"), "24106 Kiel");
        Child<QPushButton>(dialog, "okButton")->click();
    });
    frame->Command(cmd::Clients)->trigger();
    const auto rows = AuftraggeberList().All(db().Connection());
    ASSERT_EQ(rows.size(), 1u);
    // The first client gets ID 0.
    EXPECT_EQ(rows[0].Auftraggeber_ID, 0);
    // The first line was typed with 43 characters and is stored cut to its first 35.
    EXPECT_EQ(rows[0].AG1, "LBV.SH Landesbetrieb Straßenbau und");
    EXPECT_EQ(rows[0].AG2, "Mercatorstr. 9");
    EXPECT_EQ(rows[0].AG3, "24106 Kiel");
    EXPECT_TRUE(db().IsModified());
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
}

// Lines longer than the 35 characters that can be typed (an entry from an archive) are shown
// whole and stored unchanged when the user only looks at them.
TEST_F(ValueListDialogsTest, LongStoredLinesAreNeitherCutNorChanged) {
    const std::string longLine(55, 'x');
    const std::string longName = "Dünnschicht-Messgerät mit Wirbelstromsonde, Baujahr 2019";
    // Stored directly, past the dialogs' 35-character limit: a 55-character address line and a
    // device name longer than 35.
    ASSERT_TRUE(AuftraggeberList().Add(db(), {0, "Stadt Kiel", "Tiefbauamt", longLine}));
    ASSERT_TRUE(GeraetetypList().Add(db(), {"MIT-SCAN-T3", 0, longName, "01.02.2024", ""}));
    for (const auto& [id, title, field, text] :
         {std::tuple{cmd::Clients, "Auftraggeber bearbeiten", "fieldEdit2", longLine},
          std::tuple{cmd::DeviceTypes, "Gegerätetypen bearbeiten", "fieldEdit1", longName}}) {
        WhenModal(title, [field, text](QWidget* dialog) {
            auto* line = Child<QLineEdit>(dialog, field);
            EXPECT_EQ(line->text().toStdString(), text);
            // Leaving the field, as a tab through the dialog does, keeps the text.
            emit line->editingFinished();
            Child<QPushButton>(dialog, "okButton")->click();
        });
        frame->Command(id)->trigger();
    }
    // After OK, both long values are still stored in full.
    EXPECT_EQ(AuftraggeberList().All(db().Connection()).at(0).AG3, longLine);
    EXPECT_EQ(GeraetetypList().All(db().Connection()).at(0).Geraetename, longName);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
}

// The use line names a project of 150 characters: it is cut when drawn, and the dialog
// keeps its width; every list dialog is wide enough for its whole title.
TEST_F(ValueListDialogsTest, LongUseLinesAndTitlesFitTheDialog) {
    // A client used by a project with a 150-character name, so the dialog names that project in
    // its use line.
    ASSERT_TRUE(AuftraggeberList().Add(db(), {0, "Stadt Kiel", "", ""}));
    CBaumassnahme project;
    project.Name = std::string(150, 'B');
    project.Auftraggeber_ID = 0;
    ASSERT_TRUE(AddProject(db(), project));
    WhenModal("Auftraggeber bearbeiten", [&project](QWidget* dialog) {
        EXPECT_EQ(Child<QLabel>(dialog, "infoLine1")->text(),
                  QStringLiteral("Wird u. a. verwendet in Baumaßnahme:"));
        auto* line = Child<QLabel>(dialog, "infoLine2");
        EXPECT_EQ(line->text(), QString::fromStdString(project.Name));
        // The label holds the full name, also as its tooltip; only the drawing cuts it, so the
        // dialog stays under 700 pixels both as shown and as hinted.
        EXPECT_EQ(line->toolTip(), line->text());
        EXPECT_LT(dialog->width(), 700);
        EXPECT_LT(dialog->sizeHint().width(), 700);
        Child<QPushButton>(dialog, "cancelButton")->click();
    });
    frame->Command(cmd::Clients)->trigger();

    for (const auto& [id, title] :
         {std::pair{cmd::QsNumbers, "Qualitätssicherungs-Nummern bearbeiten"},
          std::pair{cmd::Places, "Ortsbezeichnungen für Aufmaßblätter bearbeiten"},
          std::pair{cmd::MeasuringMethods, "Messmethoden bearbeiten"},
          std::pair{cmd::CounterPoles, "Gegenpol bearbeiten"}}) {
        // For each dialog, the width it opens with must exceed the title's width in a bold form of
        // the dialog font by more than 100 pixels.
        int width = 0;
        int needed = 0;
        WhenModal(title, [&width, &needed](QWidget* dialog) {
            width = dialog->width();
            QFont bold = dialog->font();
            bold.setBold(true);
            needed = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle());
            Child<QPushButton>(dialog, "cancelButton")->click();
        });
        frame->Command(id)->trigger();
        EXPECT_GT(width, needed + 100) << title;
    }
}

// A scheme typed without blanks is shown and stored with " ; " between its positions.
TEST_F(ValueListDialogsTest, NewSchemeThroughTheMenu) {
    WhenModal("\"Lage zur Achse\" Typen bearbeiten", [](QWidget* dialog) {
        EXPECT_EQ(Child<QLabel>(dialog, "hintText")->text(), QString(kLzaHint));
        Child<QPushButton>(dialog, "newButton")->click();
        auto* field = Child<QLineEdit>(dialog, "fieldEdit0");
        EXPECT_EQ(field->text(), "");
        // The typed text is normalized as soon as it is entered, before OK.
        Enter(field, "li;mi1; mi2 ;re");
        EXPECT_EQ(field->text(), "li ; mi1 ; mi2 ; re");
        EXPECT_TRUE(Child<QPushButton>(dialog, "firstButton")->isEnabled());
        Child<QPushButton>(dialog, "okButton")->click();
    });
    frame->Command(cmd::LateralPositions)->trigger();
    // The new scheme is stored under ID 3.
    EXPECT_EQ(LzaText(db(), 3), "li ; mi1 ; mi2 ; re");
}

// "Abbrechen" after a deletion leaves the database as it was.
TEST_F(ValueListDialogsTest, DeleteThenCancelKeepsThePlace) {
    // Adds a second place beside the one already stored. Clearing the modified flag lets the final
    // check show whether the dialog changed anything.
    ASSERT_TRUE(OrtList().Add(db(), {1, "Husum"}));
    db().SetModified(false);
    WhenModal("Ortsbezeichnungen für Aufmaßblätter bearbeiten", [](QWidget* dialog) {
        auto* field = Child<QLineEdit>(dialog, "fieldEdit0");
        EXPECT_EQ(field->text(), "Kiel");
        Child<QPushButton>(dialog, "lastButton")->click();
        EXPECT_EQ(field->text(), "Husum");
        EXPECT_FALSE(Child<QPushButton>(dialog, "lastButton")->isEnabled());
        Child<QPushButton>(dialog, "deleteButton")->click(); // the prompter answers "Ja"
        // After the last record is deleted, the dialog shows the one before, which is now the
        // last.
        EXPECT_EQ(field->text(), "Kiel");
        EXPECT_FALSE(Child<QPushButton>(dialog, "nextButton")->isEnabled());
        Child<QPushButton>(dialog, "cancelButton")->click();
    });
    frame->Command(cmd::Places)->trigger();
    EXPECT_EQ(prompter.Texts(),
              std::vector<std::string>{"Wollen Sie den Datensatz wirklich löschen?\n"});
    // Cancel discards the deletion, so both places remain and the database is not modified.
    EXPECT_EQ(OrtList().All(db().Connection()).size(), 2u);
    EXPECT_FALSE(db().IsModified());
}

// Built-in counter-poles cannot be edited or deleted; a new one is typed over "<leer>".
TEST_F(ValueListDialogsTest, CounterPoles) {
    // The first counter-pole is built in, so its field and the delete button are disabled; at the
    // first record, the first button is disabled too.
    WhenModal("Gegenpol bearbeiten", [](QWidget* dialog) {
        auto* field = Child<QLineEdit>(dialog, "fieldEdit0");
        EXPECT_EQ(field->text(), "AL 16,5x16,5");
        EXPECT_FALSE(field->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dialog, "deleteButton")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dialog, "firstButton")->isEnabled());
        Child<QPushButton>(dialog, "newButton")->click();
        EXPECT_TRUE(field->isEnabled());
        // A new record starts with the placeholder text, which is then typed over.
        EXPECT_EQ(field->text(), "<leer>");
        Enter(field, "Stahlplatte 20");
        Child<QPushButton>(dialog, "okButton")->click();
    });
    frame->Command(cmd::CounterPoles)->trigger();
    // The new counter-pole is stored under ID 11.
    EXPECT_EQ(GegenpolName(db(), 11), "Stahlplatte 20");
}

} // namespace

namespace {

// With a contractor and a client entered through their dialogs, a new database takes its
// first project.
TEST_F(ValueListDialogsTest, PartiesEnteredMakeTheFirstProjectPossible) {
    // A contractor and a client are entered first. The project dialog then creates the project
    // without any message, and the project refers to both by ID 0, the first ID in each empty
    // list.
    for (const auto& [id, title, name] :
         {std::tuple{cmd::Contractors, "Auftragnehmer bearbeiten", "Asphaltbau Nord"},
          std::tuple{cmd::Clients, "Auftraggeber bearbeiten", "Stadt Kiel"}}) {
        WhenModal(title, [name](QWidget* dialog) {
            Enter(Child<QLineEdit>(dialog, "fieldEdit0"), name);
            Child<QPushButton>(dialog, "okButton")->click();
        });
        frame->Command(id)->trigger();
    }
    WhenModal("Neue Baumaßnahme", [](QWidget* dialog) {
        Child<QLineEdit>(dialog, "nameEdit")->setText("B 76");
        Child<QPushButton>(dialog, "okButton")->click();
    });
    // The new-project button opens the dialog whose handler is registered just above.
    Find<QPushButton>("projectNew")->click();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
    const auto projects = ListProjects(db());
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].Auftragnehmer_ID, 0);
    EXPECT_EQ(projects[0].Auftraggeber_ID, 0);
}

} // namespace
