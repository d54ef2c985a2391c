/*
 * Drives the deduction wizard page by page on the billing lot fixture and checks what it stores
 * and shows. Each test loads the evaluation as the evaluation view does, registers a WhenModal
 * handler that operates the wizard once it opens modally, and then runs RunDeductionWizard with
 * the test prompter. Stored deduction settings and measuring points are read back from the
 * database, and the figures on the result page are compared with the "deduct" object that the
 * command-line evaluate command prints as JSON for the same lot.
 */
#include "ModalDriver.h"
#include "WidgetAccess.h"

#include "../cli/CliRunner.h"
#include "evaluation/Compensation.h"
#include "evaluation/Deduction.h"
#include "evaluation/DeductionWizardPages.h"
#include "evaluation/EvaluationLoad.h"
#include "evaluation/ui/DeductionWizard.h"
#include "evaluation/ui/DeductionWizardDialog.h"
#include "persistence/LotPartsAccess.h"
#include "support/DbFixture.h"
#include "support/JsonReader.h"
#include "support/ReportLotFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gmock/gmock.h>

#include <optional>

namespace {

// The deduction wizard on the billing lot, loaded as the evaluation view has it.
class DeductionWizardTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        billing = AddBillingLot(*db);
        Load();
    }
    // Computes the compensation and writes its billing thicknesses into the evaluation, which the
    // wizard then reads; a lot that fails to load stops the test.
    void Load() {
        evaluation.emplace(*db);
        CAusgleichsberechnung compensation;
        ASSERT_TRUE(LoadEvaluation(*evaluation, compensation, billing.lot.lotId));
        compensation.WriteBillingThicknesses(*evaluation);
    }
    // The handler must be registered first, because RunDeductionWizard blocks in the modal dialog;
    // automatic chooses the page it starts on.
    DeductionWizardResult Run(bool automatic, std::function<void(DeductionWizardDialog*)> pages) {
        WhenModal("deductionWizard", [pages](QWidget* window) {
            pages(qobject_cast<DeductionWizardDialog*>(window));
        });
        return RunDeductionWizard(*db, prompter, *evaluation, automatic, nullptr);
    }
    // Refuses hidden or disabled buttons, so a test cannot get past a page by a click the user
    // could not make.
    static void Click(QWidget* window, const char* button) {
        QPushButton* target = Child<QPushButton>(window, button);
        ASSERT_TRUE(target && target->isVisible() && target->isEnabled()) << button;
        target->click();
    }
    // Saves an image of the page under the temporary directory; nothing is checked on it.
    static void Shoot(QWidget* window, int page) {
        window->resize(window->sizeHint());
        window->grab().save(QString("/tmp/wizard-%1.png").arg(page));
    }
    // The "deduct" object of the command line for the lot, after the store was closed.
    JsonValue CliDeduct() {
        // The store is closed before the separate command-line process opens the same directory.
        db->Close();
        const CliRun run = RunCliOn(
            dir.Path(), {"evaluate", "--lot", std::to_string(billing.lot.lotId), "--json"});
        EXPECT_EQ(run.status, 0) << run.err;
        return ParseJson(run.out)["deduct"];
    }

    BillingLot billing;
    std::optional<CAuswertung> evaluation;
};

TEST_F(DeductionWizardTest, TypedThroughAllPagesSavedAndEqualToTheCommandLine) {
    std::vector<std::string> shown; // the result page: totals in page order, then the total
    float changedPoint = 0;
    const auto result = Run(false, [&](DeductionWizardDialog* wizard) {
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->windowTitle().toStdString(), kPricesPageTitle);
        EXPECT_FALSE(Child<QPushButton>(wizard, "backButton")->isVisible());
        EXPECT_EQ(Child<QLineEdit>(wizard, "priceTS")->text(), "24.50");
        Shoot(wizard, 1);
        // A comma decimal is accepted and shown with a point and two decimals: "26,4" becomes
        // "26.40".
        Enter(Child<QLineEdit>(wizard, "priceTS"), "26,4");
        EXPECT_EQ(Child<QLineEdit>(wizard, "priceTS")->text(), "26.40");
        // An empty price disables Next until it is filled again.
        Enter(Child<QLineEdit>(wizard, "priceDS"), "");
        EXPECT_FALSE(Child<QPushButton>(wizard, "nextButton")->isEnabled());
        Enter(Child<QLineEdit>(wizard, "priceDS"), "15.1");
        Click(wizard, "nextButton");

        ASSERT_EQ(wizard->Page(), 1);
        EXPECT_EQ(wizard->windowTitle().toStdString(), kAreasPageTitle);
        Shoot(wizard, 2);
        // A word instead of a number is refused with a prompter message, and the wizard stays on
        // page 1.
        Enter(Child<QLineEdit>(wizard, "areaTS"), "zwölf");
        Click(wizard, "nextButton");
        ASSERT_EQ(wizard->Page(), 1); // refused, nothing saved
        EXPECT_THAT(prompter.Texts().back(), ::testing::HasSubstr("\"zwölf\" ist keine Zahl."));
        Enter(Child<QLineEdit>(wizard, "areaTS"), "11000");
        // Checking the mean box of the surface course shows 12000.00 in its area field.
        Child<QCheckBox>(wizard, "meanDecke")->setChecked(true);
        EXPECT_EQ(Child<QLineEdit>(wizard, "areaDecke")->text(), "12000.00");
        Click(wizard, "nextButton");

        ASSERT_EQ(wizard->Page(), 2);
        EXPECT_EQ(wizard->windowTitle().toStdString(), kPartialAreasPageTitle);
        QTableView* table = Child<QTableView>(wizard, "pointTable");
        QAbstractItemModel* model = table->model();
        int row = 0;
        const int tsColumn = 2;
        // Looks for the first point whose TS partial area (column 2) is editable; column 1 holds
        // the point's number, used to read it back after finishing.
        while (row < model->rowCount() &&
               !(model->flags(model->index(row, tsColumn)) & Qt::ItemIsEditable))
            ++row;
        ASSERT_LT(row, model->rowCount());
        // setData rejects "viel" and accepts "80,25", which is then shown as 80.25.
        EXPECT_FALSE(model->setData(model->index(row, tsColumn), "viel"));
        EXPECT_TRUE(model->setData(model->index(row, tsColumn), "80,25"));
        EXPECT_EQ(model->data(model->index(row, tsColumn)).toString(), "80.25");
        changedPoint = model->data(model->index(row, 1)).toString().toFloat();
        Shoot(wizard, 3);
        Click(wizard, "nextButton");

        ASSERT_EQ(wizard->Page(), 3);
        EXPECT_EQ(wizard->windowTitle().toStdString(), kResultPageTitle);
        Shoot(wizard, 4);
        // Fields single0, mean0, max0 and so on are read row by row in page order, giving 3 times
        // kItems values before the total.
        for (const char* row : {"single", "mean", "max"})
            for (int k = 0; k < kItems; ++k)
                shown.push_back(Child<QLineEdit>(wizard, QString("%1%2").arg(row).arg(k))
                                    ->text()
                                    .toStdString());
        shown.push_back(Child<QLineEdit>(wizard, "total")->text().toStdString());
        Click(wizard, "finishButton");
    });
    ASSERT_EQ(result, DeductionWizardResult::Finished);
    // Zero means no modal handler is still waiting.
    EXPECT_EQ(StopWaitingForModals(), 0);

    CAbzugsberechnung stored;
    ASSERT_TRUE(GetDeduction(*db, billing.lot.lotId, stored));
    EXPECT_FLOAT_EQ(stored.AEP_TS, 26.4f);
    EXPECT_FLOAT_EQ(stored.AEP_DS, 15.1f);
    EXPECT_FLOAT_EQ(stored.Flaeche_TS, 11000);
    EXPECT_EQ(stored.Mittel[kItemDecke], 1);
    CMesspunktRow point;
    ASSERT_TRUE(GetPoint(*db, billing.lot.lotId, changedPoint, point));
    EXPECT_FLOAT_EQ(point.Flaeche_TS, 80.25f);

    ASSERT_EQ(shown.size(), 3u * kItems + 1);
    EXPECT_NE(shown.back(), "");
    const JsonValue deduct = CliDeduct();
    const char* keys[] = {"single_total", "mean", "max"};
    // The page lists items in kItemPageOrder, so field k is compared with the JSON item at index
    // kItemPageOrder[k]; row r picks single_total, mean or max.
    for (size_t r = 0; r < 3; ++r)
        for (size_t k = 0; k < kItems; ++k)
            EXPECT_EQ(shown[r * kItems + k],
                      deduct["items"][static_cast<size_t>(kItemPageOrder[k])][keys[r]].text)
                << keys[r] << " " << k;
    EXPECT_EQ(shown.back(), deduct["total"].text);
}

// Next saves the page it leaves: the BS price stays stored, while the area typed on the cancelled
// page is dropped in the database and in memory, which both keep 12000.
TEST_F(DeductionWizardTest, CancelDropsOnlyTheOpenPage) {
    const auto result = Run(false, [&](DeductionWizardDialog* wizard) {
        Enter(Child<QLineEdit>(wizard, "priceBS"), "30");
        Click(wizard, "nextButton"); // page 1 saved
        ASSERT_EQ(wizard->Page(), 1);
        Enter(Child<QLineEdit>(wizard, "areaTS"), "5000");
        Click(wizard, "cancelButton");
    });
    EXPECT_EQ(result, DeductionWizardResult::Cancelled);
    CAbzugsberechnung stored;
    ASSERT_TRUE(GetDeduction(*db, billing.lot.lotId, stored));
    EXPECT_FLOAT_EQ(stored.AEP_BS, 30);
    EXPECT_FLOAT_EQ(stored.Flaeche_TS, 12000);
    EXPECT_FLOAT_EQ(evaluation->deductionSettings.Flaeche_TS, 12000);
}

// After going back by hand, Next twice reaches the result page again; Preview closes the wizard
// with that result and no message, and the total shown equals the command line's.
TEST_F(DeductionWizardTest, AutomaticModeLandsOnTheResultPageAndBackGoesByHand) {
    std::string total;
    const auto result = Run(true, [&](DeductionWizardDialog* wizard) {
        ASSERT_EQ(wizard->Page(), 3);
        total = Child<QLineEdit>(wizard, "total")->text().toStdString();
        Click(wizard, "backButton");
        EXPECT_EQ(wizard->Page(), 2); // no longer automatic
        Click(wizard, "backButton");
        EXPECT_EQ(wizard->Page(), 1);
        Click(wizard, "nextButton");
        Click(wizard, "nextButton");
        ASSERT_EQ(wizard->Page(), 3);
        Click(wizard, "previewButton");
    });
    EXPECT_EQ(result, DeductionWizardResult::Preview);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(total, CliDeduct()["total"].text);
}

// With a zero TS partial area at every point, the automatic run stops on page 2 with a message
// instead of reaching the result page.
TEST_F(DeductionWizardTest, PartialAreasPageStopsTheAutomaticModeOnAnEmptyArea) {
    // A measuring point below in TS without a partial area.
    for (auto point : ListPoints(*db, billing.lot.lotId)) {
        point.Flaeche_TS = 0;
        ASSERT_TRUE(ChangePoint(*db, point));
    }
    const auto result = Run(true, [&](DeductionWizardDialog* wizard) {
        EXPECT_EQ(wizard->Page(), 2);
        Click(wizard, "cancelButton");
    });
    EXPECT_EQ(result, DeductionWizardResult::Cancelled);
    EXPECT_THAT(prompter.Texts(),
                ::testing::ElementsAre("Alle aktivierten Eingabefelder für die Teilflächen\n"
                                       "der Einzelwerte müssen gefüllt sein!\n"));
}

} // namespace
