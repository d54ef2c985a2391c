/*
 * Exercises LotDialog on a test database that DbTest provides together with a recording prompter.
 * SetUp adds one project, and new-lot dialogs are opened with its key. Dialogs for stored lots are
 * opened with -1 and the key of a lot built with LotBuilder. Helpers fill the dialog's named
 * children and drive the nested object dialog through WhenModal. The tests check what is stored on
 * OK and how the asphalt edition narrows the offered layer types and regional rules. They also
 * cover how existing sheets restrict station changes, how a gauge file import saves the lot first,
 * and how number fields filter keystrokes. The last test drives GaugeFileDialog's place choice.
 */
#include "capture/ui/LotDialog.h"
#include "WidgetAccess.h"
#include "capture/ValueListChoices.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "support/DbFixture.h"
#include "support/LotBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The fixture shared by the gauge import test and GaugeFileDialogTest.
const std::string kGaugeFile = std::string(STRATANA_FIXTURES_DIR) + "/gauge/two_places.mit";

class LotDialogTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        CBaumassnahme project;
        project.Name = "B 76";
        ASSERT_TRUE(AddProject(*db, project));
        projectId = project.Baumassnahme_ID;
    }

    // Searches the editions linearly by Vorschrift. When nothing matches it records a non-fatal
    // failure and returns -1, so the test goes on with a key no edition has.
    int EditionKey(const std::string& vorschrift) {
        for (const auto& edition : AsphaltEditions(*db))
            if (edition.Vorschrift == vorschrift)
                return edition.ZTV_Asphalt_ID;
        ADD_FAILURE() << vorschrift;
        return -1;
    }

    // Scheme "li ; mi ; re", km 0,200 to 1, surface course AC 11 D S with 4 cm.
    static void FillValidLot(QWidget* dialog) {
        // The values set here come back in the stored lot of NewLotWithObjectsIsStoredAsShown as
        // LZA_ID 0, Station_Anfang 0.2, Deckschicht_ID 5 and Soll_Deckschicht 4.
        Choose(Child<QComboBox>(dialog, "schemeCombo"), 0);
        Enter(Child<QLineEdit>(dialog, "startEdit"), "0,200");
        Enter(Child<QLineEdit>(dialog, "endEdit"), "1");
        Choose(Child<QComboBox>(dialog, "layerComboDS"), 5);
        Enter(Child<QLineEdit>(dialog, "thicknessEditDS"), "4");
    }

    // Arms a watcher for the dialog titled "Neues Objekt" and then clicks the button that opens
    // it. The lambda copies its arguments by value because it runs later from a timer.
    static void AddObjectThroughDialog(QWidget* lotDialog, const QString& name,
                                       const QString& start, const QString& end, bool measured) {
        WhenModal("Neues Objekt", [=](QWidget* objectDialog) {
            Child<QLineEdit>(objectDialog, "nameEdit")->setText(name);
            Enter(Child<QLineEdit>(objectDialog, "startEdit"), start);
            Enter(Child<QLineEdit>(objectDialog, "endEdit"), end);
            // Either measuredYes or measuredNo is checked, and that choice is stored as
            // Messwerte_erfassen.
            Child<QRadioButton>(objectDialog, measured ? "measuredYes" : "measuredNo")
                ->setChecked(true);
            Child<QPushButton>(objectDialog, "okButton")->click();
        });
        Child<QPushButton>(lotDialog, "newObjectButton")->click();
    }

    // Holds -1 until SetUp stores the added project's key.
    int32_t projectId = -1;
};

TEST_F(LotDialogTest, NewLotWithObjectsIsStoredAsShown) {
    // A project key with lot -1 opens the dialog for a new lot; the other tests pass -1 with a lot
    // key to edit a stored one.
    LotDialog dialog(*db, prompter, projectId, -1, "Neue Bauleistung");
    EXPECT_EQ(dialog.windowTitle(), "Neue Bauleistung");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "projectNameEdit")->text(), "B 76");
    // The base combo is disabled and preset to key 1, and key 1 is later stored as ZTVT_ID.
    EXPECT_FALSE(Child<QComboBox>(&dialog, "baseCombo")->isEnabled());
    EXPECT_EQ(Child<QComboBox>(&dialog, "baseCombo")->currentData().toInt(), 1);

    Child<QLineEdit>(&dialog, "nameEdit")->setText("Fahrbahn Nord");
    FillValidLot(&dialog);
    // The step "25,4" is stored as Station_Abstand 25 below, so the fraction is dropped.
    Enter(Child<QLineEdit>(&dialog, "stepEdit"), "25,4");
    // Switching to plus notation reformats the start from "0,200" to "0 + 200" and shows the
    // thickness "4" as "4.0".
    Child<QRadioButton>(&dialog, "plusRadio")->click();
    EXPECT_EQ(Child<QLineEdit>(&dialog, "startEdit")->text(), "0 + 200");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "thicknessEditDS")->text(), "4.0");
    Child<QPlainTextEdit>(&dialog, "remarksEdit")->setPlainText("Nachtbaustelle");

    // The objects are added out of order: Brücke starts at 0+500 and Rampe at 0,2. The list sorts
    // them by start station, so Rampe comes first and shows its start as "0 + 200".
    AddObjectThroughDialog(&dialog, "Brücke", "0+500", "1", false);
    AddObjectThroughDialog(&dialog, "Rampe", "0,2", "0,5", true);
    auto* list = Child<QTreeWidget>(&dialog, "objectList");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Rampe"); // by start station
    EXPECT_EQ(list->topLevelItem(0)->text(1), "0 + 200");
    // Brücke was added with measured set to false, and column 3 shows that as "nein".
    EXPECT_EQ(list->topLevelItem(1)->text(3), "nein");

    Child<QPushButton>(&dialog, "okButton")->click();
    // Any prompter message at this point would mean OK found a problem.
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    CBauleistung lot;
    ASSERT_TRUE(GetLot(*db, dialog.LotId(), lot));
    EXPECT_EQ(lot.Baumassnahme_ID, projectId);
    EXPECT_EQ(lot.Name, "Fahrbahn Nord");
    EXPECT_EQ(lot.LZA_ID, 0);
    EXPECT_FLOAT_EQ(lot.Station_Anfang, 0.2f);
    EXPECT_FLOAT_EQ(lot.Station_Ende, 1.0f);
    EXPECT_EQ(lot.Station_Abstand, 25);
    EXPECT_EQ(lot.PlusNotation, 1);
    EXPECT_EQ(lot.Deckschicht_ID, 5);
    EXPECT_FLOAT_EQ(lot.Soll_Deckschicht, 4.0f);
    // No edition was chosen, so the dialog's preset edition is the one stored.
    EXPECT_EQ(lot.ZTV_Asphalt_ID, EditionKey("ZTV Asphalt - StB 26, Teil 1"));
    EXPECT_EQ(lot.ZTVT_ID, 1);
    // TPD and QS number are taken from the database defaults, not from the dialog.
    EXPECT_EQ(lot.TPD_ID, db->defaults.row.TPD_ID);
    EXPECT_EQ(lot.QSNr_ID, db->defaultQsNrId);
    EXPECT_EQ(lot.Bemerkungen, "Nachtbaustelle");
    const auto objects = ListObjects(*db, lot.Bauleistung_ID);
    ASSERT_EQ(objects.size(), 2u);
    // The lookup is by name because the test does not assert the stored order of the objects.
    const auto ramp = std::ranges::find(objects, std::string("Rampe"), &CBLObjekt::Name);
    ASSERT_NE(ramp, objects.end());
    // Rampe gets LfdNr 1, its place in start-station order, although it was added second.
    EXPECT_EQ(ramp->LfdNr, 1);
    // The object stores the scheme's text "li ; mi ; re" rather than its key.
    EXPECT_EQ(ramp->LZA, "li ; mi ; re");
    EXPECT_EQ(ramp->Messwerte_erfassen, 1);
}

TEST_F(LotDialogTest, OffersFollowTheChosenEdition) {
    LotDialog dialog(*db, prompter, projectId, -1, "Neue Bauleistung");
    auto* asphalt = Child<QComboBox>(&dialog, "asphaltCombo");
    auto* surface = Child<QComboBox>(&dialog, "layerComboDS");
    auto* regional = Child<QComboBox>(&dialog, "regionalCombo");
    auto* base = Child<QComboBox>(&dialog, "baseCombo");
    // offers is true when any item of the combo carries the key as its data.
    const auto offers = [](QComboBox* combo, int key) { return combo->findData(key) >= 0; };

    // Under the preset edition, surface key 64 is offered and key 10 is not, and the regional keys
    // are 0 and 3.
    EXPECT_TRUE(offers(surface, 64));
    EXPECT_FALSE(offers(surface, 10));
    EXPECT_EQ(Keys(regional), (std::vector<int>{0, 3}));

    // Switching to StB 07 reverses the surface offer, offers all four regional keys and sets the
    // base combo to that edition's default key 4.
    Choose(asphalt, EditionKey("ZTV Asphalt - StB 07 (Asphaltoberbau)"));
    EXPECT_FALSE(offers(surface, 64));
    EXPECT_TRUE(offers(surface, 10));
    EXPECT_EQ(Keys(regional), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(base->currentData().toInt(), 4); // its def_ZTVT_ID

    // Keys 10 and 2 are chosen, and then an edition is chosen that does not offer them. Both
    // combos fall back to key 0, and the base combo is left with no selection.
    Choose(surface, 10);
    Choose(regional, 2);
    Choose(asphalt, EditionKey("ZTV Asphalt - StB 26, Teil 2"));
    EXPECT_EQ(surface->currentData().toInt(), 0); // SMA 11 S is not offered any more
    EXPECT_EQ(regional->currentData().toInt(), 0);
    EXPECT_EQ(base->currentIndex(), -1); // the edition names no base-course edition
}

TEST_F(LotDialogTest, StoredLotWithSheetsKeepsItsFormatAndPoints) {
    LotBuilder builder(*db);
    builder.lot.Baumassnahme_ID = projectId;
    builder.lot.LZA_ID = 0;
    builder.lot.ZTV_Asphalt_ID = static_cast<int16_t>(EditionKey("ZTV Asphalt - StB 26, Teil 1"));
    builder.lot.TPD_ID = 1;
    builder.lot.Deckschicht_ID = 5;
    builder.lot.Soll_Deckschicht = 4;
    const int32_t lotId = builder.AddLot();
    // The sheet gets three points, and 0.25 reappears below as the "0,250" quoted when the start
    // is moved past it.
    builder.AddPoints(builder.AddSheet(), 3, 1, 0.25f, 0.1f, {4, 0, 0, 0, 0});

    LotDialog dialog(*db, prompter, -1, lotId, "Bauleistung bearbeiten");
    // A stored lot without plus notation shows its start 0 as "0,000".
    EXPECT_EQ(Child<QLineEdit>(&dialog, "startEdit")->text(), "0,000");
    // The lot already has sheets, so switching to profile numbers is refused. Kilometres stay
    // checked, the step stays editable, and one explaining message is shown.
    Child<QRadioButton>(&dialog, "profilesRadio")->click();
    EXPECT_TRUE(Child<QRadioButton>(&dialog, "kilometresRadio")->isChecked());
    EXPECT_FALSE(Child<QLineEdit>(&dialog, "stepEdit")->isReadOnly());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text.rfind("Da zu dieser Bauleistung schon Aufmaßblätter", 0),
              0u);

    // Moving the start to 0,3 lies beyond the stored point at 0,250. OK is refused with a message
    // that quotes that value, and the stored start stays at 0.
    Enter(Child<QLineEdit>(&dialog, "startEdit"), "0,3");
    Child<QPushButton>(&dialog, "okButton")->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_NE(prompter.messages[1].text.find("liegt bei:\n                     0,250"),
              std::string::npos)
        << prompter.messages[1].text;
    CBauleistung stored;
    ASSERT_TRUE(GetLot(*db, lotId, stored));
    EXPECT_FLOAT_EQ(stored.Station_Anfang, 0.0f);
}

// A stored lot whose type and regional rule its edition no longer offers keeps them on OK.
TEST_F(LotDialogTest, StoredChoicesOutsideTheOfferStay) {
    LotBuilder builder(*db);
    builder.lot.Baumassnahme_ID = projectId;
    builder.lot.LZA_ID = 0;
    builder.lot.ZTV_Asphalt_ID = static_cast<int16_t>(EditionKey("ZTV Asphalt - StB 26, Teil 1"));
    builder.lot.TPD_ID = 1;
    // Key 10 is not offered under the Teil 1 edition set above, yet the test expects the dialog to
    // show and keep it.
    builder.lot.Deckschicht_ID = 10; // SMA 11 S: earlier rules only
    builder.lot.Soll_Deckschicht = 4;
    // SpAuswertung 2 is likewise kept and appears as the current regional choice.
    builder.lot.SpAuswertung = 2;
    const int32_t lotId = builder.AddLot();

    LotDialog dialog(*db, prompter, -1, lotId, "Bauleistung bearbeiten");
    auto* surface = Child<QComboBox>(&dialog, "layerComboDS");
    EXPECT_EQ(surface->currentText(), "SMA 11 S");
    EXPECT_EQ(Child<QComboBox>(&dialog, "regionalCombo")->currentData().toInt(), 2);
    Child<QPushButton>(&dialog, "okButton")->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    CBauleistung stored;
    ASSERT_TRUE(GetLot(*db, lotId, stored));
    EXPECT_EQ(stored.Deckschicht_ID, 10);
    EXPECT_EQ(stored.SpAuswertung, 2);

    // Another edition applies the offer.
    LotDialog again(*db, prompter, -1, lotId, "Bauleistung bearbeiten");
    // Choosing another edition in a fresh dialog applies that edition's offer, and the surface
    // falls back to key 0.
    Choose(Child<QComboBox>(&again, "asphaltCombo"), EditionKey("ZTV Asphalt - StB 26, Teil 2"));
    EXPECT_EQ(Child<QComboBox>(&again, "layerComboDS")->currentData().toInt(), 0);
}

TEST_F(LotDialogTest, SwitchToProfileNumbersClearsStations) {
    LotDialog dialog(*db, prompter, projectId, -1, "Neue Bauleistung");
    FillValidLot(&dialog);
    // The prompter's answers are used in order. The first click gets No, so profiles stays
    // unchecked and the start is kept. The second click gets Yes, so the start is cleared, the
    // step becomes read-only and plus notation is disabled.
    prompter.answers = {MessageAnswer::No, MessageAnswer::Yes};
    auto* profiles = Child<QRadioButton>(&dialog, "profilesRadio");
    profiles->click();
    EXPECT_FALSE(profiles->isChecked());
    EXPECT_EQ(Child<QLineEdit>(&dialog, "startEdit")->text(), "0,200");
    profiles->click();
    EXPECT_TRUE(profiles->isChecked());
    EXPECT_EQ(Child<QLineEdit>(&dialog, "startEdit")->text(), "");
    EXPECT_TRUE(Child<QLineEdit>(&dialog, "stepEdit")->isReadOnly());
    EXPECT_FALSE(Child<QRadioButton>(&dialog, "plusRadio")->isEnabled());
}

TEST_F(LotDialogTest, GaugeImportSavesTheLotFirst) {
    // The main window is the dialog's parent, and its status bar carries the import summary read
    // below.
    QMainWindow main;
    LotDialog dialog(*db, prompter, projectId, -1, "Neue Bauleistung", &main);
    FillValidLot(&dialog);
    // The chooser is replaced by a lambda that returns the fixture path, so no file dialog opens.
    dialog.SetGaugeFileChooser([](QWidget*) {
        GaugeFileChoice choice;
        choice.path = QString::fromStdString(kGaugeFile);
        return std::optional<GaugeFileChoice>(choice);
    });
    // The import saves the new lot first and then writes two sheets. The lot's stations are
    // widened to 0,150 - 1,020, and the start field shows the new value.
    Child<QPushButton>(&dialog, "gaugeImportButton")->click();

    ASSERT_TRUE(dialog.WasSaved());
    const auto sheets = ListSheets(*db, dialog.LotId());
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(prompter.Texts(),
              std::vector<std::string>{"Die Stationierung der Bauleistung wurde auf 0,150 - 1,020 "
                                       "angepasst\n"});
    EXPECT_EQ(Child<QLineEdit>(&dialog, "startEdit")->text(), "0,150");
    // The status bar says what was written.
    const std::string status = main.statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(status.starts_with("MIT-Daten importiert: Aufmaßblatt 1 (")) << status;
    EXPECT_TRUE(status.ends_with(", Aufmaßblatt 2 (Süd, 1 Zeile)")) << status;

    // "Druckvorschau" saves again and closes asking for the preview.
    Child<QPushButton>(&dialog, "previewButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.PreviewRequested());
    EXPECT_EQ(ListLots(*db, projectId).size(), 1u);
}

// Letters typed into number fields are stopped as they are typed; separators, the plus
// notation and blanks pass.
TEST_F(LotDialogTest, NumberFieldsStopLetters) {
    LotDialog dialog(*db, prompter, projectId, -1, "Neue Bauleistung");
    // Checking textureCheck enables textureEdit, and the loop below asserts that every field is
    // enabled.
    Child<QCheckBox>(&dialog, "textureCheck")->setChecked(true);
    struct Case {
        const char* field;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"startEdit", "1 + 5o0", "1 + 50"}, {"endEdit", "abc2,5", "2,5"},
        {"stepEdit", "2x5.4", "25.4"},      {"thicknessEditDS", "4,O", "4,"},
        {"textureEdit", "0.8 mm", "0.8"},
    };
    for (const Case& c : cases) {
        auto* field = Child<QLineEdit>(&dialog, c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled()) << c.field;
        // Each field is cleared so that only the typed text is checked.
        field->clear();
        // keyClicks sends real key events, so the field's filter sees each character. Characters
        // it rejects are dropped: "4,O" keeps "4," and "1 + 5o0" keeps "1 + 50".
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(field->text().toStdString(), c.kept) << c.field;
    }
}

TEST(GaugeFileDialogTest, PreviewAndPlaceChoice) {
    GaugeFileDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "MIT Daten importieren");
    dialog.selectFile(QString::fromStdString(kGaugeFile));
    // Preview reads the selected file and fills the place combo: "alle Orte" first, then one entry
    // per place, three items in all for this fixture.
    dialog.Preview();
    auto* places = Child<QComboBox>(&dialog, "placeCombo");
    ASSERT_EQ(places->count(), 3);
    EXPECT_EQ(places->itemText(0), "alle Orte");
    EXPECT_EQ(places->itemText(2), "Süd");
    // Until a place is chosen every reading is imported, and the box says so.
    EXPECT_EQ(places->currentText(), "alle Orte");
    EXPECT_TRUE(
        std::ranges::all_of(dialog.Choice().readings, [](const auto& r) { return r.selected; }));
    // Choosing "Süd" shows only its one reading in the preview and leaves exactly one reading
    // selected in the returned choice.
    places->setCurrentIndex(2);
    EXPECT_EQ(Child<QPlainTextEdit>(&dialog, "previewText")->toPlainText(),
              "Süd: 1 km20 m;  3.8;   D;   R;   Serie A\n");
    const GaugeFileChoice choice = dialog.Choice();
    ASSERT_TRUE(choice.previewed);
    EXPECT_EQ(std::ranges::count_if(choice.readings, [](const auto& r) { return r.selected; }), 1);
}

} // namespace
