/*
 * Drives three capture dialogs directly, without exec(): each test builds a dialog over the
 * fixture's database or a RecordingPrompter, fills its widgets found by object name through Child,
 * clicks the OK button, and then checks the dialog's result, the messages the prompter recorded
 * and what reached the database or the dialog's returned record. The project tests share a fixture
 * that adds two rows to AuftragnehmerList and one to AuftraggeberList before each test. The object
 * test needs no database, and the further-settings test uses the plain database fixture.
 */
#include "WidgetAccess.h"
#include "capture/ui/FurtherSettingsDialog.h"
#include "capture/ui/ObjectDialog.h"
#include "capture/ui/ProjectDialog.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"
#include "support/DbFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ProjectDialogTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Ids 0 and 1 are the ones the tests choose. The second row has empty address lines, so
        // choosing it must blank the address fields the first row filled.
        ASSERT_TRUE(AuftragnehmerList().Add(*db, {0, "Asphaltbau Nord", "Hafenstr. 3", "Kiel"}));
        ASSERT_TRUE(AuftragnehmerList().Add(*db, {1, "Straßenbau Süd", "", ""}));
        ASSERT_TRUE(AuftraggeberList().Add(*db, {0, "LBV.SH", "Mercatorstr. 9", "Kiel"}));
    }
};

TEST_F(ProjectDialogTest, NewProjectIsStoredAsShown) {
    // Both defaults point at the id-0 rows from SetUp, so the new dialog opens with them chosen
    // and their address lines shown.
    db->defaults.row.AN_ID = 0;
    db->defaults.row.AG_ID = 0;
    // A project id of -1 opens the dialog for a new project; the edit dialog further down passes
    // the stored id instead.
    ProjectDialog dialog(*db, prompter, -1, "Neue Baumaßnahme");
    EXPECT_EQ(dialog.windowTitle(), "Neue Baumaßnahme");
    // The defaults are chosen, with their address lines.
    EXPECT_EQ(Child<QLineEdit>(&dialog, "contractorLine2")->text(), "Hafenstr. 3");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "clientLine3")->text(), "Kiel");

    Child<QLineEdit>(&dialog, "nameEdit")->setText("B 76 Ortsumgehung");
    Choose(Child<QComboBox>(&dialog, "contractorCombo"), 1);
    EXPECT_EQ(Child<QLineEdit>(&dialog, "contractorLine2")->text(), "");
    Child<QPlainTextEdit>(&dialog, "remarksEdit")->setPlainText("Zeile 1\nZeile 2");
    Child<QLineEdit>(&dialog, "costCentreEdit")->setText("KS 4711");
    Child<QPushButton>(&dialog, "okButton")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.messages.empty());
    CBaumassnahme stored;
    ASSERT_TRUE(GetProject(*db, dialog.ProjectId(), stored));
    EXPECT_EQ(stored.Name, "B 76 Ortsumgehung");
    EXPECT_EQ(stored.Auftragnehmer_ID, 1);
    EXPECT_EQ(stored.Auftraggeber_ID, 0);
    // The newline typed into the text edit is stored as CR LF, and it is shown again as a single
    // newline when the project is edited.
    EXPECT_EQ(stored.Bemerkungen, "Zeile 1\r\nZeile 2");
    EXPECT_EQ(stored.Kostenstelle, "KS 4711");
    // Storing a new project also makes it the database's current project.
    EXPECT_EQ(db->currentProject, stored.Baumassnahme_ID);

    // Editing it shows the stored values; another project may not take its name.
    ProjectDialog edit(*db, prompter, stored.Baumassnahme_ID, "Baumaßnahme bearbeiten");
    EXPECT_EQ(Child<QPlainTextEdit>(&edit, "remarksEdit")->toPlainText(), "Zeile 1\nZeile 2");
    // A second new project with the same name is refused: it gets one warning, the dialog is not
    // accepted, and only one project exists afterwards.
    ProjectDialog second(*db, prompter, -1, "Neue Baumaßnahme");
    Child<QLineEdit>(&second, "nameEdit")->setText("B 76 Ortsumgehung");
    Child<QPushButton>(&second, "okButton")->click();
    EXPECT_NE(second.result(), QDialog::Accepted);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ListProjects(*db).size(), 1u);
}

TEST_F(ProjectDialogTest, WithoutClientItIsRefused) {
    db->defaults.row.AG_ID = 9; // no such client: nothing chosen
    ProjectDialog dialog(*db, prompter, -1, "Neue Baumaßnahme");
    Child<QLineEdit>(&dialog, "nameEdit")->setText("K 12");
    // OK with no client chosen shows exactly this one message and stores no project.
    Child<QPushButton>(&dialog, "okButton")->click();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Sie müssen einen Auftraggeber wählen!"});
    EXPECT_TRUE(ListProjects(*db).empty());
}

TEST(ObjectDialogTest, FieldsAndOk) {
    RecordingPrompter prompter;
    // An empty record, so neither radio button is checked. The scheme string fills schemeEdit and
    // serves as the starting text that a refused scheme falls back to.
    ObjectDialog dialog(prompter, CBLObjekt{}, true, "li ; mi ; re", {false, true});
    EXPECT_EQ(dialog.windowTitle(), "Neues Objekt");
    auto* scheme = Child<QLineEdit>(&dialog, "schemeEdit");
    EXPECT_EQ(scheme->text(), "li ; mi ; re");
    EXPECT_FALSE(Child<QRadioButton>(&dialog, "measuredYes")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(&dialog, "measuredNo")->isChecked());

    Child<QLineEdit>(&dialog, "nameEdit")->setText("Brücke");
    // Entered station text is reformatted on commit; for example "0+5" becomes "0 + 500", and
    // "0,750" is read as 0.75 for Station_Ende.
    Enter(Child<QLineEdit>(&dialog, "startEdit"), "0+5");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "startEdit")->text(), "0 + 500");
    Enter(Child<QLineEdit>(&dialog, "endEdit"), "0,750");
    Child<QRadioButton>(&dialog, "measuredYes")->setChecked(true);
    // "mx" is not accepted, so the field returns to its previous text and one message is recorded.
    // The accepted "li;re" is rewritten with spaced separators.
    Enter(scheme, "li;mx");
    EXPECT_EQ(scheme->text(), "li ; mi ; re"); // refused, the old text is back
    ASSERT_EQ(prompter.messages.size(), 1u);
    Enter(scheme, "li;re");
    EXPECT_EQ(scheme->text(), "li ; re");
    Child<QPushButton>(&dialog, "okButton")->click();

    // Streaming the last message's text shows which unexpected message arrived if OK added one.
    EXPECT_EQ(prompter.messages.size(), 1u) << prompter.messages.back().text;
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Object().Name, "Brücke");
    EXPECT_EQ(dialog.Object().LZA, "li ; re");
    EXPECT_FLOAT_EQ(dialog.Object().Station_Ende, 0.75f);
    EXPECT_EQ(dialog.Object().Messwerte_erfassen, 1);
}

class FurtherSettingsDialogTest : public DbTest {};

TEST_F(FurtherSettingsDialogTest, LotSizeFlagsAndTexts) {
    CBauleistung lot;
    // 16 | 1 = 17. Checking flagBox8 must add bit 8 and keep both of these bits, which gives 25 =
    // 1 | 8 | 16 in the result.
    lot.Flags = 16 | 1;
    lot.QSNr_ID = db->defaultQsNrId;
    // Of the five strings, only the first is non-empty; it appears as the text of the ordinalType1
    // label.
    FurtherSettingsDialog dialog(*db, lot, {"AC 11 D S", "", "", "", ""});
    EXPECT_EQ(dialog.windowTitle(), "Weitere Einstellungen der Bauleistung");
    EXPECT_EQ(Child<QLabel>(&dialog, "ordinalType1")->text(), "AC 11 D S");
    auto* area = Child<QLineEdit>(&dialog, "areaEdit");
    // The area field is off until the lotSizeAbout choice is clicked. That choice then yields
    // BaulosTyp 3, GrossesBaulos 1 and the typed BaulosM2.
    EXPECT_FALSE(area->isEnabled());
    Child<QRadioButton>(&dialog, "lotSizeAbout")->click();
    EXPECT_TRUE(area->isEnabled());
    area->setText("7000");
    Child<QCheckBox>(&dialog, "flagBox8")->setChecked(true);
    Child<QLineEdit>(&dialog, "ordinalEdit3")->setText("2.1");
    Choose(Child<QComboBox>(&dialog, "methodCombo"), 1);
    Child<QPushButton>(&dialog, "okButton")->click();

    const CBauleistung& taken = dialog.Lot();
    EXPECT_EQ(taken.BaulosTyp, 3);
    EXPECT_FLOAT_EQ(taken.BaulosM2, 7000.0f);
    EXPECT_EQ(taken.GrossesBaulos, 1);
    EXPECT_EQ(taken.Flags, 1 | 8 | 16);
    EXPECT_EQ(taken.OZ3, "2.1");
    EXPECT_EQ(taken.Messmethode_ID, 1);
    // The QSNr_ID handed in passes through unchanged, because the dialog offers no way to change
    // it here.
    EXPECT_EQ(taken.QSNr_ID, db->defaultQsNrId);
}

} // namespace
