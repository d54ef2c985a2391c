#include "ModalDriver.h"

#include "evaluation/Auswertung.h"
#include "evaluation/EvaluationLoad.h"
#include "evaluation/EvaluationRemarks.h"
#include "evaluation/ui/CompensationDialog.h"
#include "evaluation/ui/EvaluationRemarksDialog.h"
#include "evaluation/ui/PlaceDateDialog.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "support/BillingEvaluationFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kCompensationTitle = "Mehr-, Minderdicken Ausgleichsberechnung";

// Types into a field and leaves it.
void Enter(QWidget* dialog, const QString& name, const QString& text) {
    auto* field = Child<QLineEdit>(dialog, name);
    if (!field)
        return;
    field->setText(text);
    // setText does not emit editingFinished, which is the signal the dialogs parse and reformat
    // on, so it is emitted by hand as if the user had left the field.
    emit field->editingFinished();
}

QString Text(QWidget* dialog, const QString& name) {
    auto* field = Child<QLineEdit>(dialog, name);
    return field ? field->text() : QString("<none>");
}

void Press(QWidget* dialog, const QString& name) {
    // QAbstractButton covers push buttons, check boxes and radio buttons, so Press also ticks
    // "automaticCheck".
    if (auto* button = Child<QAbstractButton>(dialog, name))
        button->click();
}

// Saved for looking at the dialogs.
void Screenshot(QWidget* dialog, const char* name) {
    // The dialog is sized to its content before grabbing, so the image shows all of it.
    dialog->adjustSize();
    // Always writes under /tmp, and a failed save fails the test.
    EXPECT_TRUE(dialog->grab().save(QString("/tmp/dialog-%1.png").arg(name)));
}

// The realistic billing lot with the evaluation and compensation the view holds.
class EvaluationDialogsTest : public BillingEvaluationTest {
protected:
    CompensationDialogResult Run() {
        // Passes the fixture's lot and compensation objects, which the tests inspect afterwards to
        // see what the dialog changed in memory.
        return RunCompensationDialog(*db, prompter, *evaluation, lot, compensation, nullptr);
    }
};

// The user switches to manual values, types billing thicknesses with either decimal
// separator, a free row and a remark, and presses OK: the lot holds them and the billing
// row of the evaluation shows them with the packages.
TEST_F(EvaluationDialogsTest, ManualValuesAreStoredAndShownInTheBillingRow) {
    WhenModal("CompensationDialog", [&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), kCompensationTitle);
        auto* automatic = Child<QCheckBox>(dialog, "automaticCheck");
        // The lot starts in automatic mode, where the billing fields are read-only.
        ASSERT_TRUE(automatic && automatic->isChecked());
        EXPECT_TRUE(Child<QLineEdit>(dialog, "adDS")->isReadOnly());
        EXPECT_EQ(Text(dialog, "sdDS"), "4.0");
        automatic->click();
        EXPECT_FALSE(Child<QLineEdit>(dialog, "adDS")->isReadOnly());
        // "4,3" is read with a comma and shown again with two decimals as "4.30".
        Enter(dialog, "adDS", "4,3");
        EXPECT_EQ(Text(dialog, "adDS"), "4.30");
        Enter(dialog, "adBS", "5.1");
        Enter(dialog, "adTS", "10,2");
        Enter(dialog, "adTS2", "6.9");
        Enter(dialog, "nameFree1", "Haftkleber");
        Enter(dialog, "sdFree1", "3");
        Enter(dialog, "istFree1", "2,5");
        // Minder is 3 − 2.5 = 0.50; mehr stays empty because the actual thickness lies below the
        // target.
        EXPECT_EQ(Text(dialog, "minderFree1"), "0.50");
        EXPECT_EQ(Text(dialog, "mehrFree1"), "");
        Enter(dialog, "adFree1", "2.75");
        Enter(dialog, "remark1", "Abrechnung nach Vereinbarung vom 2.7.");
        // Remarks 2 to 12 are emptied so that only the first one is stored, as AD_Bemerk2 "" below
        // confirms.
        for (int i = 2; i <= 12; ++i)
            Enter(dialog, QString("remark%1").arg(i), "");
        Screenshot(dialog, "compensation");
        Press(dialog, "okButton");
    });
    EXPECT_EQ(Run(), CompensationDialogResult::Accepted);
    EXPECT_EQ(StopWaitingForModals(), 0);

    EXPECT_TRUE(db->IsModified());
    const CBauleistung stored = Stored();
    EXPECT_EQ(stored.autom_Berechnung, 0);
    EXPECT_FLOAT_EQ(stored.AD_Deckschicht, 4.3f);
    EXPECT_FLOAT_EQ(stored.AD_Abi1, 5.1f);
    EXPECT_FLOAT_EQ(stored.AD_Tragschicht, 10.2f);
    EXPECT_FLOAT_EQ(stored.AD_Tragschicht2, 6.9f);
    EXPECT_EQ(stored.Name_OB2, "Haftkleber");
    EXPECT_FLOAT_EQ(stored.Soll_OB2, 3.0f);
    EXPECT_FLOAT_EQ(stored.Ist_OB2, 2.5f);
    EXPECT_FLOAT_EQ(stored.AD_OB2, 2.75f);
    EXPECT_EQ(stored.AD_Bemerk1, "Abrechnung nach Vereinbarung vom 2.7.");
    EXPECT_EQ(stored.AD_Bemerk2, "");
    // The dialog leaves the fixture's evaluation place unchanged.
    EXPECT_EQ(stored.AD_Ort, "Kiel");
    // The fixture's lot object was updated in place, not only the stored row.
    EXPECT_EQ(lot.autom_Berechnung, 0);
    EXPECT_FLOAT_EQ(evaluation->Lot().AD_Deckschicht, 4.3f);
    EXPECT_EQ(compensation.freeRowNames[0], "Haftkleber");
    EXPECT_EQ(evaluation->Column(kColumnDS).billing, "4.30");
    EXPECT_EQ(evaluation->Column(kColumnBS).billing, "5.10");
    EXPECT_EQ(evaluation->Column(kColumnTS).billing, "10.20");
    EXPECT_EQ(evaluation->Column(kColumnTS2).billing, "6.90");
    // 9.40 is 4.30 + 5.10; the package's 26.50 adds 10.20 and 6.90 to it.
    EXPECT_EQ(evaluation->Column(kColumnDecke).billing, "9.40");
    EXPECT_EQ(evaluation->Column(kColumnPackage).billing, "26.50");

    // Opened again, the dialog shows the stored values instead of computing them afresh.
    WhenModal("CompensationDialog", [&](QWidget* dialog) {
        EXPECT_FALSE(Child<QCheckBox>(dialog, "automaticCheck")->isChecked());
        EXPECT_EQ(Text(dialog, "adDS"), "4.30");
        EXPECT_EQ(Text(dialog, "remark1"), "Abrechnung nach Vereinbarung vom 2.7.");
        EXPECT_EQ(Text(dialog, "minderFree1"), "0.50");
        Press(dialog, "cancelButton");
    });
    EXPECT_EQ(Run(), CompensationDialogResult::Cancelled);
}

// Ticking "Automatisch berechnen" computes afresh; "Druckvorschau" stores like OK and clears
// every stored result of the lot.
TEST_F(EvaluationDialogsTest, AutomaticModeClearsTheStoredResults) {
    // A manual copy of the lot with its own billing value, remark and free row, written to the
    // database and then reloaded into the fixture.
    CBauleistung manual = lot;
    manual.autom_Berechnung = 0;
    manual.AD_Deckschicht = 9.5f;
    manual.AD_Bemerk2 = "von Hand";
    manual.Name_OB1 = "Vlies";
    manual.AD_OB1 = 1.5f;
    ASSERT_TRUE(ChangeLot(*db, manual));
    Load();
    WhenModal("CompensationDialog", [&](QWidget* dialog) {
        EXPECT_EQ(Text(dialog, "adDS"), "9.50");
        EXPECT_EQ(Text(dialog, "remark2"), "von Hand");
        // Ticking automatic makes the fields read-only and replaces the manual values with
        // computed ones.
        Press(dialog, "automaticCheck");
        EXPECT_TRUE(Child<QLineEdit>(dialog, "adDS")->isReadOnly());
        EXPECT_TRUE(Child<QLineEdit>(dialog, "remark1")->isReadOnly());
        EXPECT_TRUE(Child<QLineEdit>(dialog, "nameFree2")->isReadOnly());
        EXPECT_NE(Text(dialog, "adDS"), "9.50");
        EXPECT_EQ(Text(dialog, "nameFree2"), "");
        Press(dialog, "previewButton");
    });
    // The preview result stores the values just as OK would.
    EXPECT_EQ(Run(), CompensationDialogResult::Preview);

    const CBauleistung stored = Stored();
    EXPECT_EQ(stored.autom_Berechnung, 1);
    EXPECT_FLOAT_EQ(stored.AD_Deckschicht, 0.0f);
    EXPECT_FLOAT_EQ(stored.AD_OB1, 0.0f);
    EXPECT_EQ(stored.AD_Bemerk2, "");
    EXPECT_EQ(stored.Name_OB1, "");
    // The expected value is computed on a copy, so the fixture's compensation is not changed, and
    // is formatted with two decimals as in the billing column.
    CAusgleichsberechnung computed = compensation;
    computed.Compute();
    EXPECT_EQ(evaluation->Column(kColumnDS).billing,
              QString::number(computed.Layer(CAusgleichsberechnung::kDS).AD, 'f', 2).toStdString());
}

// With the regional rule of Sachsen-Anhalt only "all layers above" can be chosen; elsewhere
// the choice is stored with the lot.
TEST_F(EvaluationDialogsTest, LayerChoiceAndTheSachsenAnhaltRule) {
    // In each case the one-layer radio is clicked: it stores 1 when enabled, and on a disabled
    // button click does nothing, so 0 remains.
    const struct {
        int32_t regional;
        bool oneLayerEnabled;
        int32_t stored;
    } cases[] = {{0, true, 1}, {2, false, 0}};
    for (const auto& c : cases) {
        CBauleistung changed = Stored();
        changed.SpAuswertung = c.regional;
        // Reset to 0 on each pass, so the stored value can only come from the click in the
        // handler.
        changed.Ausgleich_nur1Schicht = 0;
        ASSERT_TRUE(ChangeLot(*db, changed));
        Load();
        WhenModal("CompensationDialog", [&](QWidget* dialog) {
            auto* one = Child<QRadioButton>(dialog, "oneLayerRadio");
            auto* all = Child<QRadioButton>(dialog, "allLayersRadio");
            ASSERT_TRUE(one && all);
            EXPECT_EQ(one->isEnabled(), c.oneLayerEnabled);
            EXPECT_TRUE(all->isChecked());
            if (c.regional == 2)
                Screenshot(dialog, "compensation-lsa");
            one->click();
            Press(dialog, "okButton");
        });
        EXPECT_EQ(Run(), CompensationDialogResult::Accepted) << c.regional;
        EXPECT_EQ(Stored().Ausgleich_nur1Schicht, c.stored) << c.regional;
    }
}

TEST_F(EvaluationDialogsTest, CancelWritesNothing) {
    const CBauleistung before = Stored();
    WhenModal("CompensationDialog", [&](QWidget* dialog) {
        // Changes are made in both dialogs before each cancel, so an unwanted write would be
        // caught.
        Press(dialog, "automaticCheck");
        Enter(dialog, "adDS", "7");
        Enter(dialog, "placeEdit", "Husum");
        Press(dialog, "cancelButton");
    });
    EXPECT_EQ(Run(), CompensationDialogResult::Cancelled);
    WhenModal("PlaceDateDialog", [&](QWidget* dialog) {
        Enter(dialog, "placeEdit", "Husum");
        Press(dialog, "cancelButton");
    });
    // False reports that the place-and-date dialog was cancelled.
    EXPECT_FALSE(EditPlaceAndDate(*db, *evaluation, lot, nullptr));
    EXPECT_FALSE(db->IsModified());
    EXPECT_EQ(lot.autom_Berechnung, 1);
    EXPECT_EQ(lot.Auswertungsort, "Kiel");
    // An unchanged modification time shows that no write took place at all.
    EXPECT_EQ(Stored().geaendert_am, before.geaendert_am);
    EXPECT_EQ(Stored().AD_Ort, "Kiel");
}

// A remark typed for a point reaches the point's record and the evaluation line; the point
// is chosen again at the next opening.
TEST_F(EvaluationDialogsTest, RemarkReachesThePointAndTheLine) {
    WhenModal("EvaluationRemarksDialog", [&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Bemerkungen eingeben");
        auto* combo = Child<QComboBox>(dialog, "numberCombo");
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->count(), 24);
        // The point is chosen by its number text rather than by its index in the list.
        combo->setCurrentIndex(combo->findText("9"));
        EXPECT_FALSE(Child<QLineEdit>(dialog, "remarkEdit")->isReadOnly());
        EXPECT_TRUE(Text(dialog, "remarkEdit").startsWith("Aufbruch der Deckschicht"));
        Enter(dialog, "remarkEdit", "Schieberkappe erneuert");
        Screenshot(dialog, "remarks");
        Press(dialog, "okButton");
    });
    ASSERT_TRUE(EditEvaluationRemarks(*db, *evaluation, nullptr));
    CMesspunktRow point;
    // Reads the point's own record by lot and point number 9.
    ASSERT_TRUE(GetPoint(*db, billing.lot.lotId, 9.0f, point));
    EXPECT_EQ(point.Bemerkungen, "Schieberkappe erneuert");
    // found guards against the loop passing vacuously when no remark line has the number 9.
    bool found = false;
    for (const int index : RemarkLines(*evaluation))
        if (evaluation->Line(index).number == "9") {
            found = true;
            EXPECT_EQ(evaluation->Line(index).remark, "Schieberkappe erneuert");
        }
    EXPECT_TRUE(found);

    WhenModal("EvaluationRemarksDialog", [&](QWidget* dialog) {
        // On reopening, the point last edited is selected again.
        EXPECT_EQ(Child<QComboBox>(dialog, "numberCombo")->currentText(), "9");
        EXPECT_EQ(Text(dialog, "remarkEdit"), "Schieberkappe erneuert");
        Press(dialog, "okButton");
    });
    EXPECT_TRUE(EditEvaluationRemarks(*db, *evaluation, nullptr));
}

TEST_F(EvaluationDialogsTest, PlaceAndDateAreStored) {
    WhenModal("PlaceDateDialog", [&](QWidget* dialog) {
        EXPECT_EQ(Text(dialog, "placeEdit"), "Kiel");
        auto* date = Child<QDateEdit>(dialog, "dateEdit");
        ASSERT_TRUE(date);
        EXPECT_EQ(date->date(), QDate(2024, 6, 16));
        Enter(dialog, "placeEdit", "Husum");
        date->setDate(QDate(2024, 7, 3));
        Screenshot(dialog, "place-date");
        Press(dialog, "okButton");
    });
    ASSERT_TRUE(EditPlaceAndDate(*db, *evaluation, lot, nullptr));
    const CBauleistung stored = Stored();
    EXPECT_EQ(stored.Auswertungsort, "Husum");
    // The date is stored as seconds since the epoch and compared here by its date part only.
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(stored.Auswertungsdatum).date(), QDate(2024, 7, 3));
    EXPECT_EQ(lot.Auswertungsort, "Husum");
    EXPECT_EQ(evaluation->Lot().Auswertungsort, "Husum");
    EXPECT_EQ(evaluation->Lot().Auswertungsdatum, stored.Auswertungsdatum);
    // Only OK marks the database modified, unlike the cancelled dialogs above.
    EXPECT_TRUE(db->IsModified());
}

} // namespace
