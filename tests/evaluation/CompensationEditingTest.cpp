/*
 * Tests the steps between the compensation dialog and the stored lot. It checks how typed
 * thicknesses are parsed, how free-row balances are kept, and which regional rule locks the
 * one-layer choice. It also checks how StoreCompensationInLot copies a CAusgleichsberechnung into
 * the lot's AD, OB and remark fields, where manual mode keeps the values and automatic mode clears
 * them. The fixture tests run SaveCompensation on an evaluated billing lot. They then check the
 * database record, the caller's lot, the evaluation's lot, the compensation and the column billing
 * texts. Further tests cover dialog preparation and the fallback order for the place.
 */
#include "evaluation/CompensationEditing.h"
#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/EvaluationLoad.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"
#include "records/Stationing.h"
#include "support/BillingEvaluationFixture.h"

#include <gmock/gmock.h>

namespace {

using Index = CAusgleichsberechnung::LayerIndex;

// Comma and point both work as the decimal separator, values round to two decimals, and trailing
// text such as " cm" is ignored. Empty, zero, negative and non-numeric input all give an empty
// text.
TEST(CompensationEditingTest, TypedNumbersAreReadWithEitherSeparator) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"4,5", "4.50"}, {"4.567", "4.57"}, {"12", "12.00"}, {"3.2 cm", "3.20"},
        {"", ""},        {"0", ""},         {"-1,5", ""},    {"abc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedThicknessText(c.typed), c.shown) << c.typed;
}

// Mehr is Ist − SD and Minder is SD − Ist; for 4.0 and 3.25, Minder is 0.75. If either value is
// zero, both results are zero.
TEST(CompensationEditingTest, FreeRowBalanceNeedsBothValues) {
    const struct {
        double sd, ist, mehr, minder;
    } cases[] = {
        {4.0, 4.5, 0.5, 0}, {4.0, 3.25, 0, 0.75}, {4.0, 4.0, 0, 0}, {0, 3.5, 0, 0}, {4.0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CAusgleichZeile row;
        row.SD = c.sd;
        row.Ist = c.ist;
        // Preset to 9 so each case proves the call overwrites both fields, including with zero.
        row.Mehr = 9; // left over from an earlier entry
        row.Minder = 9;
        UpdateFreeRowBalance(row);
        EXPECT_DOUBLE_EQ(row.Mehr, c.mehr) << c.sd << " " << c.ist;
        EXPECT_DOUBLE_EQ(row.Minder, c.minder) << c.sd << " " << c.ist;
    }
}

// Only SpAuswertung 2 locks the choice, and it forces Ausgleich_nur1Schicht to 0 whatever was
// chosen. The other values keep the chosen setting.
TEST(CompensationEditingTest, SachsenAnhaltCompensatesWithAllLayersAbove) {
    const struct {
        int32_t regional, chosen, expected;
        bool locked;
    } cases[] = {
        {0, 1, 1, false}, {1, 1, 1, false}, {2, 1, 0, true}, {2, 0, 0, true}, {3, 1, 1, false}};
    for (const auto& c : cases) {
        CBauleistung lot;
        lot.SpAuswertung = c.regional;
        lot.Ausgleich_nur1Schicht = c.chosen;
        EXPECT_EQ(OneLayerChoiceLocked(lot), c.locked) << c.regional;
        ApplyCompensationModeRule(lot);
        EXPECT_EQ(lot.Ausgleich_nur1Schicht, c.expected) << c.regional;
    }
}

// A compensation as the dialog leaves it in manual mode.
CAusgleichsberechnung ManualResult() {
    CAusgleichsberechnung compensation;
    compensation.Layer(Index::kDS).AD = 4.25;
    compensation.Layer(Index::kBS).AD = 5.5;
    compensation.Layer(Index::kTS).AD = 10.75;
    compensation.Layer(Index::kTS2).AD = 7.0;
    compensation.Layer(Index::kFS).AD = 15.0;
    // freeRows[0] lands in the OB2 lot fields and freeRows[1] in the OB1 fields, as the checks
    // below show.
    compensation.freeRows[0] = {3.0, 3.5, 0, 0.5, 3.25};
    compensation.freeRows[1] = {2.0, 1.5, 0.5, 0, 1.75};
    compensation.freeRowNames = {"Haftkleber", "Ausgleichsschicht"};
    for (int i = 0; i < kRemarkLines; ++i)
        compensation.remarks[static_cast<size_t>(i)] = "Zeile " + std::to_string(i + 1);
    compensation.remarkCount = kRemarkLines;
    compensation.place = "Lübeck";
    compensation.date = 1720000000;
    return compensation;
}

TEST(CompensationEditingTest, ManualResultsAreStoredAndAutomaticClearsThem) {
    // Runs once in manual and once in automatic mode. The lot starts with stale values so that
    // clearing can be seen.
    for (const int automatic : {0, 1}) {
        CBauleistung lot;
        lot.AD_Deckschicht = 1;
        lot.Name_OB1 = "alt";
        lot.AD_Bemerk12 = "alt";
        lot.autom_Berechnung = automatic;
        StoreCompensationInLot(ManualResult(), lot);
        // The value each field should hold: the dialog value in manual mode, zero or empty in
        // automatic mode.
        const auto stored = [&](float value) { return automatic ? 0.0f : value; };
        const auto text = [&](const char* value) { return automatic ? "" : std::string(value); };
        EXPECT_FLOAT_EQ(lot.AD_Deckschicht, stored(4.25f));
        EXPECT_FLOAT_EQ(lot.AD_Abi1, stored(5.5f));
        EXPECT_FLOAT_EQ(lot.AD_Tragschicht, stored(10.75f));
        EXPECT_FLOAT_EQ(lot.AD_Tragschicht2, stored(7.0f));
        EXPECT_FLOAT_EQ(lot.AD_Fundchicht, stored(15.0f));
        EXPECT_FLOAT_EQ(lot.Soll_OB2, stored(3.0f));
        EXPECT_FLOAT_EQ(lot.Ist_OB2, stored(3.5f));
        EXPECT_FLOAT_EQ(lot.AD_OB2, stored(3.25f));
        EXPECT_FLOAT_EQ(lot.Soll_OB1, stored(2.0f));
        EXPECT_FLOAT_EQ(lot.Ist_OB1, stored(1.5f));
        EXPECT_FLOAT_EQ(lot.AD_OB1, stored(1.75f));
        EXPECT_EQ(lot.Name_OB2, text("Haftkleber"));
        EXPECT_EQ(lot.Name_OB1, text("Ausgleichsschicht"));
        EXPECT_EQ(lot.AD_Bemerk1, text("Zeile 1"));
        EXPECT_EQ(lot.AD_Bemerk9, text("Zeile 9"));
        EXPECT_EQ(lot.AD_Bemerk12, text("Zeile 12"));
        // Place and date are kept in both modes.
        EXPECT_EQ(lot.AD_Ort, "Lübeck");
        EXPECT_EQ(lot.AD_Datum, 1720000000);
    }
}

// The realistic billing lot, evaluated and its compensation filled as the view has it.
using CompensationSaveTest = BillingEvaluationTest;

TEST_F(CompensationSaveTest, ManualValuesReachTheLotAndTheColumnBlocks) {
    CBauleistung edited = lot;
    edited.autom_Berechnung = 0;
    CAusgleichsberechnung shown = compensation;
    shown.Layer(Index::kDS).AD = 4.3;
    shown.Layer(Index::kBS).AD = 5.1;
    shown.Layer(Index::kTS).AD = 10.2;
    shown.Layer(Index::kTS2).AD = 6.9;
    shown.remarks[0] = "von Hand";
    shown.remarkCount = 1;
    StoreCompensationInLot(shown, edited);
    // SaveCompensation receives the original lot and the edited one. It writes the edited lot to
    // the database and passes it on to the caller's lot, the evaluation and the compensation.
    ASSERT_TRUE(SaveCompensation(*db, *evaluation, lot, compensation, edited));

    EXPECT_TRUE(db->IsModified());
    const CBauleistung stored = Stored();
    EXPECT_EQ(stored.autom_Berechnung, 0);
    EXPECT_FLOAT_EQ(stored.AD_Deckschicht, 4.3f);
    EXPECT_FLOAT_EQ(stored.AD_Abi1, 5.1f);
    EXPECT_EQ(stored.AD_Bemerk1, "von Hand");
    EXPECT_FLOAT_EQ(lot.AD_Tragschicht, 10.2f);
    EXPECT_FLOAT_EQ(evaluation->Lot().AD_Tragschicht2, 6.9f);
    EXPECT_THAT(compensation.RemarksInUse(), ::testing::ElementsAre("von Hand"));
    // The billing texts are refreshed from the saved values. Decke is 4.30 + 5.10 = 9.40, and the
    // package adds 10.20 and 6.90 for 26.50.
    EXPECT_EQ(evaluation->Column(kColumnDS).billing, "4.30");
    EXPECT_EQ(evaluation->Column(kColumnBS).billing, "5.10");
    EXPECT_EQ(evaluation->Column(kColumnTS).billing, "10.20");
    EXPECT_EQ(evaluation->Column(kColumnTS2).billing, "6.90");
    EXPECT_EQ(evaluation->Column(kColumnDecke).billing, "9.40");
    EXPECT_EQ(evaluation->Column(kColumnPackage).billing, "26.50");
}

TEST_F(CompensationSaveTest, AutomaticModeClearsTheStoredResults) {
    CBauleistung manual = lot;
    manual.autom_Berechnung = 0;
    manual.AD_Deckschicht = 9.9f;
    manual.AD_Bemerk3 = "alt";
    manual.Name_OB1 = "alt";
    // A manual result is stored first so that switching to automatic has something to clear.
    ASSERT_TRUE(ChangeLot(*db, manual));
    lot = manual;

    CBauleistung edited = lot;
    edited.autom_Berechnung = 1;
    CAusgleichsberechnung shown = compensation;
    // Recomputing before storing matches what the dialog does when automatic mode is chosen.
    RecomputeCompensation(shown, edited);
    StoreCompensationInLot(shown, edited);
    ASSERT_TRUE(SaveCompensation(*db, *evaluation, lot, compensation, edited));

    const CBauleistung stored = Stored();
    EXPECT_EQ(stored.autom_Berechnung, 1);
    EXPECT_FLOAT_EQ(stored.AD_Deckschicht, 0.0f);
    EXPECT_EQ(stored.AD_Bemerk3, "");
    EXPECT_EQ(stored.Name_OB1, "");
    // The reloaded compensation is the computed one, and so are the billing texts.
    CAusgleichsberechnung computed = compensation;
    // The billing text must match a fresh computation over the same data.
    computed.Compute();
    EXPECT_EQ(evaluation->Column(kColumnDS).billing, Printf("%.2f", computed.Layer(Index::kDS).AD));
}

TEST_F(CompensationSaveTest, PackageTextIsClearedWhenNothingIsBilled) {
    ASSERT_FALSE(evaluation->Column(kColumnPackage).billing.empty());
    CAusgleichsberechnung none = compensation;
    for (auto& layer : none.layers)
        layer.AD = 0;
    // With every AD at zero, the layer texts are cleared, and so are the Decke and package sums
    // rather than showing 0.00.
    none.WriteBillingThicknesses(*evaluation);
    EXPECT_EQ(evaluation->Column(kColumnDS).billing, "");
    EXPECT_EQ(evaluation->Column(kColumnDecke).billing, "");
    EXPECT_EQ(evaluation->Column(kColumnPackage).billing, "");
}

TEST_F(CompensationSaveTest, ManualModeOpensWithTheStoredResults) {
    CBauleistung manual = lot;
    manual.autom_Berechnung = 0;
    manual.AD_Deckschicht = 4.8f;
    manual.AD_Bemerk1 = "gespeichert";
    ASSERT_TRUE(ChangeLot(*db, manual));
    // The evaluation must hold the stored lot before Fill, so the compensation reads the stored
    // results.
    evaluation->Lot() = manual;
    compensation.Fill(*evaluation);

    CAusgleichsberechnung shown = compensation;
    // In manual mode, preparation shows the stored AD values and remarks.
    PrepareCompensationForDialog(shown, manual, "Kiel");
    EXPECT_NEAR(shown.Layer(Index::kDS).AD, 4.8, 1e-6);
    EXPECT_THAT(shown.RemarksInUse(), ::testing::ElementsAre("gespeichert"));

    manual.autom_Berechnung = 1;
    // In automatic mode the stored remark is replaced by computed content, and the given place
    // "Kiel" is used.
    PrepareCompensationForDialog(shown, manual, "Kiel");
    EXPECT_NE(shown.RemarksInUse(), std::vector<std::string>{"gespeichert"});
    EXPECT_EQ(shown.place, "Kiel");
}

TEST_F(CompensationSaveTest, PlaceFallsBackToTheEvaluationPlaceAndTheDefault) {
    // Registers place 7 as the default evaluation place, so it serves as the last fallback.
    ASSERT_TRUE(OrtList().Add(*db, {7, "Lübeck"}));
    db->defaults.row.OrtAuswertung_ID = 7;
    CBauleistung probe;
    probe.AD_Ort = "Kiel";
    probe.Auswertungsort = "Husum";
    // The order is the lot's AD_Ort, then its Auswertungsort, then the name of the default place
    // looked up by ID.
    EXPECT_EQ(CompensationPlace(*db, probe), "Kiel");
    probe.AD_Ort.clear();
    EXPECT_EQ(CompensationPlace(*db, probe), "Husum");
    probe.Auswertungsort.clear();
    EXPECT_EQ(CompensationPlace(*db, probe), "Lübeck");
}

} // namespace
