/*
 * Tests the default settings dialog opened from the menu and its link with the print options of
 * the menus. SetUp adds two contractors and a place and clears the modified flag, so any later
 * change to it comes from the dialog or a menu command. The defaults row lives both in memory, as
 * db().defaults.row, and as the single row of the standard table; StoredRow reads the table, while
 * the menu toggles change only the row in memory.
 */
#include "UiFixture.h"
#include "WidgetAccess.h"

#include "capture/ValueListChoices.h"
#include "capture/ui/DialogSupport.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/ValueListAccess.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class DefaultSettingsDialogTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(AuftragnehmerList().Add(db(), {0, "Asphaltbau Nord", "Hafenstr. 3", "Kiel"}));
        ASSERT_TRUE(AuftragnehmerList().Add(db(), {1, "Straßenbau Süd", "Ringweg 1", "Ulm"}));
        ASSERT_TRUE(OrtList().Add(db(), {1, "Lübeck"}));
        db().SetModified(false);
    }

    // The key of the first asphalt edition that is supplied ("07": also its base edition)
    // or not.
    std::pair<int, int> Edition(bool of07) {
        // Edition(true) finds the supplied 07 edition (eigene_Def 0); Edition(false) finds the
        // first edition that is not both, which may be another supplied one. The pair is the
        // edition key and its base ZTVT key.
        for (const auto& edition : AsphaltEditions(db()))
            if ((edition.eigene_Def == 0 && edition.Fassung == "07") == of07)
                return {edition.ZTV_Asphalt_ID, edition.def_ZTVT_ID};
        ADD_FAILURE() << "no such edition";
        return {-1, -1};
    }

    // Expects exactly one row in the standard table; an empty table yields a default row so the
    // test can go on.
    CStandard StoredRow() {
        const auto rows = table_access::SelectAll(db().Connection(), StandardTable());
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? CStandard{} : rows.front();
    }

    bool Checked(int command) { return frame->Command(command)->isChecked(); }
};

// The user opens the default settings from the menu, changes groups of every kind and
// presses OK: the row in the database holds what the dialog showed and the print-option
// entries of the menus follow.
TEST_F(DefaultSettingsDialogTest, OkWritesTheRowAndTheMenuOptionsFollow) {
    const auto [edition07, base07] = Edition(true);
    const auto [freeEdition, unused] = Edition(false);
    ASSERT_TRUE(frame->Command(cmd::Defaults)->isEnabled());
    EXPECT_FALSE(Checked(cmd::PrintWithoutHeader));
    bool shown = false;
    WhenModal("Standardwerte vorgeben", [&](QWidget* dialog) {
        shown = true;
        auto* path = Child<QLineEdit>(dialog, "databasePathEdit");
        EXPECT_EQ(path->text().toStdString(), db().Path());
        EXPECT_TRUE(path->isReadOnly());
        auto* place = Child<QComboBox>(dialog, "placeCombo");
        // The first place entry is an empty choice with key -1.
        EXPECT_EQ(place->itemData(0).toInt(), -1);
        EXPECT_EQ(place->itemText(0), "");
        EXPECT_EQ(Child<QComboBox>(dialog, "currencyCombo")->currentText(), "EUR");

        // Choosing contractor key 1 fills the address lines with that contractor's data.
        Choose(Child<QComboBox>(dialog, "contractorCombo"), 1);
        EXPECT_EQ(Child<QLineEdit>(dialog, "contractorLine2")->text(), "Ringweg 1");
        Choose(place, 1);
        Choose(Child<QComboBox>(dialog, "currencyCombo"), 2);

        auto* base = Child<QComboBox>(dialog, "baseCombo");
        // With another edition the base is free, so it is set to something other than base07;
        // switching back to the 07 edition must then reset it to base07 and lock it.
        Choose(Child<QComboBox>(dialog, "asphaltCombo"), freeEdition);
        EXPECT_TRUE(base->isEnabled());
        const std::vector<int> baseKeys = Keys(base);
        ASSERT_GE(baseKeys.size(), 2u);
        Choose(base, baseKeys[0] == base07 ? baseKeys[1] : baseKeys[0]);
        Choose(Child<QComboBox>(dialog, "asphaltCombo"), edition07);
        EXPECT_FALSE(base->isEnabled());
        EXPECT_EQ(CurrentKey(*base), base07);

        // The "about" lot size enables the area field; the row then holds BaulosTyp 3 and BaulosM2
        // 7500.
        Child<QRadioButton>(dialog, "lotSizeAbout")->click();
        EXPECT_TRUE(Child<QLineEdit>(dialog, "areaEdit")->isEnabled());
        Child<QLineEdit>(dialog, "areaEdit")->setText("7500");
        Child<QCheckBox>(dialog, "flagBox32")->setChecked(true);
        Child<QCheckBox>(dialog, "sheetWithoutHeaderBox")->setChecked(true);
        Child<QCheckBox>(dialog, "evaluationWithoutClientBox")->setChecked(true);

        // Saxony-Anhalt greys the three option groups; what they show is still stored.
        Child<QRadioButton>(dialog, "layerPricesRadio")->setChecked(true);
        Child<QRadioButton>(dialog, "allLayersRadio")->setChecked(true);
        Child<QRadioButton>(dialog, "areaComputedRadio")->setChecked(true);
        // Index 2 is the regional choice that greys the groups.
        Child<QComboBox>(dialog, "regionalCombo")->setCurrentIndex(2);
        for (const char* group : {"priceGroup", "compensationGroup", "partialAreaGroup"})
            EXPECT_FALSE(Child<QGroupBox>(dialog, group)->isEnabled()) << group;
        Child<QPushButton>(dialog, "okButton")->click();
    });
    frame->Command(cmd::Defaults)->trigger();
    ASSERT_TRUE(shown);

    // Waehrungs_ID 2 and Flags 32 come from the currency and flag choices; EP_berechnen 0 and
    // Teilflaeche_berechnen 1 come from the greyed radios; Aufm_AG and Ausw_AG 1 match the two
    // print boxes and the menu entries below.
    const CStandard row = StoredRow();
    EXPECT_EQ(row.AN_ID, 1);
    EXPECT_EQ(row.OrtAuswertung_ID, 1);
    EXPECT_EQ(row.Waehrungs_ID, 2);
    EXPECT_EQ(row.ZTVA_ID, edition07);
    EXPECT_EQ(row.ZTVT_ID, base07);
    EXPECT_EQ(row.BaulosTyp, 3);
    EXPECT_FLOAT_EQ(row.BaulosM2, 7500);
    EXPECT_EQ(row.Grosses_Baulos, 1);
    EXPECT_EQ(row.Flags, 32);
    EXPECT_EQ(row.SpAuswertung, 2);
    EXPECT_EQ(row.EP_berechnen, 0);
    EXPECT_EQ(row.Ausgleich_nur1Schicht, 0);
    EXPECT_EQ(row.Teilflaeche_berechnen, 1);
    EXPECT_EQ(row.Aufm_AG, 1);
    EXPECT_EQ(row.Ausw_AG, 1);
    EXPECT_EQ(row.Ausw_AN, 0);
    EXPECT_TRUE(db().IsModified());
    EXPECT_TRUE(Checked(cmd::PrintWithoutHeader));
    EXPECT_TRUE(Checked(cmd::PrintWithoutClient));
    EXPECT_FALSE(Checked(cmd::PrintWithoutContractor));
    EXPECT_FALSE(Checked(cmd::PrintWithoutParties));
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
}

// A menu toggle changes the row in memory only; the dialog shows it, and "Abbrechen" after
// changing the print boxes leaves the row and the menu entries as they were.
TEST_F(DefaultSettingsDialogTest, AbbrechenLeavesRowAndMenuOptions) {
    frame->Command(cmd::PrintWithoutParties)->trigger();
    EXPECT_EQ(db().defaults.row.Aufm_AN, 1);
    EXPECT_EQ(StoredRow().Aufm_AN, 0);
    // The in-memory row including the toggle, which Cancel must leave column for column.
    const CStandard before = db().defaults.row;

    bool shown = false;
    WhenModal("Standardwerte vorgeben", [&](QWidget* dialog) {
        shown = true;
        auto* parties = Child<QCheckBox>(dialog, "sheetWithoutPartiesBox");
        EXPECT_TRUE(parties->isChecked());
        parties->setChecked(false);
        for (const char* box : {"sheetWithoutHeaderBox", "evaluationWithoutClientBox",
                                "evaluationWithoutContractorBox"})
            Child<QCheckBox>(dialog, box)->setChecked(true);
        Child<QRadioButton>(dialog, "lotSizeLarge")->click();
        Child<QPushButton>(dialog, "cancelButton")->click();
    });
    frame->Command(cmd::Defaults)->trigger();
    ASSERT_TRUE(shown);

    EXPECT_TRUE(table_access::ColumnsEqual(StandardTable(), db().defaults.row, before));
    EXPECT_TRUE(Checked(cmd::PrintWithoutParties));
    EXPECT_FALSE(Checked(cmd::PrintWithoutHeader));
    EXPECT_FALSE(Checked(cmd::PrintWithoutClient));
    EXPECT_FALSE(Checked(cmd::PrintWithoutContractor));
    EXPECT_EQ(StoredRow().Aufm_AN, 0);
    // Neither the toggle nor the cancelled dialog sets the modified flag cleared in SetUp.
    EXPECT_FALSE(db().IsModified());
}

// A toggle lasts in memory until the row is written; a save reads the row anew, and the
// menus show what it holds when they open.
TEST_F(DefaultSettingsDialogTest, MenusShowTheRowAfterASave) {
    frame->Command(cmd::PrintWithoutHeader)->trigger();
    EXPECT_EQ(db().defaults.row.Aufm_AG, 1);
    ASSERT_TRUE(frame->Save());
    EXPECT_EQ(db().defaults.row.Aufm_AG, 0);
    // Emitting aboutToShow on the first menu that Menus(130) returns makes it refresh its checks
    // from the row reread by Save.
    emit frame->Menus(130).front()->aboutToShow();
    EXPECT_FALSE(Checked(cmd::PrintWithoutHeader));
}

} // namespace
