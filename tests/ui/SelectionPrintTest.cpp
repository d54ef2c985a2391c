// Printing from the selection view: the sheets of the current lot and, after the lot
// dialog's "Druckvorschau", the lot data sheet.
#include "ModalDriver.h"
#include "UiFixture.h"

#include "support/ReportLotFixture.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <cstdio>
#include <gmock/gmock.h>

namespace {

// What pdfinfo says about a file.
std::string PdfInfo(const std::string& path) {
    // Collects everything pdfinfo prints, including stderr through 2>&1, in 256-byte chunks. The
    // result is empty when popen fails.
    std::string output;
    if (FILE* pipe = popen(("pdfinfo '" + path + "' 2>&1").c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// A lot with two sheets: 21 table lines (two pages) and 3 (one page).
class SelectionPrintTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The frame must start before sheets are added to its database.
        ASSERT_TRUE(Start());
        lot = AddReportLot(db());
        AddReportSheet(db(), lot.lotId, 1, 1.2f, 1.3f, RegularRows(21, 1, 1.2f));
        AddReportSheet(db(), lot.lotId, 2, 1.2f, 1.3f, RegularRows(3, 100, 1.2f));
    }

    // Sets the current ids directly, and Refresh makes the view take them up. The print commands
    // stay off until this runs.
    void SelectLot() {
        db().currentProject = lot.projectId;
        db().currentLot = lot.lotId;
        view()->Refresh();
    }

    struct PreviewSeen {
        // The count stays -1 when the preview widget is not found.
        int pages = -1;
        std::string jobName;
    };
    // Runs `show` and reads the preview it opens.
    template <class F> PreviewSeen Preview(F&& show) {
        PreviewSeen seen;
        // The action is registered before show() because the preview opens modally inside show()
        // and blocks there until this action closes it.
        WhenModal("printPreview", [&](QWidget* window) {
            auto* dialog = static_cast<QPrintPreviewDialog*>(window);
            // An empty name makes findChild match the first preview widget, whatever its object
            // name.
            if (auto* preview = Child<QPrintPreviewWidget>(window, {}))
                seen.pages = preview->pageCount();
            seen.jobName = dialog->printer()->docName().toStdString();
            dialog->close();
        });
        show();
        return seen;
    }

    ReportLot lot;
};

TEST_F(SelectionPrintTest, PrintingNeedsALotWithSheets) {
    for (int id : {cmd::Print, cmd::PrintPreview})
        EXPECT_FALSE(frame->Command(id)->isEnabled()) << id;
    EXPECT_TRUE(frame->Command(cmd::PrintSetup)->isEnabled());
    SelectLot();
    for (int id : {cmd::Print, cmd::PrintPreview})
        EXPECT_TRUE(frame->Command(id)->isEnabled()) << id;
    EXPECT_TRUE(Find<QPushButton>("sheetPrintAll")->isEnabled());
}

TEST_F(SelectionPrintTest, PreviewShowsEveryPageOfTheLotsSheets) {
    SelectLot();
    const PreviewSeen seen = Preview([&] { frame->Command(cmd::PrintPreview)->trigger(); });
    // Two pages for the 21-row sheet plus one for the 3-row sheet.
    EXPECT_EQ(seen.pages, 3);
    EXPECT_EQ(seen.jobName, "Aufmassblatt");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SelectionPrintTest, LotDataPreviewIsOnePageAndTheNextJobIsOfTheSheetsAgain) {
    SelectLot();
    // The lot data sheet is printed under its own job name. The following preview checks that this
    // name does not stick to the next job.
    const PreviewSeen lotData = Preview([&] { view()->PreviewLotDataSheet(lot.lotId); });
    EXPECT_EQ(lotData.pages, 1);
    EXPECT_EQ(lotData.jobName, "Bauleistung");
    const PreviewSeen sheets = Preview([&] { frame->Command(cmd::PrintPreview)->trigger(); });
    EXPECT_EQ(sheets.pages, 3);
    EXPECT_EQ(sheets.jobName, "Aufmassblatt");
}

TEST_F(SelectionPrintTest, PrintAllPrintsThePagesChosenInThePrintDialog) {
    SelectLot();
    TempDir out;
    const std::string pdf = out.File("blaetter.pdf");
    WhenModal("printDialog", [&](QWidget* window) {
        auto* dialog = static_cast<QPrintDialog*>(window);
        QPrinter* printer = dialog->printer();
        // maxPage equals the 3 pages of both sheets together.
        EXPECT_EQ(dialog->maxPage(), 3);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
        printer->setPrintRange(QPrinter::PageRange);
        // Pages 2 and 3 are chosen, so the PDF must hold exactly two pages.
        printer->setFromTo(2, 3);
        // done() keeps these settings, where accept() would take them from the dialog's fields.
        dialog->done(QDialog::Accepted);
    });
    // The click blocks in the print dialog and then prints, so the PDF exists by the time pdfinfo
    // reads it.
    Find<QPushButton>("sheetPrintAll")->click();
    const std::string info = PdfInfo(pdf);
    EXPECT_THAT(info, ::testing::ContainsRegex("Pages: +2\n"));
    EXPECT_THAT(info, ::testing::ContainsRegex("Title: +Aufmassblatt\n"));
}

} // namespace
