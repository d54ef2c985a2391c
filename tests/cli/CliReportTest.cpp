/*
 * Checks the PDF reports of the command-line tool: all sheets of a lot, one sheet with print
 * options, the lot's data sheet, and the refusals of bad or impossible requests. SetUp builds a
 * fresh initial database holding the report lot and two sheets through the ReportLotFixture
 * helpers and keeps their IDs. Each test then runs the tool in-process on that directory and reads
 * the PDF back through the PdfTools helpers. A build without STRATANA_CLI_PDF skips every test in
 * SetUp.
 */
#include "CliRunner.h"
#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/InitialDatabase.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/WorkingCopy.h"
#include "support/PdfTools.h"
#include "support/RecordingPrompter.h"
#include "support/ReportLotFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <sstream>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A database with the report lot: sheet 1 of 21 rows (two pages), sheet 2 of 5 rows.
class CliReportTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef STRATANA_CLI_PDF
        GTEST_SKIP() << "stratana-cli is built without Qt and writes no PDF files";
#endif
        std::string error;
        ASSERT_TRUE(CreateInitialDatabase(DatabasePath(dir.Path()), error)) << error;
        RecordingPrompter prompter;
        CDb db(prompter);
        // The CDb exists only in SetUp, so the tool never meets this handle.
        ASSERT_TRUE(db.Open(DatabasePath(dir.Path())));
        lot = AddReportLot(db);
        // Sheet 1 has 21 rows starting at station 1.2, which is enough to need two pages; sheet 2
        // has 5 rows starting at 1.5.
        sheet1 = AddReportSheet(db, lot.lotId, 1, 1.2f, 1.3f, RegularRows(21, 1, 1.2f));
        sheet2 = AddReportSheet(db, lot.lotId, 2, 1.5f, 1.8f, RegularRows(5, 100, 1.5f));
    }

    CliRun Run(std::vector<std::string> args) {
        return RunCliOn(dir.Path(), std::move(args));
    }

    TempDir dir;
    ReportLot lot;
    // Both stay -1 until SetUp stores the IDs returned by AddReportSheet.
    int32_t sheet1 = -1;
    int32_t sheet2 = -1;
};

TEST_F(CliReportTest, SheetsOfALotFollowOneAnother) {
    const std::string pdf = dir.File("sheets.pdf");
    const auto run = Run({"report", "sheets", "--lot", std::to_string(lot.lotId), "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    // Three pages: the 21 rows of sheet 1 fill two pages and the 5 rows of sheet 2 fill one.
    EXPECT_EQ(run.out, pdf + ": 3 Seiten\n");
    EXPECT_EQ(PdfPages(pdf), 3);
    const std::string text = PdfText(pdf);
    EXPECT_THAT(text, HasSubstr("Aufmaßblatt"));
    EXPECT_THAT(text, HasSubstr("Müller Asphaltbau GmbH"));
    EXPECT_THAT(text, HasSubstr("Eckernförde, den 01.06.2024"));
    EXPECT_THAT(text, HasSubstr("Prüfergebnis der Funktonskontrolle bestanden: Ja"));
    EXPECT_THAT(text, HasSubstr("QS-Nr. 17/2024"));
    EXPECT_THAT(text, HasSubstr("für den Auftraggeber:"));
    // Labels from both sheets must appear, so the second sheet follows the first in the same file.
    for (const char* number : {"1.1", "1.2", "2.1"})
        EXPECT_THAT(text, HasSubstr(number));
    // The document metadata names the sheet report as well.
    EXPECT_THAT(Poppler("pdfinfo", pdf), HasSubstr("Aufmassblatt"));
}

TEST_F(CliReportTest, OneSheetWithThePrintOptions) {
    const std::string pdf = dir.File("sheet.pdf");
    // The two print options must drop the QS number and the "für den Auftraggeber:" line, while
    // "Aufgestellt:" stays.
    const auto run = Run({"report", "sheet", "--sheet", std::to_string(sheet2), "--pdf", pdf,
                          "--without-header", "--without-agan"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    EXPECT_THAT(text, HasSubstr("2.1"));
    // Sheet 2 starts at station 1.5, which prints as "1 + 500".
    EXPECT_THAT(text, HasSubstr("1 + 500"));
    EXPECT_THAT(text, Not(HasSubstr("QS-Nr. 17/2024")));
    EXPECT_THAT(text, Not(HasSubstr("für den Auftraggeber:")));
    EXPECT_THAT(text, HasSubstr("Aufgestellt:"));
}

TEST_F(CliReportTest, LotDataSheet) {
    const std::string pdf = dir.File("lot.pdf");
    const auto run = Run({"report", "lot", "--lot", std::to_string(lot.lotId), "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, pdf + ": 1 Seite\n");
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    EXPECT_THAT(text, HasSubstr("Baumaßnahme:"));
    EXPECT_THAT(text, HasSubstr("Brücke über die Schwentine"));
    EXPECT_THAT(text, HasSubstr("Übergänge an den Brücken"));
    EXPECT_THAT(Poppler("pdfinfo", pdf), HasSubstr("Bauleistung"));
}

TEST_F(CliReportTest, RefusalsAndBadUsage) {
    const std::string pdf = dir.File("x.pdf");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Missing records and an unwritable path are refusals with status 1; missing or foreign
    // options and an unknown report are usage errors with status 2.
    const Case cases[] = {
        {{"report", "sheets", "--lot", "77", "--pdf", pdf}, 1, "Bauleistung 77 existiert nicht."},
        {{"report", "sheet", "--sheet", "77", "--pdf", pdf}, 1, "Aufmaßblatt 77 existiert nicht."},
        {{"report", "lot", "--lot", "77", "--pdf", pdf}, 1, "Bauleistung 77 existiert nicht."},
        {{"report", "lot", "--lot", "0", "--pdf", dir.File("missing/x.pdf")},
         1,
         "konnte nicht geschrieben werden"},
        {{"report", "sheets", "--lot", "0"}, 2, "braucht --pdf FILE"},
        {{"report", "sheets", "--pdf", pdf}, 2, "braucht --lot ID"},
        {{"report", "lot", "--lot", "0", "--pdf", pdf, "--without-header"},
         2,
         "Option --without-header gilt nicht für report lot"},
        {{"report", "sheets", "--lot", "0", "--pdf", pdf, "--mark"}, 2, "Option --mark"},
        {{"report", "volume", "--lot", "0", "--pdf", pdf}, 2, "Unbekannter Bericht"},
        {{"report"}, 2, "usage: report sheets"},
    };
    for (const auto& c : cases) {
        const auto run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
        EXPECT_THAT(run.err, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
    }
    // No case may leave the output file behind, whether it was refused before writing or failed
    // during it.
    EXPECT_FALSE(FileExists(pdf));
}

// A lot without sheets exists in the database but is refused for the sheets report.
TEST_F(CliReportTest, ALotWithoutSheetsIsRefused) {
    RecordingPrompter prompter;
    CDb db(prompter);
    ASSERT_TRUE(db.Open(DatabasePath(dir.Path())));
    CBauleistung empty;
    empty.Baumassnahme_ID = lot.projectId;
    ASSERT_TRUE(AddLot(db, empty));
    // The handle is closed before the tool opens the same database.
    db.Close();
    const auto run = Run({"report", "sheets", "--lot", std::to_string(empty.Bauleistung_ID),
                          "--pdf", dir.File("e.pdf")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("hat keine Aufmaßblätter"));
}

} // namespace
