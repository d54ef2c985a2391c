/*
 * Checks the thickness-measurement evaluation report through the BillingReportTest fixture. Each
 * test adds points, and where needed lot fields, list rows or a billing range, then calls Load and
 * draws one page onto the recording surface. It then checks texts, fonts, rules and fills at page
 * coordinates. Printed pages hold 28 table lines on the first page and 27 on each later one,
 * joined by subtotals and carry-overs, while the screen variant draws every line on one long page.
 * Setup has to come before Load, and the print options and decimal separator are set between Load
 * and the draw that uses them.
 */
#include "BillingReportFixture.h"

#include "persistence/LotPartsAccess.h"
#include "persistence/ValueListAccess.h"
#include "reports/EvaluationReport.h"
#include "base/Localise.h"

#include <gmock/gmock.h>

namespace {

class EvaluationReportTest : public BillingReportTest {
protected:
    // The separator is global, so it is reset to "." after each test; otherwise a test that prints
    // with "," would change the numbers every later test expects.
    void TearDown() override {
        SetDecimalSeparator(".");
        BillingReportTest::TearDown();
    }

    // The number and the lateral position stand at 25 % and 75 % of column 2.
    static constexpr int kNumberX = 438 - 75 * 194 / 100;
    // With x[2] = 438 and a column width of 194 (integer arithmetic), the number is at 438 − 145 =
    // 293 and the lateral position at 438 − 48 = 390.
    static constexpr int kLateralX = 438 - 25 * 194 / 100;
    // Captions right-aligned at x[2] - lineHeight / 6.
    static constexpr int kCaptionX = 438 - 7;

    // The fill of the table cell of column k in line `line`, if any.
    const RecordingSurface::Fill* FillOf(int column, int line) const {
        // This rebuilds the exact rectangle the report fills: inset by 194 / 30 = 6 on the left
        // and 194 / 70 = 2 on the right, from an eighth of a line above the line to the next line.
        // Fills are matched by equality, so any change in these insets makes every lookup fail.
        const Rect cell{kEval[column - 1] + 194 / 30, Y(line) - kLineHeight / 8,
                        kEval[column] - 194 / 70, Y(line + 1)};
        for (const auto& fill : surface.fills)
            if (fill.rect == cell)
                return &fill;
        // A null result means the cell is unshaded.
        return nullptr;
    }
};

// The first page takes 28 lines and each later page 27: 29 lines need 2 pages, 55 = 28 + 27 still
// fit on 2, and 56 need 3. Zero lines still give one page.
TEST_F(EvaluationReportTest, PagesTake28LinesAndThen27) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {28, 1}, {29, 2}, {55, 2}, {56, 3}};
    for (const auto& [lines, pages] : cases)
        EXPECT_EQ(EvaluationPageCount(lines), pages) << lines << " lines";

    AddPoints(28, 1, 0.01f);
    Load();
    EXPECT_EQ(EvaluationPages(), 1);
    DrawEvaluation(1);
    // Line 28 fills the last table line; the summary follows at once.
    EXPECT_EQ(TextAt({kNumberX, Top(53)}), "28");
    EXPECT_EQ(TextAt({kCaptionX, Top(54)}), "Summe");
    // 28 lines of DS at 4.0 give 112.00.
    EXPECT_EQ(TextAt({EvalCentre(7), Top(54)}), "112.00");
    EXPECT_EQ(surface.Find("Zwischensumme"), nullptr);
    EXPECT_EQ(TextAt({X11(8), Y(3)}), "Blatt-Nr.: 1 von 1");
}

TEST_F(EvaluationReportTest, The29thLineCarriesOverToASecondPage) {
    AddPoints(28, 1, 0.01f);
    // 0.01 + 0.27 is the station of point 28, so the 29th line repeats it.
    AddPoint(29, 0.01f + 0.01f * 27); // the station of point 28: a ditto mark
    Load();
    // Line(28) is the 29th line, because lines are counted from zero.
    ASSERT_EQ(evaluation->Line(28).station, "\"");
    ASSERT_EQ(EvaluationPages(), 2);

    DrawEvaluation(1);
    EXPECT_EQ(TextAt({X11(8), Y(3)}), "Blatt-Nr.: 1 von 2");
    EXPECT_EQ(TextAt({kNumberX, Top(26)}), "1");
    EXPECT_EQ(TextAt({kLateralX, Top(26)}), "li");
    EXPECT_EQ(TextAt({EvalCentre(1), Top(26)}), evaluation->Line(0).station);
    EXPECT_EQ(TextAt({EvalCentre(6), Top(26)}), "8.0");
    EXPECT_EQ(TextAt({kNumberX, Top(53)}), "28");
    // Subtotals over the 28 lines of page 1 in the two lines after the table.
    EXPECT_EQ(TextAt({kCaptionX, Top(54)}), "Zwischensumme");
    EXPECT_EQ(TextAt({kCaptionX, Top(55)}), "Istdicke (arithm. Mittel)");
    EXPECT_EQ(TextAt({EvalCentre(7), Top(54)}), "112.00");
    // The column 4 subtotal 280.00 is 28 × 10.0, and the column 9 subtotal 616.00 is 28 × 22.0.
    EXPECT_EQ(TextAt({EvalCentre(4), Top(54)}), "280.00");
    EXPECT_EQ(TextAt({EvalCentre(9), Top(54)}), "616.00");
    EXPECT_EQ(TextAt({EvalCentre(7), Top(55)}), "4.00");
    EXPECT_EQ(surface.Find("Summe"), nullptr);
    // The page of 56 lines ends under the subtotals.
    const int bottom = -80 - 56 * kLineHeight;
    EXPECT_TRUE(surface.HasLine({kRight, -80}, {kRight, bottom}));
    EXPECT_TRUE(surface.HasLine({kEval[5], Y(54)}, {kEval[5], bottom}));

    DrawEvaluation(2);
    EXPECT_EQ(TextAt({X11(8), Y(3)}), "Blatt-Nr.: 2 von 2");
    EXPECT_EQ(TextAt({kCaptionX, Top(26)}), "Übertrag");
    EXPECT_EQ(TextAt({EvalCentre(7), Top(26)}), "112.00");
    EXPECT_EQ(TextAt({EvalCentre(4), Top(26)}), "280.00");
    // The page starts with a ditto line: it prints the station it stands for.
    EXPECT_EQ(TextAt({kNumberX, Top(27)}), "29");
    // Line(27) is point 28, whose station the ditto line repeats.
    EXPECT_EQ(TextAt({EvalCentre(1), Top(27)}), evaluation->Line(27).station);
    // Empty ruled rows fill the page's share of 27 lines.
    EXPECT_EQ(TextAt({kNumberX, Top(28)}), "<none>");
    EXPECT_TRUE(surface.HasLine({kEval[5], Y(53)}, {kEval[5], Y(54)}));
    EXPECT_TRUE(surface.HasLine({kLeft, Y(54)}, {kRight, Y(54)}));
    // The summary of all 29 lines.
    EXPECT_EQ(TextAt({kCaptionX, Top(54)}), "Summe");
    EXPECT_EQ(TextAt({EvalCentre(7), Top(54)}), "116.00");
    EXPECT_EQ(TextAt({kCaptionX, Top(55)}), "Istdicke (arith. Mittel)");
    EXPECT_EQ(TextAt({EvalCentre(7), Top(55)}), "4.00");
    EXPECT_EQ(TextAt({kCaptionX, Top(56)}), "Abrechnungsdicke");
    EXPECT_EQ(TextAt({EvalCentre(4), Top(56)}), evaluation->Column(kColumnTS).billing);
    EXPECT_EQ(TextAt({EvalCentre(7), Top(57)}), "0.90 x SD");
    // The mean limit is 0.90 × the SD of 4.0 = 3.60.
    EXPECT_EQ(TextAt({EvalCentre(7), Top(58)}), "3.60");
    EXPECT_EQ(TextAt({kCaptionX, Top(58)}), "Abrechnungsdicke");
}

TEST_F(EvaluationReportTest, TitleBlockAndLimitBlockWithTheUsersSeparator) {
    // The list is emptied first so that the added entry is the one Gegenpol_ID 1 refers to, and
    // "Alu-Folie" is printed under the method.
    db->Connection().Execute("DELETE FROM Gegenpol");
    ASSERT_TRUE(GegenpolList().Add(*db, {"Alu-Folie", 1}));
    builder->lot.Gegenpol_ID = 1;
    builder->lot.RautiefeOK = 1;
    // A texture depth of 1.0 mm is printed in column 10 and lowers the DS target of 4.0 to 3.9.
    builder->lot.Rautiefe = 1.0f;
    AddPoints(4, 1, 0.01f);
    Load();
    // The separator is switched after Load and before drawing, so only the printed numbers use
    // ",".
    SetDecimalSeparator(",");
    DrawEvaluation(1);

    const auto* heading = At({kMiddle, Y(10)});
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text, "Auswertung der Dickenmessung");
    // The heading is 14 points at a scale of 3, given as a negative height.
    EXPECT_EQ(heading->font.height, -14 * 3);
    EXPECT_EQ(heading->font.weight, kWeightBold);
    const std::pair<Point, std::string> expected[] = {
        {{kMiddle, Y(11) - 14}, "gemäß ZTVT - StB 95 (Fassung: 98) und Test-ZTV (Fassung: 26)"},
        {{X11(1), Y(13)}, "Messmethode:"},
        {{X11(1), Y(14)}, "Wirbelstromverfahren"},
        {{X11(1), Y(15)}, "Alu-Folie"},
        {{X11(3) + 88, Y(13)}, "Bereich [km]:"},
        {{X11(3) + 88, Y(14)}, "0+000 - 1+000"},
        {{X11(6), Y(14)}, "1000"},
        {{X11(8), Y(13)}, "Anzahl der Messpunkte:"},
        {{X11(8), Y(14)}, "4"},
        {{EvalCentre(1), Top(16)}, "Station bzw."},
        {{EvalCentre(3), Top(16)}, "Fundations-"},
        {{EvalCentre(4), Top(17)}, "schicht"},
        // Without a second base course the first has no number; the second has one.
        {{EvalCentre(4), Top(18)}, "<none>"},
        {{EvalCentre(5), Top(18)}, "2"},
        {{EvalCentre(9), Top(17)}, "Binder- +"},
        {{EvalCentre(8), Top(19)}, "6+7"},
        {{EvalCentre(9), Top(19)}, "4+8"},
        {{EvalCentre(10), Top(19)}, "Rautiefe: 1,0 mm"},
        {{EvalCentre(1), Top(20)}, "[km]"},
        {{EvalCentre(2), Top(20)}, "[-]"},
        {{EvalCentre(8), Top(20)}, "[cm]"},
        {{EvalCentre(2), Top(21)}, "Solldicke (SD)"},
        {{EvalCentre(1), Top(24)}, "Einzeldicke"},
        {{EvalCentre(7), Top(21)}, "4,0"},
        {{EvalCentre(7), Top(22)}, "0,85 x SD"},
        {{EvalCentre(7), Top(24)}, "3,40"},
        {{EvalCentre(4), Top(24)}, "9,00"},
        {{EvalCentre(9), Top(21)}, "22,0"},
        {{EvalCentre(10), Top(25)}, "10"},
        {{EvalCentre(7), Top(26)}, "3,9"}, // 4.0 cm less the texture depth of 1.0 mm
    };
    // Each miss reports its coordinates, because the pairs are checked in a loop.
    for (const auto& [at, text] : expected)
        EXPECT_EQ(TextAt(at), text) << at.x << ", " << at.y;
    // The percentage formula governs the surface course's limit and is bold.
    EXPECT_EQ(At({EvalCentre(7), Top(22)})->font.weight, kWeightBold);
    EXPECT_EQ(At({EvalCentre(7), Top(21)})->font.weight, kWeightNormal);

    // The first line at Y(16) is the thick rule across the full width, drawn with a pen width of
    // 7.
    const auto thick = LinesAtY(Y(16));
    ASSERT_FALSE(thick.empty());
    EXPECT_EQ(thick.front().from.x, kLeft);
    EXPECT_EQ(thick.front().to.x, kRight);
    EXPECT_EQ(thick.front().pen.width, 7);
    const auto* dotted = surface.FindLine({kEval[2], Y(24)}, {kEval[9], Y(24)});
    ASSERT_NE(dotted, nullptr);
    EXPECT_EQ(dotted->pen.style, PenStyle::Dot);
}

TEST_F(EvaluationReportTest, ObjectLinesAndShortenedRemarks) {
    builder->lot.Station_Ende = 0.1f;
    Sheet();
    // The object covers stations 0.02 to 0.05, so it gets its own table line before point 2.
    builder->AddObject("Brücke", 0.02f, 0.05f, true, 1);
    AddPoint(1, 0.01f);
    PointRow pointRow;
    pointRow.lfdNr = 2;
    pointRow.station = 0.02f;
    pointRow.values = {4, 12, 0, 22, 0};
    pointRow.remark = "Überprüfung der Schichtgrenze durch Bohrkern erforderlich";
    builder->AddPoint(Sheet(), pointRow);
    Load();
    DrawEvaluation(1);

    // Line 27 announces the object, spaced, across the table without column rules.
    const auto* object = At({kMiddle, Top(27)});
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->text, "Brücke");
    // The object name is printed with 5 units of extra character spacing.
    EXPECT_EQ(object->characterExtra, 5);
    EXPECT_FALSE(surface.HasLine({kEval[3], Y(27)}, {kEval[3], Y(28)}));
    EXPECT_TRUE(surface.HasLine({kLeft, Y(28)}, {kRight, Y(28)}));
    // 28 characters of 12 units fit into right - x[9] - 25 = 338 units.
    EXPECT_EQ(TextAt({kEval[9] + 17, Top(28)}), "Überprüfung der Schichtgrenz");
    EXPECT_EQ(TextAt({kNumberX, Top(28)}), "2");
}

TEST_F(EvaluationReportTest, ColourMarkingShadesProblemValuesAndMeansAboveTheLimit) {
    AddPoint(1, 0.01f);
    AddPoint(2, 0.02f, {3.0f, 11, 0, 21, 0}); // DS below its limit 3.40
    AddPoint(3, 0.03f, {4, -1, 0, 22, 0});    // BS missing: so are Decke and the package
    AddPoint(4, 0.04f, {0, 8, 0, 18, 0});     // no DS: Decke and package are zero
    Load();
    DrawEvaluation(1);
    // Without markProblems nothing is shaded.
    EXPECT_TRUE(surface.fills.empty());

    setup.options.markProblems = true;
    // The brightness is the value of the two weaker channels: red is {255, 180, 180}, yellow {255,
    // 255, 180}, blue {180, 180, 255} and green {180, 255, 180}.
    setup.options.markBrightness = 180;
    DrawEvaluation(1);
    const struct {
        int column;
        int line;
        Colour colour;
    } shaded[] = {
        {7, 27, {255, 180, 180}}, {8, 28, {255, 255, 180}}, {9, 28, {255, 255, 180}},
        {8, 29, {180, 180, 255}}, {9, 29, {180, 180, 255}},
    };
    for (const auto& cell : shaded) {
        const auto* fill = FillOf(cell.column, cell.line);
        ASSERT_NE(fill, nullptr) << cell.column << ", " << cell.line;
        EXPECT_EQ(fill->colour, cell.colour) << cell.column << ", " << cell.line;
    }
    // Good values and a missing value that is not judged stay white.
    EXPECT_EQ(FillOf(7, 26), nullptr);
    EXPECT_EQ(FillOf(4, 27), nullptr);
    EXPECT_EQ(FillOf(6, 28), nullptr);
    // Means above their single-value limit are green in the summary.
    const auto* mean = FillOf(4, 55);
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->colour, (Colour{180, 255, 180}));
}

TEST_F(EvaluationReportTest, SignatureFieldsFollowThePrintOptions) {
    builder->lot.Auswertungsort = "Kiel";
    builder->lot.Auswertungsdatum = 1718532000; // 16.06.2024
    AddPoints(2, 1, 0.01f);
    Load();
    const int captions = Y(59) - kLineHeight / 2;
    const int rules = -80 - 63 * kLineHeight + static_cast<int>(kLineHeight / 1.8);
    const struct {
        bool withoutAN;
        bool withoutAG;
        size_t rules;
    } cases[] = {{false, false, 3}, {true, false, 2}, {false, true, 2}, {true, true, 1}};
    for (const auto& c : cases) {
        setup.options.withoutPreparedByContractor = c.withoutAN;
        setup.options.withoutCheckedByClient = c.withoutAG;
        DrawEvaluation(1);
        // The two flags become a case name such as "10" for failure messages.
        const std::string name = std::to_string(c.withoutAN) + std::to_string(c.withoutAG);
        EXPECT_EQ(TextAt({kLeft + 21, captions}), c.withoutAN ? "<none>" : "Aufgestellt AN:")
            << name;
        EXPECT_EQ(TextAt({kEval[7], captions}), c.withoutAG ? "<none>" : "Geprüft AG:") << name;
        EXPECT_EQ(TextAt({kEval[4], captions}), "Ort/Datum:") << name;
        EXPECT_EQ(TextAt({kEval[4] + 97, Y(61) - 21}), "Kiel, den 16.06.2024") << name;
        EXPECT_EQ(LinesAtY(rules).size(), c.rules) << name;
        // The place-and-date rule runs from the centre of column 4 to the centre of column 7 in
        // every case.
        EXPECT_TRUE(surface.HasLine({EvalCentre(4), rules}, {EvalCentre(7), rules})) << name;
        EXPECT_EQ(surface.HasLine({kLeft + 21, rules}, {kEval[2], rules}), !c.withoutAN) << name;
        EXPECT_EQ(surface.HasLine({kEval[7], rules}, {kRight - 21, rules}), !c.withoutAG) << name;
    }
}

TEST_F(EvaluationReportTest, RegionalRuleFootnoteAndAWidePlace) {
    builder->lot.SpAuswertung = 1; // SH
    builder->lot.Auswertungsort = "Landeshauptstadt Kiel, Tiefbauamt, Abteilung Straßenbau";
    AddPoints(2, 1, 0.01f);
    Load();
    DrawEvaluation(1);
    // The regional footnote takes the line above the signatures and moves the contractor caption
    // lower.
    EXPECT_EQ(TextAt({kLeft + 21, Y(59) - 12}), "* = Deckschicht auf 4,8 cm reduziert (SH)");
    EXPECT_EQ(TextAt({kLeft + 21, Y(59) - 51}), "Aufgestellt AN:");
    // The place-and-date rule reaches over the text, at 12 units a character.
    const std::string place = builder->lot.Auswertungsort + ", den ";
    const int width = CodePoints(place) * 12;
    // The place has to reach past the centre of column 7, so the rule must be stretched.
    ASSERT_GT(EvalCentre(4) + width, EvalCentre(7));
    EXPECT_EQ(TextAt({kEval[4] + 97, Y(61) - 21}), place);
    const int rules = -80 - 63 * kLineHeight + 23;
    // The rule ends at the centre of column 4 plus the text width, not at the centre of column 7.
    EXPECT_TRUE(surface.HasLine({EvalCentre(4), rules}, {EvalCentre(4) + width, rules}));
}

TEST_F(EvaluationReportTest, Rules25LeaveOutTheFoundationAndDeckeColumns) {
    // Under these rules the foundation and Decke columns stay empty, and the package caption
    // becomes "4+6+7".
    edition.OptZTVA_2026 = 1;
    AddPoints(2, 1, 0.01f);
    Load();
    DrawEvaluation(1);
    EXPECT_EQ(surface.Find("Fundations-"), nullptr);
    EXPECT_EQ(surface.Find("Decke"), nullptr);
    EXPECT_EQ(TextAt({EvalCentre(3), Top(20)}), "<none>");
    EXPECT_EQ(TextAt({EvalCentre(8), Top(20)}), "<none>");
    EXPECT_EQ(TextAt({EvalCentre(8), Top(26)}), "<none>");
    EXPECT_EQ(TextAt({EvalCentre(8), Top(54)}), "<none>");
    EXPECT_EQ(TextAt({EvalCentre(9), Top(19)}), "4+6+7");
    EXPECT_EQ(TextAt({EvalCentre(7), Top(26)}), "4.0");
    // The grid keeps its positions and numbers.
    EXPECT_EQ(TextAt({EvalCentre(8), Top(25)}), "8");
}

// Carry-overs and subtotals sum the lines of the printed range only.
TEST_F(EvaluationReportTest, BillingRangeCarriesOverFromItsFirstLine) {
    // Client 5 must exist so the range's Auftraggeber_ID resolves to a name for the header.
    ASSERT_TRUE(AuftraggeberList().Add(*db, {5, "Stadt Eckernförde", "Bauamt", ""}));
    // These five points lie outside the range, and their thicker values would show in the sums if
    // they were counted.
    for (int i = 1; i <= 5; ++i)
        AddPoint(static_cast<float>(i), 0.01f * static_cast<float>(i), {9, 17, 0, 27, 0});
    AddPoints(35, 6, 0.06f);
    CAbrBereich range;
    range.Bauleistung_ID = lotId;
    range.LfdNr_von = 6;
    range.LfdNr_bis = 40;
    range.Station_Anfang = 0.06f;
    range.Station_Ende = 0.40f;
    range.Auftraggeber_ID = 5;
    ASSERT_TRUE(AddRange(*db, range));
    Load();
    ASSERT_TRUE(evaluation->SelectBillingRange(range.AbrBer_ID));
    // The 35 lines from 6 to 40 make 28 on page 1 and 7 on page 2.
    ASSERT_EQ(EvaluationPages(), 2);

    DrawEvaluation(1);
    EXPECT_EQ(TextAt({kNumberX, Top(26)}), "6");
    EXPECT_EQ(TextAt({X11(1) + 88, Y(7)}), "Stadt Eckernförde");
    EXPECT_EQ(TextAt({EvalCentre(7), Top(54)}), "112.00");
    DrawEvaluation(2);
    EXPECT_EQ(TextAt({EvalCentre(7), Top(26)}), "112.00");
    EXPECT_EQ(TextAt({kNumberX, Top(27)}), "34");
    // All 35 range lines × 4.0 = 140.00.
    EXPECT_EQ(TextAt({EvalCentre(7), Top(54)}), "140.00");
}

TEST_F(EvaluationReportTest, OnScreenEveryLineFollowsOnOneLongPage) {
    AddPoints(30, 1, 0.01f);
    Load();
    // The screen count for 30 points is 66.
    EXPECT_EQ(EvaluationScreenLines(*evaluation), 66);
    surface.Clear();
    DrawEvaluationScreen(*db, setup, surface, *evaluation);

    // 43 units per line from 0 down, on a page 1850 units wide.
    const auto y = [](int line) { return -43 * line - (line >= 5 ? 2 : 0); };
    const int x[] = {0, 185, 370, 532, 694, 856, 1018, 1180, 1342, 1504, 1850};
    const auto top = [&](int line) { return y(line) - 7; };
    const int numberX = x[2] - 75 * 185 / 100;
    EXPECT_EQ(TextAt({925, y(10)}), "Auswertung der Dickenmessung");
    EXPECT_EQ(TextAt({numberX, top(26)}), "1");
    EXPECT_EQ(TextAt({numberX, top(55)}), "30");
    // Values stand at the centre of their column, here column 7 between x 1018 and 1180.
    const auto* value = At({x[7] - (x[7] - x[6]) / 2, top(55)});
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text, "4.0");
    // Screen values use a 9-point font at a scale of 3.
    EXPECT_EQ(value->font.height, -9 * 3);
    EXPECT_EQ(TextAt({x[2] - 7, top(56)}), "Summe");
    EXPECT_EQ(TextAt({x[7] - (x[7] - x[6]) / 2, top(56)}), "120.00");
    EXPECT_EQ(surface.Find("Übertrag"), nullptr);
    EXPECT_EQ(surface.Find("Zwischensumme"), nullptr);
    // rfind from position 0 tests for the prefix, so no page number of any form appears on screen.
    for (const auto& text : surface.texts)
        EXPECT_NE(text.text.rfind("Blatt-Nr.", 0), 0u) << text.text;
}

} // namespace
