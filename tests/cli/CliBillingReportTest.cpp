/*
 * Runs the report subcommands of stratana-cli against a database holding the billing lot from
 * AddBillingLot, and checks the written files rather than only the exit status. SetUp creates the
 * initial database, adds the lot through a direct CDb connection and keeps its key as text for the
 * command lines; without PDF support the whole fixture is skipped. Report runs one command, checks
 * that the page count printed on stdout matches the pages in the file, and returns the extracted
 * text. The tests search that text for headings, station ranges and signature captions. Refusals
 * must end with status 1 for unknown lots or ranges and 2 for bad options, and must leave no
 * output file.
 */
#include "CliRunner.h"
#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/InitialDatabase.h"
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

// A database with the realistic billing lot of 60 points.
class CliBillingReportTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef STRATANA_CLI_PDF
        // Skipping in SetUp also skips the body of every test in this fixture.
        GTEST_SKIP() << "stratana-cli is built without Qt and writes no PDF files";
#endif
        std::string error;
        // Each test gets its own fresh database in the temporary directory.
        ASSERT_TRUE(CreateInitialDatabase(DatabasePath(dir.Path()), error)) << error;
        RecordingPrompter prompter;
        CDb db(prompter);
        ASSERT_TRUE(db.Open(DatabasePath(dir.Path())));
        // The keys of the lot and its billing range come from the fixture, so no test hard-codes
        // them.
        billing = AddBillingLot(db);
        lot = std::to_string(billing.lot.lotId);
    }

    CliRun Run(std::vector<std::string> args) {
        return RunCliOn(dir.Path(), std::move(args));
    }

    // Writes the report and checks that the file has the pages the command reported.
    std::string Report(const std::vector<std::string>& args, const std::string& file, int pages) {
        const auto run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, file + ": " + std::to_string(pages) + " Seiten\n");
        EXPECT_EQ(PdfPages(file), pages);
        return PdfText(file);
    }

    TempDir dir;
    BillingLot billing;
    std::string lot;
};

TEST_F(CliBillingReportTest, EvaluationOfTheWholeLotAndOfABillingRange) {
    const std::string pdf = dir.File("evaluation.pdf");
    // 52 points outside the bridge and two object lines: 28 on page 1, 26 on page 2.
    std::string text = Report({"report", "evaluation", "--lot", lot, "--pdf", pdf}, pdf, 2);
    for (const char* expected :
         {"Auswertung der Dickenmessung", "Blatt-Nr.: 2 von 2", "Zwischensumme", "Übertrag",
          "Istdicke (arith. Mittel)", "1+200 - 1+510", "Kiel, den 16.06.2024",
          "Aufgestellt AN:", "Geprüft AG:", "Riss in der Fahrbahnmitte", "Rautiefe: 0.4 mm",
          "Einmündung Mühlenweg", "Brücke über die Schwentine"})
        EXPECT_THAT(text, HasSubstr(expected));
    // The pdfinfo output also carries the report's name.
    EXPECT_THAT(Poppler("pdfinfo", pdf), HasSubstr("Auswertung"));

    const std::string range = dir.File("range.pdf");
    // Limited to the billing range, the header shows the range's stations instead of the lot's.
    // The two --without options drop both signature captions, while the "Ort/Datum:" line stays.
    text = Report({"report", "evaluation", "--lot", lot, "--range", std::to_string(billing.rangeId),
                   "--pdf", range, "--mark", "--without-an", "--without-ag"},
                  range, 2);
    EXPECT_THAT(text, HasSubstr("1+250 - 1+390"));
    EXPECT_THAT(text, HasSubstr("Ort/Datum:"));
    EXPECT_THAT(text, Not(HasSubstr("Aufgestellt AN:")));
    EXPECT_THAT(text, Not(HasSubstr("Geprüft AG:")));
}

TEST_F(CliBillingReportTest, CompensationReport) {
    const std::string pdf = dir.File("compensation.pdf");
    // --without-an drops only the "Aufgestellt AN:" caption, so "Geprüft AG:" still appears.
    const auto run = Run({"report", "compensation", "--lot", lot, "--pdf", pdf, "--without-an"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A one-page report uses the singular "Seite".
    EXPECT_EQ(run.out, pdf + ": 1 Seite\n");
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    for (const char* expected :
         {"Ermittlung der Abrechnungsdicke", "Mehr- oder Minderdicke", "Tragschicht2",
          "Tragschicht 1", "Fundationssch.",
          "Ausgleich: 0.05 cm von 'Binderschicht' 5.05 nach 'Tragschicht 2' 6.84",
          "unbegrenzt berücksichtigt.", "Kiel, den 16.06.2024", "Geprüft AG:"})
        EXPECT_THAT(text, HasSubstr(expected));
    EXPECT_THAT(text, Not(HasSubstr("Aufgestellt AN:")));
    EXPECT_THAT(Poppler("pdfinfo", pdf), HasSubstr("Ausgleichsberechnung"));
}

TEST_F(CliBillingReportTest, DeductionReport) {
    const std::string pdf = dir.File("deduction.pdf");
    const std::string text = Report({"report", "deduction", "--lot", lot, "--pdf", pdf}, pdf, 4);
    for (const char* expected :
         {"Ermittlung des Abzugs bei Unterschreitung der Einbaudicke", "Blatt-Nr.: 1 von 4",
          "Ermittlung der Abrechnungseinheitspreise", "Ermittlung des Gesamtabzuges", "Gesamtabzug",
          "38269.22", "Ermittlung des Abzugs aufgrund der Einzelwerte",
          "Ausgleich Einzelwerte Binderschicht", "Abzüge Einzelwerte Decke + Tragschicht",
          "Blatt-Nr.: 4 von 4", "[m²]",
          "Aufgestellt AN:", "Ort / Datum:", "Geprüft AG:", "Kiel, den 16.06.2024"})
        EXPECT_THAT(text, HasSubstr(expected));
    EXPECT_THAT(Poppler("pdfinfo", pdf), HasSubstr("Abzugsberechnung"));

    // The signature options apply to the deduction report as to the compensation report.
    const std::string unsigned_ = dir.File("unsigned.pdf");
    // Both signature options remove both captions, and "Ort / Datum:", spelled with spaces in this
    // report, remains.
    const std::string without = Report(
        {"report", "deduction", "--lot", lot, "--pdf", unsigned_, "--without-an", "--without-ag"},
        unsigned_, 4);
    EXPECT_THAT(without, HasSubstr("Ort / Datum:"));
    EXPECT_THAT(without, Not(HasSubstr("Aufgestellt AN:")));
    EXPECT_THAT(without, Not(HasSubstr("Geprüft AG:")));
}

TEST_F(CliBillingReportTest, RefusalsAndBadUsage) {
    const std::string pdf = dir.File("x.pdf");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // An unknown lot or a range of another lot is a refusal with status 1. A non-numeric range, an
    // option the report type does not take, or a missing --pdf is a usage error with status 2.
    const Case cases[] = {
        {{"report", "evaluation", "--lot", "77", "--pdf", pdf},
         1,
         "Bauleistung 77 existiert nicht."},
        {{"report", "deduction", "--lot", "77", "--pdf", pdf},
         1,
         "Bauleistung 77 existiert nicht."},
        {{"report", "evaluation", "--lot", lot, "--range", "99", "--pdf", pdf},
         1,
         "Abrechnungsbereich 99 gehört nicht zur Bauleistung"},
        {{"report", "evaluation", "--lot", lot, "--range", "x", "--pdf", pdf},
         2,
         "--range braucht"},
        {{"report", "compensation", "--lot", lot, "--range", "0", "--pdf", pdf},
         2,
         "Option --range gilt nicht für report compensation"},
        {{"report", "compensation", "--lot", lot, "--pdf", pdf, "--mark"},
         2,
         "Option --mark gilt nicht für report compensation"},
        {{"report", "deduction", "--lot", lot, "--pdf", pdf, "--mark"},
         2,
         "Option --mark gilt nicht für report deduction"},
        {{"report", "evaluation", "--lot", lot}, 2, "braucht --pdf FILE"},
    };
    for (const auto& c : cases) {
        const auto run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
        EXPECT_THAT(run.err, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
    }
    // No case, whether refused or misused, may leave a PDF behind.
    EXPECT_FALSE(FileExists(pdf));
}

// The thickness profile: `report profile` and the last page of `report evaluation --profile`.

TEST_F(CliBillingReportTest, ProfileOfTheLotAsPdf) {
    const std::string pdf = dir.File("profile.pdf");
    const auto run = Run({"report", "profile", "--lot", lot, "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, pdf + ": 1 Seite\n");
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_THAT(Poppler("pdfinfo", pdf), HasSubstr("Dickenprofil"));
    const std::string text = PdfText(pdf);
    // Every layer of the lot with its limits, the stations in the lot's plus notation.
    for (const char* expected :
         {"Dickenprofil", "Blatt-Nr.: 1 von 1", "1+200 - 1+510", "Fundationsschicht [cm]",
          "Tragschicht 1 [cm]", "Tragschicht 2 [cm]", "Binderschicht [cm]", "Deckschicht [cm]",
          "Decke (Deck- + Binderschicht) [cm]", "Deck- + Binder- + Tragschicht [cm]",
          "Station [km]", "1 + 300", "Grenze EW", "SD 4.0", "Brücke über die Schwentine",
          "unter Grenze EW", "fehlender Wert"})
        EXPECT_THAT(text, HasSubstr(expected));
    // Without --range the profile shades no billing range, so it has no label for one.
    EXPECT_THAT(text, Not(HasSubstr("Abrechnungsbereich")));
}

TEST_F(CliBillingReportTest, ProfileOfABillingRangeShadesTheRange) {
    const std::string pdf = dir.File("range.pdf");
    const auto run = Run({"report", "profile", "--lot", lot, "--range",
                          std::to_string(billing.rangeId), "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = PdfText(pdf);
    EXPECT_THAT(text, HasSubstr("1+250 - 1+390"));
    EXPECT_THAT(text, HasSubstr("Abrechnungsbereich"));

    // A range key that does not belong to the lot is refused with status 1, as for the evaluation
    // report.
    const auto foreign = Run({"report", "profile", "--lot", lot, "--range", "999", "--pdf", pdf});
    EXPECT_EQ(foreign.status, 1);
    EXPECT_THAT(foreign.err, HasSubstr("Abrechnungsbereich 999 gehört nicht zur Bauleistung"));
}

TEST_F(CliBillingReportTest, ProfileAsSvg) {
    const std::string svg = dir.File("profile.svg");
    // --svg writes the same single page as SVG, and the stdout line has the same form as for PDF.
    const auto run = Run({"report", "profile", "--lot", lot, "--svg", svg});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, svg + ": 1 Seite\n");
    std::string content;
    ASSERT_TRUE(ReadWholeFile(svg, content));
    EXPECT_THAT(content, HasSubstr("<svg"));
    // An A4 page in 0.1 mm.
    EXPECT_THAT(content, HasSubstr("viewBox=\"0 0 2100 2970\""));
    EXPECT_THAT(content, HasSubstr("Dickenprofil"));
    EXPECT_THAT(content, HasSubstr("Deckschicht [cm]"));
}

TEST_F(CliBillingReportTest, OutputOptionsAreChecked) {
    const std::string file = dir.File("x");
    // Every case is a usage error with status 2: no output option, both output options, --svg for
    // a report that only writes PDF, or --mark where it does not apply. None of them may create
    // the file.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"report", "profile", "--lot", lot}, "report profile braucht --pdf FILE oder --svg FILE"},
        {{"report", "profile", "--lot", lot, "--pdf", file, "--svg", file},
         "schreibt entweder --pdf FILE oder --svg FILE"},
        {{"report", "evaluation", "--lot", lot, "--svg", file},
         "Option --svg gilt nicht für report evaluation"},
        {{"report", "profile", "--lot", lot, "--pdf", file, "--mark"},
         "Option --mark gilt nicht für report profile"},
    };
    for (const auto& c : cases) {
        const auto run = Run(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_FALSE(FileExists(file)) << c.message;
    }
}

TEST_F(CliBillingReportTest, EvaluationReportWithTheProfileAsItsLastPage) {
    const std::string pdf = dir.File("evaluation.pdf");
    // --profile appends the profile as a third page, and the page numbering counts it.
    const auto run = Run({"report", "evaluation", "--lot", lot, "--pdf", pdf, "--profile"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, pdf + ": 3 Seiten\n");
    ASSERT_EQ(PdfPages(pdf), 3);
    // Page 2 alone is extracted to stdout, so the table text and the profile text can be told
    // apart.
    const std::string table = Poppler("pdftotext -layout -f 2 -l 2", pdf, "-");
    EXPECT_THAT(table, HasSubstr("Blatt-Nr.: 2 von 3"));
    EXPECT_THAT(table, HasSubstr("Auswertung der Dickenmessung"));
    EXPECT_THAT(table, HasSubstr("Istdicke (arith. Mittel)"));
    const std::string profile = Poppler("pdftotext -layout -f 3 -l 3", pdf, "-");
    EXPECT_THAT(profile, HasSubstr("Blatt-Nr.: 3 von 3"));
    EXPECT_THAT(profile, HasSubstr("Dickenprofil"));
    // The profile page carries its own title and not the table's.
    EXPECT_THAT(profile, Not(HasSubstr("Auswertung der Dickenmessung")));

    // Without the option the report keeps its two pages.
    const auto plain = Run({"report", "evaluation", "--lot", lot, "--pdf", pdf});
    EXPECT_EQ(plain.out, pdf + ": 2 Seiten\n");
}

} // namespace
