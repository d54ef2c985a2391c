/*
 * Checks the profile output of the command-line tool on the billing lot built by AddBillingLot. It
 * covers "report profile" as PDF or SVG, the shading of a billing range, the refusal of
 * conflicting output options, and the profile appended as the last page of "report evaluation".
 * SetUp creates the initial database directly, fills it and keeps the lot ID as a string for the
 * argument lists. Each test then runs the tool in-process on that directory and reads the written
 * file back through the PdfTools helpers. Without STRATANA_CLI_PDF, SetUp skips every test before
 * any database exists.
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

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// `report profile` and the profile page of `report evaluation` on the realistic billing lot.
class CliProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef STRATANA_CLI_PDF
        // GTEST_SKIP in SetUp returns from SetUp and marks the test skipped, so the body never
        // runs.
        GTEST_SKIP() << "stratana-cli is built without Qt and writes no PDF or SVG files";
#endif
        std::string error;
        ASSERT_TRUE(CreateInitialDatabase(DatabasePath(dir.Path()), error)) << error;
        RecordingPrompter prompter;
        CDb db(prompter);
        // This CDb lives only inside SetUp, so its handle is gone before any test starts the tool.
        ASSERT_TRUE(db.Open(DatabasePath(dir.Path())));
        billing = AddBillingLot(db);
        // Kept as a decimal string because every CLI argument is a string.
        lot = std::to_string(billing.lot.lotId);
    }

    CliRun Run(std::vector<std::string> args) {
        return RunCliOn(dir.Path(), std::move(args));
    }

    TempDir dir;
    BillingLot billing;
    std::string lot;
};

TEST_F(CliProfileTest, ProfileOfTheLotAsPdf) {
    const std::string pdf = dir.File("profile.pdf");
    const auto run = Run({"report", "profile", "--lot", lot, "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    // The tool reports the output path and the page count, in the singular "Seite" for one page.
    EXPECT_EQ(run.out, pdf + ": 1 Seite\n");
    EXPECT_EQ(PdfPages(pdf), 1);
    // pdfinfo shows the document's metadata, which must name the report as well.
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
    // Without --range no billing range is drawn, so its label must not appear anywhere.
    EXPECT_THAT(text, Not(HasSubstr("Abrechnungsbereich")));
}

TEST_F(CliProfileTest, ProfileOfABillingRangeShadesTheRange) {
    const std::string pdf = dir.File("range.pdf");
    const auto run = Run({"report", "profile", "--lot", lot, "--range",
                          std::to_string(billing.rangeId), "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = PdfText(pdf);
    // With a range, the heading shows the range's span 1+250 - 1+390 instead of the lot's 1+200 -
    // 1+510.
    EXPECT_THAT(text, HasSubstr("1+250 - 1+390"));
    EXPECT_THAT(text, HasSubstr("Abrechnungsbereich"));

    // Range 999 does not belong to this lot, which is a refusal with status 1 naming the range.
    const auto foreign = Run({"report", "profile", "--lot", lot, "--range", "999", "--pdf", pdf});
    EXPECT_EQ(foreign.status, 1);
    EXPECT_THAT(foreign.err, HasSubstr("Abrechnungsbereich 999 gehört nicht zur Bauleistung"));
}

TEST_F(CliProfileTest, ProfileAsSvg) {
    const std::string svg = dir.File("profile.svg");
    const auto run = Run({"report", "profile", "--lot", lot, "--svg", svg});
    ASSERT_EQ(run.status, 0) << run.err;
    // An SVG file is also counted as one page in the report line.
    EXPECT_EQ(run.out, svg + ": 1 Seite\n");
    std::string content;
    ASSERT_TRUE(ReadWholeFile(svg, content));
    EXPECT_THAT(content, HasSubstr("<svg"));
    // An A4 page in 0.1 mm.
    EXPECT_THAT(content, HasSubstr("viewBox=\"0 0 2100 2970\""));
    EXPECT_THAT(content, HasSubstr("Dickenprofil"));
    EXPECT_THAT(content, HasSubstr("Deckschicht [cm]"));
}

// Each case is a usage error with status 2 and must be caught before anything is written, so the
// shared path never comes into existence.
TEST_F(CliProfileTest, OutputOptionsAreChecked) {
    const std::string file = dir.File("x");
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
        // The expected message serves as the trace for each case.
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_FALSE(FileExists(file)) << c.message;
    }
}

TEST_F(CliProfileTest, EvaluationReportWithTheProfileAsItsLastPage) {
    const std::string pdf = dir.File("evaluation.pdf");
    const auto run = Run({"report", "evaluation", "--lot", lot, "--pdf", pdf, "--profile"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Three pages: the two pages of the evaluation report plus the profile page.
    EXPECT_EQ(run.out, pdf + ": 3 Seiten\n");
    ASSERT_EQ(PdfPages(pdf), 3);
    // The page flags make pdftotext extract only page 2, with its layout kept, to standard output.
    const std::string table = Poppler("pdftotext -layout -f 2 -l 2", pdf, "-");
    EXPECT_THAT(table, HasSubstr("Blatt-Nr.: 2 von 3"));
    EXPECT_THAT(table, HasSubstr("Auswertung der Dickenmessung"));
    EXPECT_THAT(table, HasSubstr("Istdicke (arith. Mittel)"));
    const std::string profile = Poppler("pdftotext -layout -f 3 -l 3", pdf, "-");
    EXPECT_THAT(profile, HasSubstr("Blatt-Nr.: 3 von 3"));
    EXPECT_THAT(profile, HasSubstr("Dickenprofil"));
    // The profile page carries no evaluation heading, so the profile stands on a page of its own.
    EXPECT_THAT(profile, Not(HasSubstr("Auswertung der Dickenmessung")));

    // Without the option the report keeps its two pages.
    const auto plain = Run({"report", "evaluation", "--lot", lot, "--pdf", pdf});
    // The same output path is overwritten, and the page count drops back to two.
    EXPECT_EQ(plain.out, pdf + ": 2 Seiten\n");
}

} // namespace
