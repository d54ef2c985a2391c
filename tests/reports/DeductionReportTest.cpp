#include "BillingReportFixture.h"

#include "reports/DeductionPaging.h"
#include "reports/FormatText.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// The geometry of page 1: 54 sub-lines of g = 39 below line 14, the label column from
// L = left + unit / 6 to x[2], the right table edge R = right - unit / 6.
constexpr int kY14 = -80 - 14 * 43 - 2;
constexpr int kG = 39;
constexpr int kL = 50 + 176 / 6;
constexpr int kR = 1990 - 176 / 6;
constexpr int kX2 = 50 + 2 * 176;

int Below(int m, double subLines) {
    return m - static_cast<int>(subLines * kG);
}

class DeductionReportTest : public BillingReportTest {
protected:
    // The small lot: DS, BS and TS at four points, each standing for 25 m².
    void AddFourPoints() {
        AddPoint(1, 0.01f, {4.5f, 12.1f, 0, 20.7f, 0});
        AddPoint(2, 0.02f, {3.2f, 11.7f, 0, 22.3f, 0});
        AddPoint(3, 0.03f, {4.0f, 12.0f, 0, 22.0f, 0});
        AddPoint(4, 0.04f, {4.3f, 12.6f, 0, 21.4f, 0});
    }

    // A lot of only a base course (its limit is the SD) whose `count` points each lie
    // 1.5 cm below it.
    void AddBaseCoursePointsBelow(int count) {
        auto& lot = builder->lot;
        lot.Deckschicht_ID = 0;
        lot.Binderschicht_ID = 0;
        lot.Soll_Deckschicht = 0;
        lot.Soll_Abi1 = 0;
        masks = {4, 0, 0, 0, 0};
        for (int i = 1; i <= count; ++i)
            AddPoint(static_cast<float>(i), 0.01f * static_cast<float>(i), {8.5f, 0, 0, 0, 0});
    }

    // Whether a text stands anywhere on the page.
    bool Printed(const std::string& text) const { return surface.Find(text) != nullptr; }
};

TEST_F(DeductionReportTest, FirstPageUnitPricesMeansAndTotals) {
    AddFourPoints();
    Load();
    ASSERT_EQ(DeductionPages(), 2);
    DrawDeduction(1);

    EXPECT_EQ(TextAt({X11(8), Y(3)}), "Blatt-Nr.: 1 von 2");
    EXPECT_EQ(TextAt({kMiddle, Y(10)}),
              "Ermittlung des Abzugs bei Unterschreitung der Einbaudicke");
    EXPECT_TRUE(surface.HasLine({kLeft, kY14}, {kRight, kY14}));

    // Unit prices: m = y[14] - 2 g, eight columns of b = 194 from x[2].
    const int m1 = Below(kY14, 2);
    EXPECT_EQ(TextAt({kL, m1 + 54}), "Ermittlung der Abrechnungseinheitspreise");
    EXPECT_EQ(TextAt({kX2 + 194, Below(m1, 0.1)}), "Abrechnungs-");
    EXPECT_EQ(TextAt({kX2 + 194, Below(m1, 1.1)}), "dicke");
    EXPECT_EQ(TextAt({kX2 + 5 * 194, Below(m1, 2.1)}), "[EUR]");
    const int ts = Below(m1, 3.4);
    EXPECT_EQ(TextAt({X11(1), ts}), "Tragschicht");
    EXPECT_EQ(TextAt({kX2 + 194 + 7, ts}), "9.60");
    EXPECT_EQ(TextAt({kX2 + 3 * 194 + 7, ts}), "10.0");
    EXPECT_EQ(TextAt({kX2 + 5 * 194 + 7, ts}), "20.00");
    EXPECT_EQ(TextAt({kX2 + 7 * 194 + 7, ts}), "19.20");
    // The lot has no second base course: its row has a label but no values.
    EXPECT_EQ(TextAt({X11(1), Below(m1, 5.4)}), "Tragschicht2");
    EXPECT_EQ(TextAt({kX2 + 7 * 194 + 7, Below(m1, 5.4)}), "<none>");
    // Decke (values by Einzel_Decke) and the package (only its summed price) with " 2)".
    const int decke = Below(m1, 11.4);
    EXPECT_EQ(TextAt({X11(1), decke}), "Decke");
    EXPECT_EQ(TextAt({X11(1) + 5 * 18 / 2, decke}), " 2)");
    EXPECT_EQ(TextAt({kX2 + 5 * 194 + 7, decke}), "25.00");
    const int package = Below(m1, 13.4);
    EXPECT_EQ(TextAt({X11(1), package}), "Decke + TS");
    EXPECT_EQ(TextAt({kX2 + 194 + 7, package}), "<none>");
    EXPECT_EQ(TextAt({kX2 + 7 * 194 + 7, package}), "44.20");

    // Means: m = y[14] - 19 g, fifty parts r = 31.18 from x[2].
    const int m2 = Below(kY14, 19);
    const double r = (kR - kX2) / 50.0;
    const auto at = [&](double k) { return kX2 + static_cast<int>(k * r); };
    EXPECT_EQ(TextAt({kL, m2 + 54}), "Ermittlung des Abzugs aufgrund der Mittelwerte");
    const int tsMean = Below(m2, 3.4);
    EXPECT_EQ(TextAt({X11(1) + 11 * 18 / 2, tsMean}), " 1)");
    EXPECT_EQ(TextAt({at(6.25), tsMean}), "0.40");
    EXPECT_EQ(TextAt({at(16.25), tsMean}), "10.0");
    EXPECT_EQ(TextAt({at(21), tsMean}), "3.75");
    EXPECT_EQ(TextAt({at(29.25), tsMean}), "19.20");
    EXPECT_EQ(TextAt({at(40.25), tsMean}), "1000.00");
    EXPECT_EQ(TextAt({kR - static_cast<int>(2 * r), tsMean}), "2880.00");
    // The binder course is not deducted by its mean under the earlier rules.
    EXPECT_EQ(TextAt({kR - static_cast<int>(2 * r), Below(m2, 7.4)}), "<none>");

    // Totals: m = y[14] - 34 g, six parts c from x[2], amounts at a centre + 3/8 c.
    const int m3 = Below(kY14, 34);
    const double c = (kR - kX2) / 6.0;
    const int shift = static_cast<int>(3 * c / 8);
    const auto column = [&](int k) { return kX2 + static_cast<int>(k * c) + shift; };
    EXPECT_EQ(TextAt({(kL + kX2) / 2, Below(m3, 3)}), "1");
    const int tsTotal = Below(m3, 4.6);
    EXPECT_EQ(TextAt({column(1), tsTotal}), "54.00");
    EXPECT_EQ(TextAt({column(3), tsTotal}), "2880.00");
    EXPECT_EQ(TextAt({column(5), tsTotal}), "2880.00");
    const int dsTotal = Below(m3, 10.6);
    EXPECT_EQ(TextAt({column(1), dsTotal}), "46.87");
    EXPECT_EQ(TextAt({column(5), dsTotal}), "46.87");
    EXPECT_EQ(TextAt({kX2 + static_cast<int>(4 * c) - 22, Below(m3, 16.6)}), "Gesamtabzug");
    EXPECT_EQ(TextAt({column(5), Below(m3, 16.6)}), "2926.87");
    // The package has no deduction by the mean: its cell is crossed out.
    const int x3 = kX2 + static_cast<int>(2 * c);
    const int x4 = kX2 + static_cast<int>(4 * c);
    EXPECT_TRUE(surface.HasLine({x3, Below(m3, 14)}, {x4, Below(m3, 16)}));
    EXPECT_TRUE(surface.HasLine({x3, Below(m3, 16)}, {x4, Below(m3, 14)}));
    EXPECT_EQ(TextAt({kL + 44, Below(m3, 16.5)}),
              "1)  = Schicht(enpaket) wurde in der Abzugsberechnung berücksichtigt");
    EXPECT_EQ(TextAt({kL + 44, Below(m3, 17.25)}),
              "2)  = Berechnung des EP durch Summierung der EP der Einzelschichten");
}

TEST_F(DeductionReportTest, NothingDeductedPrintsOneSentence) {
    settings.Einzel = {};
    settings.Mittel = {};
    settings.EP_berechnen = 1;
    AddFourPoints();
    Load();
    EXPECT_EQ(DeductionPages(), 1);
    DrawDeduction(1);
    EXPECT_EQ(TextAt({kL, Below(kY14, 18.6)}),
              "Es gibt keinen Abzug durch Unterschreitung der Einbaudicke");
    EXPECT_FALSE(Printed("Ermittlung des Abzugs aufgrund der Mittelwerte"));
    EXPECT_FALSE(Printed("Ermittlung des Gesamtabzuges"));
    // The billing unit price of a package is computed: no "2)" note or footnote.
    EXPECT_FALSE(Printed(" 2)"));
    EXPECT_FALSE(Printed("2)  = Berechnung des EP durch Summierung der EP der Einzelschichten"));
    // With EP_berechnen the package row shows billing thickness, SD and offer price.
    const int package = Below(Below(kY14, 2), 13.4);
    EXPECT_EQ(TextAt({kX2 + 194 + 7, package}), "21.60");
    EXPECT_EQ(TextAt({kX2 + 5 * 194 + 7, package}), "45.00");
}

TEST_F(DeductionReportTest, SingleValuePageWithCompensationAndDeductionSections) {
    AddFourPoints();
    Load();
    DrawDeduction(2);
    EXPECT_EQ(TextAt({X11(8), Y(3)}), "Blatt-Nr.: 2 von 2");
    EXPECT_EQ(TextAt({kMiddle, Y(10)}), "Ermittlung des Abzugs aufgrund der Einzelwerte");

    // The first section hangs three lines below line 14; its rows start three lines lower.
    const int left1 = 50 + 176 / 14;
    const double q = (1990 - 176 / 14 - left1) / 47.0;
    const int o = kY14 - 3 * 43;
    EXPECT_EQ(TextAt({left1, o + 57}), "Ausgleich Einzelwerte Tragschicht");
    const int row = o - 3 * 43 - 14;
    EXPECT_EQ(TextAt({left1 + static_cast<int>(2.5 * q) + 22, row}), "1");
    EXPECT_EQ(TextAt({left1 + static_cast<int>(9 * q), row}), "8.6");
    EXPECT_EQ(TextAt({left1 + static_cast<int>(28 * q), row}), "0.1");
    EXPECT_EQ(TextAt({left1 + static_cast<int>(35 * q), row}), "8.7");
    EXPECT_EQ(TextAt({left1 + static_cast<int>(43.5 * q), row}), "0.30");
    EXPECT_EQ(TextAt({left1 + static_cast<int>(2.5 * q) + 22, row - 43}), "4");
    // Two rows, one line more, then the closing rule; the next section follows 3 lines on.
    const int closing = row + 14 - 3 * 43;
    EXPECT_TRUE(surface.HasLine({left1, closing}, {1990 - 176 / 14, closing}));
    EXPECT_EQ(TextAt({left1, closing - 3 * 43 + 57}), "Ausgleich Einzelwerte Binderschicht");

    EXPECT_TRUE(Printed("Abzüge Einzelwerte Tragschicht"));
    EXPECT_TRUE(Printed("Abzüge Einzelwerte Deckschicht"));
    EXPECT_TRUE(Printed("46.87"));
    EXPECT_EQ(surface.FindAll("Summe").size(), 2u);
    EXPECT_FALSE(Printed("Zwischensumme"));
}

// A lot of only a base course (its limit is the SD), 45 points below its limit: the
// deduction section takes 39 rows on page 2 and continues on page 3.
TEST_F(DeductionReportTest, ADeductionSectionContinuesOnTheNextPage) {
    AddBaseCoursePointsBelow(45);
    Load();
    ASSERT_EQ(DeductionPages(), 3);

    const int left2 = 50 + 176 / 6;
    const double s = (1990 - 176 / 6 - left2) / 56.0;
    const int amountX = 1990 - 176 / 6 - 3 * 176 / 8;
    const int numberX = left2 + static_cast<int>(2.5 * s) + 22;
    const int sumCaptionX = left2 + static_cast<int>(47.5 * s) - 5 * 176 / 24;
    const int firstRow = kY14 - 6 * 43 - 14;

    DrawDeduction(2);
    EXPECT_EQ(TextAt({left2, kY14 - 3 * 43 + 57}), "Abzüge Einzelwerte Tragschicht");
    EXPECT_EQ(TextAt({numberX, firstRow}), "1");
    EXPECT_EQ(TextAt({left2 + static_cast<int>(10 * s), firstRow}), "1.50");
    EXPECT_EQ(TextAt({left2 + static_cast<int>(19.5 * s), firstRow}), "10.0");
    EXPECT_EQ(TextAt({left2 + static_cast<int>(26.5 * s), firstRow}), "3.75");
    EXPECT_EQ(TextAt({left2 + static_cast<int>(33 * s) + 5 * 176 / 24, firstRow}), "17.00");
    EXPECT_EQ(TextAt({left2 + static_cast<int>(47.5 * s) - 11 * 176 / 24, firstRow}), "25.00");
    EXPECT_EQ(TextAt({amountX, firstRow}), "239.06");
    EXPECT_EQ(TextAt({numberX, firstRow - 38 * 43}), "39");
    EXPECT_EQ(TextAt({numberX, firstRow - 39 * 43}), "<none>");
    const int closing2 = firstRow + 14 - 40 * 43;
    EXPECT_EQ(TextAt({sumCaptionX, closing2 - 14}), "Zwischensumme");
    EXPECT_EQ(TextAt({amountX, closing2 - 14}), "9323.34");
    // The box of the sum ends two lines below the closing rule, one line above the frame.
    EXPECT_TRUE(surface.HasLine({left2 + static_cast<int>(47.5 * s), closing2 - 86},
                                {1990 - 176 / 6, closing2 - 86}));
    EXPECT_GE(closing2 - 86, -80 - 63 * 43);

    DrawDeduction(3);
    EXPECT_EQ(TextAt({X11(8), Y(3)}), "Blatt-Nr.: 3 von 3");
    EXPECT_EQ(TextAt({left2, kY14 - 3 * 43 + 57}), "Abzüge Einzelwerte Tragschicht (Fortsetzung)");
    EXPECT_EQ(TextAt({left2 + static_cast<int>(5.5 * s) - 14, firstRow}), "Übertrag");
    EXPECT_EQ(TextAt({amountX, firstRow}), "9323.34");
    EXPECT_EQ(TextAt({numberX, firstRow - 43}), "40");
    EXPECT_EQ(TextAt({numberX, firstRow - 6 * 43}), "45");
    const int closing3 = firstRow + 14 - 8 * 43;
    EXPECT_EQ(TextAt({sumCaptionX, closing3 - 14}), "Summe");
    EXPECT_EQ(TextAt({amountX, closing3 - 14}), "10757.70");
}

// Under the 25 rules a point's base-course deduction that the package outweighs is shown in
// parentheses, adds nothing, and the page explains it.
TEST_F(DeductionReportTest, NotGrantedDeductionsInParenthesesAndTheirNote) {
    edition.OptZTVA_2026 = 1;
    edition.ED_DEBI = 0;
    edition.ED_DEBIATS = 0;
    AddFourPoints();
    Load();
    DrawDeduction(1);
    EXPECT_EQ(TextAt({X11(1), Below(Below(kY14, 2), 13.4)}), "DS+BS+TS");
    EXPECT_EQ(TextAt({X11(1), Below(Below(kY14, 2), 11.4)}), "<none>");
    const std::string note = "Spalte Abzug = In Klammern gesetzte Werte ergeben keinen Abzug "
                             "aufgrund der angewendeten Vorschrift.";
    const int pages = DeductionPages();
    ASSERT_EQ(pages, 3);
    DrawDeduction(2);
    EXPECT_TRUE(Printed("(72.00)"));
    const auto* explained = surface.Find(note);
    ASSERT_NE(explained, nullptr);
    EXPECT_EQ(explained->at.x, kL + 52);
    EXPECT_EQ(explained->font.height, -8 * 3);
    // The package's own page has nothing in parentheses and no note.
    DrawDeduction(3);
    EXPECT_TRUE(Printed("Abzüge Einzelwerte Deck- + Binder- + Tragschicht"));
    EXPECT_TRUE(Printed("4.50"));
    EXPECT_FALSE(Printed(note));
}

// A long title is printed smaller and on two lines on every page, never beyond the frame.
TEST_F(DeductionReportTest, LongRegulationTitleStaysInsideTheFrame) {
    UseLongRegulationTitle();
    AddFourPoints();
    Load();
    for (int page = 1; page <= DeductionPages(); ++page) {
        DrawDeduction(page);
        ExpectRegulationTitleInsideTheFrame(2);
    }
}

// Under the 25 rules the Decke row of the means and totals carries most of the deduction:
// it is labelled with its section title, at size 8 on two lines inside the label column,
// from 0.3 g above the row's text top.
TEST_F(DeductionReportTest, DeckeRowUnderThe25RulesIsLabelled) {
    edition.OptZTVA_2026 = 1;
    settings.Mittel[kItemDecke] = 1;
    AddFourPoints();
    Load();
    DrawDeduction(1);
    // The unit-price row stays empty.
    EXPECT_EQ(TextAt({X11(1), Below(Below(kY14, 2), 11.4)}), "<none>");
    for (const int top : {Below(Below(kY14, 19), 11.4), Below(Below(kY14, 34), 12.6)}) {
        const int first = top + static_cast<int>(0.3 * kG);
        EXPECT_EQ(TextAt({X11(1), first}), "Deckschicht +") << top;
        EXPECT_EQ(TextAt({X11(1), first - 27}), "Binderschicht") << top;
        for (const auto* text : surface.TextsBetween(first, first - 28)) {
            if (text->at.x != X11(1))
                continue;
            EXPECT_EQ(text->font.height, -8 * 3);
            const int width = CodePoints(text->text) * 12;
            EXPECT_GE(text->at.x - width / 2, kL) << text->text;
            EXPECT_LE(text->at.x + width / 2, kX2) << text->text;
        }
        // The note of the row stands at the column's edge.
        EXPECT_EQ(TextAt({kX2 - 17 - 36, first}), " 1)") << top;
    }
}

// The report ends with the signature block at the foot of its last page; the print
// options leave out the two parties.
TEST_F(DeductionReportTest, SignatureBlockOnTheLastPage) {
    builder->lot.AD_Ort = "Kiel";
    AddFourPoints();
    Load();
    const int pages = DeductionPages();
    ASSERT_EQ(pages, 2);
    DrawDeduction(1);
    EXPECT_FALSE(Printed("Ort / Datum:"));
    DrawDeduction(2);
    EXPECT_EQ(TextAt({X11(1), Y(58)}), "Aufgestellt AN:");
    EXPECT_EQ(TextAt({X11(4) + 176 / 2, Y(58)}), "Ort / Datum:");
    EXPECT_EQ(TextAt({X11(8) - 176 / 4, Y(58)}), "Geprüft AG:");
    const auto* place = surface.Find("Kiel, den 01.01.2000");
    ASSERT_NE(place, nullptr);
    // Nothing else of the page reaches down into the block.
    for (const auto& text : surface.texts) {
        if (text.at.y <= Y(57)) {
            EXPECT_THAT(text.text,
                        ::testing::AnyOf("Aufgestellt AN:", "Ort / Datum:", "Geprüft AG:",
                                         "Kiel, den 01.01.2000", FooterText()));
        }
    }

    setup.options.withoutPreparedByContractor = true;
    setup.options.withoutCheckedByClient = true;
    DrawDeduction(2);
    EXPECT_TRUE(Printed("Ort / Datum:"));
    EXPECT_FALSE(Printed("Aufgestellt AN:"));
    EXPECT_FALSE(Printed("Geprüft AG:"));
}

struct SignaturePageCase {
    const char* name;
    int points;   // of the base-course lot, each 1.5 cm below its limit
    bool deducts; // Einzel and Mittel flags as set up, or none
    int pages;
    bool pageOfItsOwn; // the last page holds only the block
};

void PrintTo(const SignaturePageCase& c, std::ostream* os) {
    *os << c.name;
}

class SignaturePageTest : public DeductionReportTest,
                          public ::testing::WithParamInterface<SignaturePageCase> {};

// Page 1 is full down to the frame when anything is deducted; a single-value page whose
// bottom is taken passes the block to a page of its own.
TEST_P(SignaturePageTest, SignatureBlockFindsRoom) {
    const SignaturePageCase& c = GetParam();
    AddBaseCoursePointsBelow(c.points);
    if (!c.deducts) {
        settings.Einzel = {};
        settings.Mittel = {};
    }
    Load();
    ASSERT_EQ(DeductionPages(), c.pages);
    DrawDeduction(c.pages);
    EXPECT_TRUE(Printed("Ort / Datum:"));
    EXPECT_EQ(TextAt({X11(8), Y(3)}), c.pages == 1 ? "Blatt-Nr.: 1 von 1"
                                                   : "Blatt-Nr.: " + std::to_string(c.pages) +
                                                         " von " + std::to_string(c.pages));
    EXPECT_EQ(TextAt({kMiddle, Y(10)}),
              c.pageOfItsOwn || c.pages == 1
                  ? "Ermittlung des Abzugs bei Unterschreitung der Einbaudicke"
                  : "Ermittlung des Abzugs aufgrund der Einzelwerte");
    EXPECT_EQ(Printed("Summe"), !c.pageOfItsOwn && c.pages > 1);
    for (int page = 1; page < c.pages; ++page) {
        DrawDeduction(page);
        EXPECT_FALSE(Printed("Ort / Datum:")) << page;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignaturePageTest,
    ::testing::Values(SignaturePageCase{"NothingDeducted", 4, false, 1, false},
                      SignaturePageCase{"RoomBelowTheRows", 30, true, 2, false},
                      SignaturePageCase{"RowsFillPageTwo", 39, true, 3, true},
                      SignaturePageCase{"ContinuedOnPageThree", 45, true, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Pieces(const std::vector<SingleValuePage>& pages) {
    std::vector<std::string> texts;
    for (const auto& page : pages) {
        std::string text;
        for (const auto& piece : page)
            text += (text.empty() ? "" : " ") + std::to_string(piece.section) + ":" +
                    std::to_string(piece.firstRow) + "+" + std::to_string(piece.rowCount) +
                    (piece.continued ? "<" : "") + (piece.continues ? ">" : "");
        texts.push_back(text);
    }
    return texts;
}

TEST(DeductionPagingTest, SectionsFillPagesOf49Lines) {
    const SingleValueSection compensation{true, 0, 0};
    const SingleValueSection deduction{false, 0, 0};
    const auto with = [](SingleValueSection section, int rows) {
        section.rows = rows;
        return section;
    };
    struct Case {
        const char* name;
        std::vector<SingleValueSection> sections;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"no rows", {with(deduction, 0)}, {}},
        {"39 deductions fit", {with(deduction, 39)}, {"0:0+39"}},
        {"the 40th goes on", {with(deduction, 40)}, {"0:0+39>", "0:39+1<"}},
        {"41 compensations fit", {with(compensation, 41)}, {"0:0+41"}},
        {"the 42nd goes on", {with(compensation, 42)}, {"0:0+41>", "0:41+1<"}},
        // 12 lines remain after the compensation: the deduction starts and breaks at once.
        {"deduction starts in 12 lines",
         {with(compensation, 30), with(deduction, 10)},
         {"0:0+30 1:0+2>", "1:2+8<"}},
        {"11 lines are too few",
         {with(compensation, 31), with(deduction, 10)},
         {"0:0+31", "1:0+10"}},
        // 10 lines remain after the first compensation: the second starts; 9 are too few.
        {"compensations",
         {with(compensation, 32), with(compensation, 2), with(compensation, 33),
          with(compensation, 2)},
         {"0:0+32 1:0+2", "2:0+33", "3:0+2"}},
        {"99 deductions", {with(deduction, 99)}, {"0:0+39>", "0:39+38<>", "0:77+22<"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pieces(PlanSingleValuePages(c.sections)), c.pages) << c.name;
}

} // namespace
