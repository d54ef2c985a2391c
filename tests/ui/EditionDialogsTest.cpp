/*
 * Drives the asphalt and base-course edition dialogs through the running main frame and checks
 * what they show and what they write to the database. Each test registers a WhenModal handler for
 * the dialog's window title or name, then triggers the menu command that opens it. The handler
 * does its work while the modal dialog is open and must end it with OK or Cancel. Helpers step
 * through editions with the next button, find numbered line-edit controls and look up an edition's
 * key by its name. One test carries a user edition through a lot dialog and the command-line
 * evaluation, to check that its factors reach the result.
 */
#include "UiFixture.h"
#include "WidgetAccess.h"

#include "capture/ui/LotDialog.h"
#include "cli/CliRunner.h"
#include "persistence/ValueListAccess.h"
#include "support/JsonReader.h"
#include "support/LotBuilder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

namespace {

// Window title that WhenModal waits for before handing the asphalt edition dialog to a handler.
const QString kAsphaltTitle = "ZTV-Asphalt und ZTV LW 16 (Richtlinie für den Bau Ländlicher Wege)";

class EditionDialogsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running on a frame that never started.
        ASSERT_TRUE(Start());
    }
    // Moves with "next" until the edition is shown; false when the list ends first.
    static bool ShowEdition(QWidget* dialog, const char* nameField, const QString& name) {
        auto* next = Child<QPushButton>(dialog, "nextButton");
        // The bound of 100 steps ends the loop even if the next button never becomes disabled.
        for (int i = 0; i < 100; ++i) {
            // The name is checked before any click, so a dialog already showing the edition
            // returns true without moving.
            if (Child<QLineEdit>(dialog, nameField)->text() == name)
                return true;
            // A disabled next button marks the last edition, so the name was not in the list.
            if (!next->isEnabled())
                return false;
            next->click();
        }
        return false;
    }
    static QLineEdit* Field(QWidget* dialog, int control) {
        // Builds the object name from the number, e.g. 1039 gives "control1039"; the temporary
        // byte array lives until the end of this full expression, which covers the lookup.
        return Child<QLineEdit>(dialog, QString("control%1").arg(control).toUtf8().constData());
    }
    static void Shoot(QWidget* dialog, const char* file) {
        // Nothing is saved unless STRATANA_SCREENSHOT_DIR is set and non-empty; the file lands
        // directly in that directory.
        if (const QByteArray dir = qgetenv("STRATANA_SCREENSHOT_DIR"); !dir.isEmpty())
            dialog->grab().save(QString::fromUtf8(dir) + "/" + file);
    }
    int16_t EditionKey(const std::string& vorschrift) {
        // Reads every row on each call and returns the key of the first one whose Vorschrift
        // matches exactly.
        for (const auto& row : ZTVAsphaltList().All(db().Connection()))
            if (row.Vorschrift == vorschrift)
                return row.ZTV_Asphalt_ID;
        // -1 means no row matched, which the tests reject with ASSERT_GE before using the key.
        return -1;
    }
};

// A user edition copied from a supplied one, with its own factors, chosen in a lot: the
// command-line evaluation names it in the title and judges by its limits.
TEST_F(EditionDialogsTest, OwnEditionChosenInALotIsEvaluatedByItsFactors) {
    LotBuilder builder(db());
    builder.lot.LZA_ID = 0;
    builder.lot.TPD_ID = 1;
    // The supplied edition is looked up by name, so the lot starts out judged by it before the
    // user copy replaces it.
    builder.lot.ZTV_Asphalt_ID = EditionKey("ZTV Asphalt - StB 26, Teil 1");
    builder.lot.Deckschicht_ID = 5; // AC 11 D S
    builder.lot.Soll_Deckschicht = 4;
    builder.lot.Binderschicht_ID = 3; // AC 22 B S
    builder.lot.Soll_Abi1 = 8;
    builder.lot.Tragschicht_ID = 3; // AC 32 T S
    builder.lot.Soll_Tragschicht = 10;
    const int32_t lotId = builder.AddLot();
    builder.AddPoints(builder.AddSheet(), 3, 1, 0.25f, 0.1f, {10, 18, 22, 0, 0});
    // The handler is registered before the trigger further down, because the trigger blocks until
    // this modal dialog is closed.
    WhenModal(kAsphaltTitle, [](QWidget* dialog) {
        // Supplied editions show all fields, the checkbox, the combo box and delete disabled, so
        // they cannot be changed in place.
        ASSERT_TRUE(ShowEdition(dialog, "control1039", "ZTV Asphalt - StB 26, Teil 1"));
        EXPECT_FALSE(Field(dialog, 1039)->isEnabled());
        EXPECT_FALSE(Field(dialog, 1025)->isEnabled());
        EXPECT_EQ(Field(dialog, 1025)->text(), "25.0");
        EXPECT_FALSE(Child<QCheckBox>(dialog, "control1256")->isEnabled());
        EXPECT_FALSE(Child<QComboBox>(dialog, "control1064")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dialog, "deleteButton")->isEnabled());
        dialog->resize(dialog->sizeHint());
        Shoot(dialog, "asphalt-supplied.png");

        auto* copy = Child<QPushButton>(dialog, "newButton");
        EXPECT_EQ(copy->text(), "Neue &Kopie erstellen");
        // The copy takes the current edition's values and appends " Kopie" to its name.
        copy->click();
        EXPECT_EQ(Field(dialog, 1039)->text(), "ZTV Asphalt - StB 26, Teil 1 Kopie");
        EXPECT_FALSE(Child<QPushButton>(dialog, "deleteButton")->isEnabled());
        Enter(Field(dialog, 1039), "ZTV Asphalt Landkreis");
        // The factor shown as 25.0 for the supplied edition is replaced in the copy.
        Enter(Field(dialog, 1025), "20");
        // The package cm cells open only while the 25 rules are ticked.
        auto* rules25 = Child<QCheckBox>(dialog, "control1256");
        ASSERT_TRUE(rules25->isChecked());
        EXPECT_TRUE(Field(dialog, 1051)->isEnabled());
        EXPECT_EQ(Child<QLabel>(dialog, "binderHead")->text(), "Binderschicht\n");
        rules25->click();
        EXPECT_FALSE(Field(dialog, 1051)->isEnabled());
        EXPECT_FALSE(Field(dialog, 1052)->isEnabled());
        EXPECT_EQ(Child<QLabel>(dialog, "binderHead")->text(), "Deckschicht\n+ Bindersch.");
        rules25->click();
        EXPECT_TRUE(Field(dialog, 1051)->isEnabled());
        // A comma is accepted as the decimal separator and shown back with a point and one
        // decimal.
        Enter(Field(dialog, 1051), "2,0");
        EXPECT_EQ(Field(dialog, 1051)->text(), "2.0");
        EXPECT_TRUE(Child<QPushButton>(dialog, "deleteButton")->isEnabled());
        dialog->resize(dialog->sizeHint());
        Shoot(dialog, "asphalt-editions.png");
        // OK writes the copy; EditionKey below finds it only if it was stored under the new name.
        Child<QPushButton>(dialog, "okButton")->click();
    });
    frame->Command(cmd::ZtvAsphalt)->trigger();
    const int16_t own = EditionKey("ZTV Asphalt Landkreis");
    ASSERT_GE(own, 0);

    LotDialog lotDialog(db(), prompter, -1, lotId, "Bauleistung bearbeiten");
    Choose(Child<QComboBox>(&lotDialog, "asphaltCombo"), own);
    Child<QPushButton>(&lotDialog, "okButton")->click();
    // On failure, the prompter's messages are printed to show why the lot dialog refused OK.
    ASSERT_EQ(lotDialog.result(), QDialog::Accepted) << ::testing::PrintToString(prompter.Texts());
    // The command-line run is a separate process reading the database directory, so the lot and
    // edition must be saved first.
    ASSERT_TRUE(frame->Save());

    const CliRun run = RunCliOn(DbDir(), {"evaluate", "--lot", std::to_string(lotId), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const JsonValue evaluation = ParseJson(run.out)["evaluate"];
    // The title carries the copy's name and the Fassung 26 it kept from the supplied edition.
    EXPECT_THAT(evaluation["title"].text,
                ::testing::HasSubstr("und ZTV Asphalt Landkreis (Fassung: 26)"));
    const JsonValue& surface = evaluation["columns"][3];
    EXPECT_EQ(surface["sd"].text, "4.0");
    // 3.20 is 0.80 × the target thickness 4.0, as the "times" text states.
    EXPECT_EQ(surface["limit"].text, "3.20");
    EXPECT_EQ(surface["times"].text, "0.80 x SD");
    // The package's own cm limit governs: 22 - 2.0 cm lies above 0.90 x 22.
    const JsonValue& package = evaluation["columns"][5];
    // 22.0 matches the sum of the lot's targets 4 + 8 + 10.
    EXPECT_EQ(package["sd"].text, "22.0");
    EXPECT_EQ(package["minus"].text, "SD - 2.0");
    // 20.00 is 22.0 − 2.0, higher than the 19.80 that 0.90 × 22 would give.
    EXPECT_EQ(package["limit"].text, "20.00");
}

// Supplied base-course editions are shown disabled; a copy is written by OK only, and
// a parameter with more decimals than shown survives being looked at.
TEST_F(EditionDialogsTest, BaseCourseEditions) {
    // An own edition whose ED_ATS of 2.55 has more decimals than the dialog's one-decimal display.
    ZTVT_Data precise;
    precise.ZTVT_ID = 30;
    precise.Vorschrift = "ZTVT Hafen";
    precise.Fassung = "20";
    precise.eigene_Def = 1;
    precise.ED_ATS = 2.55f;
    ASSERT_TRUE(ZTVTList().Add(db(), precise));
    // The flag is cleared so that the dialog runs against an unmodified database.
    db().SetModified(false);
    // The row count before the dialogs, so that the check at the end can demand exactly one new
    // row.
    const size_t rows = ZTVTList().All(db().Connection()).size();

    // Both passes make the same edits; the first cancels and the second confirms, so only OK may
    // add a row.
    for (const char* button : {"cancelButton", "okButton"}) {
        WhenModal("ZTVT", [button](QWidget* dialog) {
            EXPECT_EQ(Field(dialog, 1020)->text(), "ZTVT Hafen"); // own editions first
            EXPECT_EQ(Field(dialog, 1021)->text(), "2.5");
            EXPECT_TRUE(Child<QPushButton>(dialog, "deleteButton")->isEnabled());
            // PageDown is sent as a key event, so the dialog is made the active window and the
            // name field gets focus first.
            QApplication::setActiveWindow(dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            Field(dialog, 1020)->setFocus();
            QTest::keyClick(Field(dialog, 1020), Qt::Key_PageDown);
            EXPECT_EQ(Field(dialog, 1020)->text(), "ZTVT - StB 95");
            EXPECT_FALSE(Field(dialog, 1020)->isEnabled());
            EXPECT_FALSE(Field(dialog, 1022)->isEnabled());
            EXPECT_EQ(Field(dialog, 1022)->text(), "10.0");
            EXPECT_FALSE(Child<QPushButton>(dialog, "deleteButton")->isEnabled());
            Child<QPushButton>(dialog, "newButton")->click();
            EXPECT_TRUE(Field(dialog, 1021)->isEnabled());
            Enter(Field(dialog, 1021), "3,5");
            dialog->resize(dialog->sizeHint());
            Shoot(dialog, "base-course-editions.png");
            Child<QPushButton>(dialog, button)->click();
        });
        frame->Command(cmd::ZtvT)->trigger();
    }
    const auto stored = ZTVTList().All(db().Connection());
    ASSERT_EQ(stored.size(), rows + 1);
    for (const auto& row : stored) {
        if (row.Vorschrift == "ZTVT Hafen") {
            // Exact comparison: the stored 2.55 must not have been overwritten by the rounded 2.5
            // the dialog displayed.
            EXPECT_EQ(row.ED_ATS, 2.55f);
        }
        if (row.Vorschrift == "ZTVT - StB 95 Kopie") {
            EXPECT_EQ(row.eigene_Def, 1);
            EXPECT_FLOAT_EQ(row.ED_ATS, 3.5f);
            // The copy keeps the supplied edition's AD_ATS, which the dialog showed as "10.0".
            EXPECT_FLOAT_EQ(row.AD_ATS, 10);
        }
    }
    // Exactly one copy proves that the cancelled pass wrote nothing.
    EXPECT_EQ(
        std::ranges::count(stored, std::string("ZTVT - StB 95 Kopie"), &ZTVT_Data::Vorschrift), 1);
}

// An empty name is refused with the focus on the name field.
TEST_F(EditionDialogsTest, EmptyNameKeepsTheDialogOpenWithTheFocusOnIt) {
    // Captures this so that the handler can read the fixture's prompter.
    WhenModal(kAsphaltTitle, [this](QWidget* dialog) {
        Child<QPushButton>(dialog, "newButton")->click();
        Enter(Field(dialog, 1039), "");
        // Focus is moved away first, so the check after OK proves that the refusal moved it back
        // to the name field.
        Field(dialog, 1025)->setFocus();
        ASSERT_EQ(dialog->focusWidget(), Field(dialog, 1025));
        Child<QPushButton>(dialog, "okButton")->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), Field(dialog, 1039));
        // The prompter records the message instead of showing a box, so the test can compare its
        // text.
        EXPECT_EQ(prompter.Texts(), std::vector<std::string>{
                                        "Das Eingabefeld \"Vorschrift\" darf nicht leer sein!\n"});
        Child<QPushButton>(dialog, "cancelButton")->click();
    });
    frame->Command(cmd::ZtvAsphalt)->trigger();
    // OK was refused and the dialog then cancelled, so nothing may have marked the database
    // modified.
    EXPECT_FALSE(db().IsModified());
}

} // namespace
