/*
 * Creates a project and lots through the main view's buttons and their modal dialogs, then checks
 * the stored rows and the selection. Each dialog is driven by a WhenModal handler registered
 * before the click that opens it; handlers registered inside another handler drive dialogs opened
 * from within that dialog. SetUp adds one contractor and one client, both with key 0, and the new
 * lot is expected to carry Auftragnehmer_ID 0.
 */
#include "UiFixture.h"
#include "WidgetAccess.h"

#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The fields a new lot needs: a scheme, its stationing and a surface course.
void FillLot(QWidget* dialog, const QString& name, const QString& end, const QString& target) {
    // Scheme key 1 and surface-course key 64 are chosen by key; comma decimals such as "0,8" and
    // "3,5" are stored as 0.8 and 3.5.
    Child<QLineEdit>(dialog, "nameEdit")->setText(name);
    Choose(Child<QComboBox>(dialog, "schemeCombo"), 1);
    Enter(Child<QLineEdit>(dialog, "startEdit"), "0");
    Enter(Child<QLineEdit>(dialog, "endEdit"), end);
    Choose(Child<QComboBox>(dialog, "layerComboDS"), 64);
    Enter(Child<QLineEdit>(dialog, "thicknessEditDS"), target);
}

class DialogsFromSelectionTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(AuftragnehmerList().Add(db(), {0, "Asphaltbau Nord", "Hafenstr. 3", "Kiel"}));
        ASSERT_TRUE(AuftraggeberList().Add(db(), {0, "LBV.SH", "Mercatorstr. 9", "Kiel"}));
        view()->Refresh();
    }
};

// A new user creates a project and a lot with an object through the windows; the stored rows
// are what the dialogs showed, and the lot dialog's "Druckvorschau" ends in the preview of
// the lot's master data.
TEST_F(DialogsFromSelectionTest, ProjectAndLotThroughTheWindows) {
    // No lot can be created before a project is selected.
    EXPECT_FALSE(Find<QPushButton>("lotNew")->isEnabled());
    WhenModal("Neue Baumaßnahme", [](QWidget* dialog) {
        Child<QLineEdit>(dialog, "nameEdit")->setText("B 76");
        Child<QPushButton>(dialog, "okButton")->click();
    });
    Find<QPushButton>("projectNew")->click();
    const auto projects = ListProjects(db());
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].Name, "B 76");
    EXPECT_EQ(db().currentProject, projects[0].Baumassnahme_ID);
    EXPECT_EQ(view()->ProjectList()->SelectedKey(), projects[0].Baumassnahme_ID);

    WhenModal("Neue Bauleistung", [](QWidget* dialog) {
        FillLot(dialog, "Fahrbahn", "0,8", "3,5");
        // Registered inside the lot handler so it catches the object dialog that newObjectButton
        // opens.
        WhenModal("Neues Objekt", [](QWidget* object) {
            Child<QLineEdit>(object, "nameEdit")->setText("Strecke");
            Enter(Child<QLineEdit>(object, "startEdit"), "0");
            Enter(Child<QLineEdit>(object, "endEdit"), "0,800");
            Child<QRadioButton>(object, "measuredYes")->setChecked(true);
            Child<QPushButton>(object, "okButton")->click();
        });
        // The object handler runs during this click, before the lot dialog's OK is pressed.
        Child<QPushButton>(dialog, "newObjectButton")->click();
        Child<QPushButton>(dialog, "okButton")->click();
    });
    ASSERT_TRUE(Find<QPushButton>("lotNew")->isEnabled());
    Find<QPushButton>("lotNew")->click();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
    const auto lots = ListLots(db(), projects[0].Baumassnahme_ID);
    ASSERT_EQ(lots.size(), 1u);
    EXPECT_EQ(lots[0].Name, "Fahrbahn");
    EXPECT_EQ(lots[0].LZA_ID, 1);
    EXPECT_FLOAT_EQ(lots[0].Station_Ende, 0.8f);
    EXPECT_EQ(lots[0].Deckschicht_ID, 64);
    EXPECT_FLOAT_EQ(lots[0].Soll_Deckschicht, 3.5f);
    EXPECT_EQ(lots[0].Auftragnehmer_ID, 0);
    ASSERT_EQ(ListObjects(db(), lots[0].Bauleistung_ID).size(), 1u);
    EXPECT_EQ(ListObjects(db(), lots[0].Bauleistung_ID)[0].LZA, "li ; re");
    EXPECT_EQ(db().currentLot, lots[0].Bauleistung_ID);

    // A second lot is selected after "Neu" too, not the first one of the project.
    WhenModal("Neue Bauleistung", [](QWidget* dialog) {
        FillLot(dialog, "Radweg", "0,4", "3,0");
        Child<QPushButton>(dialog, "okButton")->click();
    });
    Find<QPushButton>("lotNew")->click();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
    const auto both = ListLots(db(), projects[0].Baumassnahme_ID);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(db().currentLot, both[1].Bauleistung_ID);
    EXPECT_EQ(Find<QComboBox>("lotCombo")->currentText(), "Radweg");
    // The lot dialog below edits the first lot again.
    auto* combo = Find<QComboBox>("lotCombo");
    // setCurrentIndex alone does not emit activated, the user signal the view reacts to, so it is
    // emitted by hand.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(db().currentLot, lots[0].Bauleistung_ID);

    bool previewed = false;
    WhenModal("Bauleistung bearbeiten", [&previewed](QWidget* dialog) {
        // The thickness entered as "3,5" is shown with a point.
        EXPECT_EQ(Child<QLineEdit>(dialog, "thicknessEditDS")->text(), "3.5");
        WhenModal("printPreview", [&previewed](QWidget* preview) {
            previewed = true;
            // Rejecting closes the preview, so the lot dialog's handler can return.
            qobject_cast<QDialog*>(preview)->reject();
        });
        Child<QPushButton>(dialog, "previewButton")->click();
    });
    Find<QPushButton>("lotEdit")->click();
    EXPECT_TRUE(previewed);
}

} // namespace
