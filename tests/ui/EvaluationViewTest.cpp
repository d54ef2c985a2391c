/*
 * Tests the evaluation view of the main frame on the billing lot added by AddBillingLot. SetUp
 * makes that lot current and refreshes the selection view, and Open clicks its evaluation button.
 * The tests then drive menu commands and modal dialogs through WhenModal handlers. Exported files
 * and the clipboard are compared with the output of the command-line evaluate run on the saved
 * database. Other tests check preview round trips that reopen their dialog, zoom and drawing, and
 * the thickness profile. Reopen restarts the program so that the tests can check which view
 * settings survive a restart.
 */
#include "ModalDriver.h"
#include "UiFixture.h"

#include "../cli/CliRunner.h"
#include "app/ViewAuswertung.h"
#include "base/Files.h"
#include "evaluation/Auswertung.h"
#include "exchange/ui/FileChooser.h"
#include "reports/BillingDocuments.h"
#include "reports/EvaluationReport.h"
#include "support/ReportLotFixture.h"
#include "support/WorkbookReader.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <gmock/gmock.h>

namespace {

// The billing lot of the reports: 60 points and a billing range over the points 11 to 40.
class EvaluationViewTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(Start());
        billing = AddBillingLot(db());
        // The current project and lot must be set before Refresh so that the selection view offers
        // this lot's evaluation button.
        db().currentProject = billing.lot.projectId;
        db().currentLot = billing.lot.lotId;
        view()->Refresh();
    }
    CViewAuswertung* Evaluation() { return frame->EvaluationView(); }
    void Open() {
        Find<QPushButton>(QStringLiteral("lotEvaluation"))->click();
        // An ASSERT in a helper only returns from the helper, so the calling test continues after
        // a failure here.
        ASSERT_EQ(frame->ViewKind(), CMainFrame::Evaluation);
    }
    // Back to the selection, the program restarted, the evaluation opened again.
    void Reopen() {
        frame->SwitchView(CMainFrame::Selection, "Auswahl");
        // After Restart the current lot is set again, as in SetUp, before the evaluation can be
        // opened.
        Restart();
        db().currentProject = billing.lot.projectId;
        db().currentLot = billing.lot.lotId;
        view()->Refresh();
        Open();
    }
    std::string Shot(const char* name) {
        if (const QByteArray dir = qgetenv("STRATANA_SCREENSHOT_DIR"); !dir.isEmpty()) {
            // The frame is resized to a fixed size only when a screenshot is saved; the name is
            // returned in every case.
            frame->resize(1300, 900);
            frame->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') +
                               QString::fromUtf8(name));
        }
        return name;
    }

    // Filled in SetUp; its ids supply the command-line arguments and the range checks.
    BillingLot billing;
};

TEST_F(EvaluationViewTest, OpensOnTheWholeRangeAndChoosesABillingRange) {
    Open();
    EXPECT_THAT(frame->windowTitle().toStdString(), ::testing::EndsWith("Auswertung"));
    const CAuswertung& evaluation = Evaluation()->Evaluation();
    EXPECT_EQ(evaluation.FirstLine(), 0);
    EXPECT_EQ(evaluation.LastLine(), evaluation.LineCount() - 1);
    EXPECT_TRUE(frame->Command(cmd::WholeRange)->isChecked());
    Shot("evaluation-whole.png");

    WhenModal("billingRanges", [](QWidget* window) {
        auto* list = Child<QTreeWidget>(window, QStringLiteral("rangeList"));
        ASSERT_EQ(list->topLevelItemCount(), 1);
        // The range shows as "11 - 40" in column 1 of the list.
        EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("11 - 40"));
        list->setCurrentItem(list->topLevelItem(0));
        Child<QPushButton>(window, QStringLiteral("okButton"))->click();
    });
    frame->Command(cmd::BillingRange)->trigger();
    // After the range is chosen, the first and last visible lines are points 11 and 40.
    EXPECT_EQ(evaluation.Line(evaluation.FirstLine()).number, "11");
    EXPECT_EQ(evaluation.Line(evaluation.LastLine()).number, "40");
    EXPECT_TRUE(frame->Command(cmd::BillingRange)->isChecked());
    // The range commands exclude one another: choosing one unchecks the other.
    EXPECT_FALSE(frame->Command(cmd::WholeRange)->isChecked());
    frame->Command(cmd::MarkProblems)->trigger();
    EXPECT_TRUE(Evaluation()->MarkProblems());
    Shot("evaluation-range-marked.png");

    frame->Command(cmd::WholeRange)->trigger();
    EXPECT_EQ(evaluation.FirstLine(), 0);
    EXPECT_TRUE(frame->Command(cmd::WholeRange)->isChecked());
}

TEST_F(EvaluationViewTest, NewBillingRangeThroughTheEditor) {
    Open();
    WhenModal("billingRanges", [this](QWidget* window) {
        // The editor is modal inside the ranges dialog, so its handler must be registered before
        // newRange is clicked.
        WhenModal("rangeEditor", [](QWidget* editor) {
            // Nothing chosen: OK completes the range from the first to the last point, warns
            // and stays; the second OK stores it.
            Child<QPushButton>(editor, QStringLiteral("okButton"))->click();
            EXPECT_EQ(Child<QComboBox>(editor, QStringLiteral("startNumber"))->currentText(),
                      QStringLiteral("1"));
            auto* start = Child<QLineEdit>(editor, QStringLiteral("startStation"));
            // The station is typed with a decimal comma, and editingFinished is emitted because
            // setText does not emit it.
            start->setText(QStringLiteral("0,100"));
            emit start->editingFinished();
            Child<QPushButton>(editor, QStringLiteral("okButton"))->click();
        });
        Child<QPushButton>(window, QStringLiteral("newRange"))->click();
        auto* list = Child<QTreeWidget>(window, QStringLiteral("rangeList"));
        // The stored range joins the existing one, giving two.
        EXPECT_EQ(list->topLevelItemCount(), 2);
        Child<QPushButton>(window, QStringLiteral("cancelButton"))->click();
    });
    frame->Command(cmd::BillingRange)->trigger();
    EXPECT_THAT(prompter.Texts(),
                ::testing::Contains(
                    "Die Bereichsangaben waren unvollständig\nund wurden automatisch ergänzt!\n"));
    EXPECT_TRUE(frame->Command(cmd::WholeRange)->isChecked()); // cancelled: no range chosen
}

TEST_F(EvaluationViewTest, CsvFileAndClipboardAreThoseOfTheCommandLine) {
    Open();
    const std::string file = dbDir.File("auswertung.csv");
    // Presets the file chooser's answer, so no file dialog opens.
    file_chooser::SetNextChoice(QString::fromStdString(file));
    frame->Command(cmd::ExcelFile)->trigger();
    // Saved so the command-line process reads the same database as the view.
    ASSERT_TRUE(frame->Save());
    const std::string cliFile = dbDir.File("cli.csv");
    const CliRun run = RunCliOn(
        DbDir(), {"evaluate", "--lot", std::to_string(billing.lot.lotId), "--csv", cliFile});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string fromView, fromCli;
    ASSERT_TRUE(ReadWholeFile(file, fromView));
    ASSERT_TRUE(ReadWholeFile(cliFile, fromCli));
    // The size check keeps two empty files from passing as equal.
    EXPECT_GT(fromView.size(), 1000u);
    EXPECT_EQ(fromView, fromCli);

    frame->Command(cmd::Clipboard)->trigger();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(
        text.contains(QStringLiteral("1;2;3").replace(QLatin1Char(';'), QLatin1Char('\t'))));
    // One line per evaluation line after the three header lines.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), Evaluation()->Evaluation().LineCount() + 1);
}

// The menu item writes the workbook of `evaluate --xlsx` for the chosen range; a refused
// path is a message and no file.
TEST_F(EvaluationViewTest, WorkbookIsThatOfTheCommandLine) {
    Open();
    WhenModal("billingRanges", [](QWidget* window) {
        auto* list = Child<QTreeWidget>(window, QStringLiteral("rangeList"));
        list->setCurrentItem(list->topLevelItem(0));
        Child<QPushButton>(window, QStringLiteral("okButton"))->click();
    });
    frame->Command(cmd::BillingRange)->trigger();
    // The menu text is checked, so the item is known to be the workbook export.
    EXPECT_EQ(frame->Command(cmd::WorkbookFile)->text(),
              QStringLiteral("Als Excel-Arbeitsmappe speichern (.xlsx)..."));
    const std::string file = dbDir.File("auswertung.xlsx");
    file_chooser::SetNextChoice(QString::fromStdString(file));
    frame->Command(cmd::WorkbookFile)->trigger();
    ASSERT_TRUE(frame->Save());
    const std::string cliFile = dbDir.File("cli.xlsx");
    const CliRun run =
        RunCliOn(DbDir(), {"evaluate", "--lot", std::to_string(billing.lot.lotId), "--range",
                           std::to_string(billing.rangeId), "--xlsx", cliFile});
    ASSERT_EQ(run.status, 0) << run.err;
    const JsonValue fromView = ReadWorkbook(file);
    const JsonValue fromCli = ReadWorkbook(cliFile);
    const JsonValue& rows = fromView["sheets"]["Auswertung"]["rows"];
    // The three caption rows, the 30 points of the range and the results below them.
    EXPECT_GT(rows.size(), 33u);
    // Row 3, after the three caption rows, starts with point 11, the first point of the range.
    EXPECT_EQ(rows[3][1]["value"].number, 11);
    for (const char* sheet : {"Auswertung", "Abrechnung"}) {
        const JsonValue& viewRows = fromView["sheets"][sheet]["rows"];
        const JsonValue& cliRows = fromCli["sheets"][sheet]["rows"];
        ASSERT_EQ(viewRows.size(), cliRows.size()) << sheet;
        for (size_t row = 0; row < viewRows.size(); ++row) {
            ASSERT_EQ(viewRows[row].size(), cliRows[row].size()) << sheet << " row " << row;
            for (size_t column = 0; column < viewRows[row].size(); ++column) {
                const JsonValue& a = viewRows[row][column];
                const JsonValue& b = cliRows[row][column];
                // Empty cells must be in the same places before their contents are compared.
                ASSERT_EQ(a.IsNull(), b.IsNull()) << sheet << " row " << row << " " << column;
                if (a.IsNull())
                    continue;
                EXPECT_EQ(a["value"].text, b["value"].text);
                EXPECT_EQ(a["value"].number, b["value"].number);
                EXPECT_EQ(a["format"].text, b["format"].text);
                EXPECT_EQ(a["fill"].text, b["fill"].text);
            }
        }
    }
    Shot("evaluation-workbook-menu.png");
    // The workbook is also kept next to the screenshots when that directory is set.
    if (const QByteArray shots = qgetenv("STRATANA_SCREENSHOT_DIR"); !shots.isEmpty())
        std::filesystem::copy_file(file, shots.toStdString() + "/evaluation.xlsx",
                                   std::filesystem::copy_options::overwrite_existing);

    // Old messages are cleared so that ElementsAre sees only the refusal.
    prompter.messages.clear();
    file_chooser::SetNextChoice(QString::fromStdString(dbDir.File("fehlt/auswertung.xlsx")));
    frame->Command(cmd::WorkbookFile)->trigger();
    EXPECT_THAT(prompter.Texts(),
                ::testing::ElementsAre("Die Arbeitsmappe kann nicht gespeichert werden: Das "
                                       "Verzeichnis\n" +
                                       dbDir.File("fehlt") + "\nexistiert nicht."));
    // The refused export must not create the missing directory.
    EXPECT_FALSE(std::filesystem::exists(dbDir.File("fehlt")));
}

TEST_F(EvaluationViewTest, CompensationPreviewReopensTheDialog) {
    Open();
    int previews = 0;
    WhenModal("CompensationDialog", [&](QWidget* dialog) {
        // Closing the preview reopens the compensation dialog, so each handler registers the next
        // one before the click that leads to it.
        WhenModal("printPreview", [&](QWidget* preview) {
            ++previews;
            preview->close();
            // Cancelling the reopened dialog ends the chain; previews == 1 proves the preview was
            // not opened twice.
            WhenModal("CompensationDialog", [](QWidget* again) {
                Child<QPushButton>(again, QStringLiteral("cancelButton"))->click();
            });
        });
        Child<QPushButton>(dialog, QStringLiteral("previewButton"))->click();
    });
    frame->Command(cmd::Compensation)->trigger();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(frame->ViewKind(), CMainFrame::Evaluation);
}

TEST_F(EvaluationViewTest, DeductionPreviewReturnsToTheResultPage) {
    Open();
    bool resultAgain = false;
    int previews = 0;
    WhenModal("deductionWizard", [&](QWidget* wizard) {
        auto* preview = Child<QPushButton>(wizard, QStringLiteral("previewButton"));
        // Clicks next at most four times until the preview button appears on the result page.
        for (int page = 0; page < 4 && !preview->isVisible(); ++page)
            Child<QPushButton>(wizard, QStringLiteral("nextButton"))->click();
        ASSERT_TRUE(preview->isVisible());
        WhenModal("printPreview", [&](QWidget* window) {
            ++previews;
            window->close();
            WhenModal("deductionWizard", [&](QWidget* again) {
                // The preview button is visible only on the result page, so this records where the
                // reopened wizard starts.
                resultAgain =
                    Child<QPushButton>(again, QStringLiteral("previewButton"))->isVisible();
                Child<QPushButton>(again, QStringLiteral("finishButton"))->click();
            });
        });
        preview->click();
    });
    frame->Command(cmd::Deduction)->trigger();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(resultAgain);
    EXPECT_EQ(frame->ViewKind(), CMainFrame::Evaluation);
}

TEST_F(EvaluationViewTest, ZoomIsKeptAndScrollingDrawsOnlyWhatIsInSight) {
    Open();
    // A positive range means the page is taller than the viewport and can be scrolled.
    const int range = Evaluation()->verticalScrollBar()->maximum();
    ASSERT_GT(range, 0);
    // Without a chosen zoom the page fills the window's width.
    const double fitted = Evaluation()->Zoom();
    // (less at most a scroll bar's width, never wider than the window)
    const double page = fitted * kEvaluationScreenWidth * Evaluation()->logicalDpiX() / 254.0;
    // Upper bound: viewport width less 16 pixels, plus one pixel for rounding; lower bound 25
    // pixels below that.
    EXPECT_LE(page, Evaluation()->viewport()->width() - 16 + 1);
    EXPECT_GE(page, Evaluation()->viewport()->width() - 16 - 25);
    Evaluation()->setFocus();
    // Ctrl+Plus raises the zoom by a factor of 1.1.
    QTest::keyClick(Evaluation(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NEAR(Evaluation()->Zoom(), fitted * 1.1, 1e-9);
    EXPECT_GT(Evaluation()->verticalScrollBar()->maximum(), range);
    Evaluation()->verticalScrollBar()->setValue(Evaluation()->verticalScrollBar()->maximum());
    const QImage bottom = Evaluation()->viewport()->grab().toImage();
    // Something is drawn at the end of the page: not a blank viewport.
    int dark = 0;
    // Samples every second pixel in both directions and counts those whose gray value is below
    // 128.
    for (int y = 0; y < bottom.height(); y += 2)
        for (int x = 0; x < bottom.width(); x += 2)
            dark += qGray(bottom.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
    Reopen();
    // The zoom chosen before the restart is restored.
    EXPECT_NEAR(Evaluation()->Zoom(), fitted * 1.1, 1e-9);
}

namespace {
// Pixels of the profile's red (values below their limit), allowing for antialiasing.
int RedPixels(const QImage& image) {
    int red = 0;
    // Counts every pixel that is strongly red and low in green and blue, so antialiased edges
    // still count.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            red += colour.red() > 170 && colour.green() < 80 && colour.blue() < 80;
        }
    return red;
}
} // namespace

TEST_F(EvaluationViewTest, ProfileInPlaceOfTheTableAndAsTheLastPrintedPage) {
    Open();
    // The frame gets a fixed size so the grabbed viewport has the same size in each run.
    frame->resize(1300, 900);
    // The table without marking shows no red.
    EXPECT_EQ(RedPixels(Evaluation()->viewport()->grab().toImage()), 0);
    ASSERT_FALSE(frame->Command(cmd::Profile)->isChecked());
    frame->Command(cmd::Profile)->trigger();
    EXPECT_TRUE(Evaluation()->ShowsProfile());
    // The profile fits the window and draws the values below their limits in red.
    EXPECT_EQ(Evaluation()->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(RedPixels(Evaluation()->viewport()->grab().toImage()), 20);
    Shot("evaluation-profile.png");

    // Choosing a billing range keeps the profile and shades the range.
    WhenModal("billingRanges", [](QWidget* window) {
        auto* list = Child<QTreeWidget>(window, QStringLiteral("rangeList"));
        list->setCurrentItem(list->topLevelItem(0));
        Child<QPushButton>(window, QStringLiteral("okButton"))->click();
    });
    frame->Command(cmd::BillingRange)->trigger();
    EXPECT_TRUE(Evaluation()->ShowsProfile());
    EXPECT_GT(RedPixels(Evaluation()->viewport()->grab().toImage()), 20);
    Shot("evaluation-profile-range.png");
    frame->Command(cmd::Profile)->trigger();
    EXPECT_FALSE(Evaluation()->ShowsProfile());
    // Back in the table the page scrolls again.
    EXPECT_GT(Evaluation()->verticalScrollBar()->maximum(), 0);

    // "Dickenprofil drucken" is off until chosen, then kept for the user.
    const int tablePages =
        EvaluationDocument(db(), Evaluation()->Setup(), Evaluation()->Evaluation()).PageCount();
    EXPECT_FALSE(frame->Command(cmd::PrintProfile)->isChecked());
    frame->Command(cmd::PrintProfile)->trigger();
    const PrintSetup setup = Evaluation()->Setup();
    EXPECT_TRUE(setup.options.printProfile);
    EXPECT_EQ(EvaluationDocument(db(), setup, Evaluation()->Evaluation()).PageCount(),
              tablePages + 1);
    Reopen();
    // The print option survives the restart.
    EXPECT_TRUE(frame->Command(cmd::PrintProfile)->isChecked());
    EXPECT_TRUE(Evaluation()->Setup().options.printProfile);
}

} // namespace
