/*
 * Checks the page that works out billing thicknesses by compensating shortfalls with surpluses,
 * printed through the BillingReportTest fixture. Each test sets lot fields and adds points on the
 * builder, then calls Load and then DrawCompensation in that order, because the draw reads the
 * loaded evaluation. It then checks texts, fonts and rules on the recording surface at page
 * coordinates.
 */
#include "BillingReportFixture.h"

#include "base/Printf.h"

#include <gmock/gmock.h>

namespace {

// The small lot: DS, BS and TS at four points; means DS 4.00, BS 8.10, TS 9.50.
class CompensationReportTest : public BillingReportTest {
protected:
    // The existing means come out if each value is read as the depth down to the layer's bottom:
    // BS is 48.4 / 4 − 4.00 = 8.10 and TS is 86.4 / 4 − 12.10 = 9.50.
    void AddFourPoints() {
        AddPoint(1, 0.01f, {4.5f, 12.1f, 0, 20.7f, 0});
        AddPoint(2, 0.02f, {3.2f, 11.7f, 0, 22.3f, 0});
        AddPoint(3, 0.03f, {4.0f, 12.0f, 0, 22.0f, 0});
        AddPoint(4, 0.04f, {4.3f, 12.6f, 0, 21.4f, 0});
    }

    // The texts of table row r: label, SD, Ist, surplus, shortfall, billing thickness.
    std::vector<std::string> Row(int r) const {
        const int top = Y(19 + 2 * r) - kLineHeight / 2;
        std::vector<std::string> texts;
        // The first x is the label column and the other five are the column positions the report
        // uses for its values; a shift in any column breaks every row comparison.
        for (int x : {X11(1), 512, 732, 952, 1172, 1458})
            texts.push_back(TextAt({x, top}));
        return texts;
    }

    // This is the y of the signature rules: from the page top at −80, 63 lines down, then 23 units
    // back up.
    static constexpr int kSignatureRules = -80 - 63 * kLineHeight + 23;
};

using ::testing::ElementsAre;

TEST_F(CompensationReportTest, LayersRemarksLegendAndSignatures) {
    // The place is printed before the date on the place-and-date line.
    builder->lot.AD_Ort = "Kiel";
    AddFourPoints();
    Load();
    DrawCompensation();

    const auto* title = At({kMiddle, Y(10)});
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Ermittlung der Abrechnungsdicke");
    // The font height is negative, here 16 at a scale of 3.
    EXPECT_EQ(title->font.height, -16 * 3);
    EXPECT_EQ(TextAt({kMiddle, Y(12) + 14}), evaluation->Title());
    EXPECT_EQ(TextAt({kMiddle, Y(13)}), "(Ausgleich der Minderdicke mit der Mehrdicke aller "
                                        "darüberliegender Schichten)");
    EXPECT_EQ(TextAt({X11(1), Y(15) - 21}), "Mischgut");
    EXPECT_EQ(TextAt({930 + 132, Y(15) - 21}), "Mehr- oder Minderdicke");
    EXPECT_EQ(TextAt({1458, Y(18) + 7}), "[cm]");

    // Only the layers of the lot, without gaps; the empty free rows are left out.
    EXPECT_THAT(Row(0), ElementsAre("Deckschicht", "4.0", "4.00", "<none>", "<none>", "4.00"));
    // BS has 8.10 against an SD of 8.0, so its surplus is 0.10; giving that away bills BS at 8.00.
    EXPECT_THAT(Row(1), ElementsAre("Binderschicht", "8.0", "8.10", "0.10", "<none>", "8.00"));
    // TS falls 0.50 short of 10.0 and receives BS's 0.10: 9.50 + 0.10 = 9.60.
    EXPECT_THAT(Row(2), ElementsAre("Tragschicht", "10.0", "9.50", "<none>", "0.50", "9.60"));
    EXPECT_THAT(Row(3), ElementsAre("<none>", "<none>", "<none>", "<none>", "<none>", "<none>"));

    EXPECT_EQ(TextAt({X11(2), Y(35)}), "Bemerkungen:    ");
    // With the default settings the first remark is the generated compensation sentence, not a
    // stored text.
    EXPECT_EQ(TextAt({X11(2) + 17, Y(35) + 7}),
              "Ausgleich: 0.10 cm von 'Binderschicht' 8.10 nach 'Tragschicht 1' 9.50");
    const auto* legend = surface.Find(
        "Zum Ausgleich von Minderdicken einer Schicht werden an den Messstellen im Rahmen");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->at, (Point{X11(2), Y(54) + 20}));
    EXPECT_EQ(legend->font.height, -11 * 3);
    EXPECT_EQ(TextAt({X11(2), Y(56) + 20}), "unbegrenzt berücksichtigt.");
    EXPECT_EQ(TextAt({X11(2), Y(57) + 20}), "<none>");

    EXPECT_EQ(TextAt({X11(1), Y(58)}), "Aufgestellt AN:");
    EXPECT_EQ(TextAt({X11(4) + 88, Y(58)}), "Ort / Datum:");
    EXPECT_EQ(TextAt({X11(8) - 44, Y(58)}), "Geprüft AG:");
    // An unset date prints as the first of January 2000.
    EXPECT_EQ(TextAt({X11(4) + 88, -80 - 63 * kLineHeight + 2 * kLineHeight + 2}),
              "Kiel, den 01.01.2000");
    // There are three rules at this height: contractor, place and date, and client.
    EXPECT_EQ(LinesAtY(kSignatureRules).size(), 3u);
    EXPECT_TRUE(surface.HasLine({X11(4) - 88, kSignatureRules}, {X11(7) - 88, kSignatureRules}));

    EXPECT_TRUE(surface.HasLine({kLeft, Y(33)}, {kRight, Y(33)}));
    EXPECT_TRUE(surface.HasLine({930 + 132, Y(17)}, {930 + 132, Y(33)}));
    // The writing line for remarks is dotted and spans columns 2 to 9.
    const auto* writing = surface.FindLine({X11(2), Y(37) - 21}, {X11(9), Y(37) - 21});
    ASSERT_NE(writing, nullptr);
    EXPECT_EQ(writing->pen.style, PenStyle::Dot);
}

TEST_F(CompensationReportTest, StoredResultsWithBothBaseCoursesAndAFreeRow) {
    edition.OptZTVA_2026 = 1;
    auto& lot = builder->lot;
    lot.Tragschicht2_ID = 4;
    lot.Soll_Tragschicht2 = 8;
    // Together with OptZTVA_2026 this selects the subtitle and legend that compensate only from
    // the layer directly above.
    lot.Ausgleich_nur1Schicht = 1;
    // With automatic calculation off, the billing column shows the stored AD_ values, for example
    // TS at 9.80 instead of a computed value.
    lot.autom_Berechnung = 0;
    lot.AD_Tragschicht = 9.8f;
    lot.AD_Abi1 = 8.1f;
    lot.AD_Deckschicht = 4.0f;
    // The free row OB2 appears after both base courses, as row 4, with its stored SD, Ist and
    // billing thickness.
    lot.Name_OB2 = "Bankett";
    lot.Soll_OB2 = 5;
    lot.Ist_OB2 = 4.5f;
    lot.AD_OB2 = 4.5f;
    lot.AD_Bemerk1 = "Ausgleich von Hand";
    lot.AD_Bemerk3 = "Zeile 3";
    // Leaving out the contractor drops its caption and its rule, so only two rules remain.
    setup.options.withoutPreparedByContractor = true;
    AddFourPoints();
    Load();
    DrawCompensation();

    EXPECT_EQ(TextAt({kMiddle, Y(13)}), "(Ausgleich der Minderdicke mit der Mehrdicke der "
                                        "unmittelbar darüberliegenden Schicht)");
    EXPECT_EQ(Row(2)[0], "Tragschicht2");
    EXPECT_EQ(Row(2)[1], "8.0");
    EXPECT_THAT(Row(3), ElementsAre("Tragschicht 1", "10.0", "9.50", "<none>", "0.50", "9.80"));
    EXPECT_THAT(Row(4), ElementsAre("Bankett", "5.0", "4.50", "<none>", "0.50", "4.50"));
    EXPECT_EQ(Row(5)[0], "<none>");

    EXPECT_EQ(TextAt({X11(2) + 17, Y(35) + 7}), "Ausgleich von Hand");
    // The third remark stands three lines below the first.
    EXPECT_EQ(TextAt({X11(2) + 17, Y(35) + 7 - 3 * kLineHeight}), "Zeile 3");
    EXPECT_EQ(TextAt({X11(2), Y(55) + 20}),
              "der Abzugsberechnung die Mehreinbaudicke der unmittelbar darüberliegenden Schicht");
    EXPECT_EQ(TextAt({X11(2), Y(57) + 20}),
              "Ausnahme: Mehreinbaudicken von Deckschichten werden nicht zum Ausgleich "
              "herangezogen.");

    EXPECT_EQ(surface.Find("Aufgestellt AN:"), nullptr);
    EXPECT_NE(surface.Find("Geprüft AG:"), nullptr);
    EXPECT_EQ(LinesAtY(kSignatureRules).size(), 2u);
    EXPECT_FALSE(surface.HasLine({kLeft + 21, kSignatureRules}, {X11(2), kSignatureRules}));
}

// A long title is printed smaller and on two lines, never beyond the frame.
TEST_F(CompensationReportTest, LongRegulationTitleStaysInsideTheFrame) {
    UseLongRegulationTitle();
    AddFourPoints();
    Load();
    // The title must be longer than 160 characters, which forces the smaller two-line layout.
    ASSERT_GT(evaluation->Title().size(), 160u);
    EXPECT_THAT(evaluation->Title(), ::testing::EndsWith("gemäß SH"));
    DrawCompensation();
    ExpectRegulationTitleInsideTheFrame(2);
}

} // namespace
