/*
 * Drives the evaluate command on one small lot and checks the compensate, evaluate and deduct
 * parts of its JSON output. SetUp creates an empty database, opens it through CDb and prepares a
 * LotBuilder along with the edition and deduction settings from SetUpBillingCase. A test may
 * change the lot, the edition or the settings, then calls Run. Run stores everything, closes the
 * database before the tool reads the file, and parses standard output. LayerTexts, LineTexts,
 * PointTexts and Billing flatten JSON nodes into string lists, so one matcher can compare a whole
 * row.
 */
#include "Cli.h"
#include "persistence/CDb.h"
#include "persistence/InitialDatabase.h"
#include "persistence/WorkingCopy.h"
#include "support/JsonReader.h"
#include "support/LotBuilder.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <sstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A lot of DS (SD 4.0, limit 3.40), BS (8.0, limit 8.00) and TS (10.0, limit 9.00) with
// four points on one sheet (masks 1, 3, 0, 7, 0):
//   1: DS 4.5, BS 7.6, TS 8.6   BS and TS below
//   2: DS 3.2, BS 8.5, TS 10.6  DS below
//   3: DS 4.0, BS 8.0, TS 10.0
//   4: DS 4.3, BS 8.3, TS 8.8   TS below
// Means DS 4.00, BS 8.10, TS 9.50. Each measuring point stands for 25 m² in every item.
// Deduction: offer prices TS 20, BS 15, DS 10, every item by single values, TS and DS by
// means on 1000 m².
class EvaluateBillingTest : public ::testing::Test {
protected:
    // The order is fixed: the file must exist before CDb opens it, and the builder needs the open
    // database.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(CreateInitialDatabase(DatabasePath(dir.Path()), error)) << error;
        db = std::make_unique<CDb>(prompter);
        ASSERT_TRUE(db->Open(DatabasePath(dir.Path())));
        builder = std::make_unique<LotBuilder>(*db);
        // Package limit 19.80.
        const BillingCase billing = SetUpBillingCase(builder->lot);
        // Edition and settings are copies held by the fixture, so tests can change them before Run
        // stores them.
        edition = billing.edition;
        settings = billing.settings;
    }

    // Stores the edition, the lot, its points and its deduction settings; returns the
    // whole output of `evaluate --json`.
    JsonValue Run() {
        // The edition is stored first because the lot takes its ID before AddLot. The sheet needs
        // the lot, and the points need the sheet.
        builder->lot.ZTV_Asphalt_ID = builder->AddAsphaltEdition(edition);
        const int32_t lotId = builder->AddLot();
        // With masks 1, 3 and 7 the columns hold running totals. Point 1 reads DS 4.5, DS+BS 12.1
        // and DS+BS+TS 20.7, which gives BS 12.1 - 4.5 = 7.6 and TS 20.7 - 12.1 = 8.6, as listed
        // above.
        const int32_t sheet = builder->AddSheet({1, 3, 0, 7, 0});
        AddPoint(sheet, 1, 0.01f, {4.5f, 12.1f, 0, 20.7f, 0});
        AddPoint(sheet, 2, 0.02f, {3.2f, 11.7f, 0, 22.3f, 0});
        AddPoint(sheet, 3, 0.03f, {4.0f, 12.0f, 0, 22.0f, 0});
        AddPoint(sheet, 4, 0.04f, {4.3f, 12.6f, 0, 21.4f, 0});
        builder->SetDeduction(settings);
        // The database is closed before the tool runs, so the run reads from the file everything
        // stored above.
        db->Close();
        std::ostringstream out, err;
        const int status =
            RunCli({"--db-dir", dir.Path(), "evaluate", "--lot", std::to_string(lotId), "--json"},
                   out, err);
        // The check does not stop the test, so a failed run still reaches ParseJson and the later
        // expectations.
        EXPECT_EQ(status, 0) << err.str();
        return ParseJson(out.str());
    }

    void AddPoint(int32_t sheet, float number, float station, std::array<float, 5> values) {
        PointRow pointRow;
        pointRow.lfdNr = number;
        pointRow.station = station;
        pointRow.values = values;
        // Every point gets 25 in each of the six area slots, so each single deduction below is
        // computed over an area of 25.00.
        pointRow.areas = {25, 25, 25, 25, 25, 25};
        builder->AddPoint(sheet, pointRow);
    }

    TempDir dir;
    RecordingPrompter prompter;
    std::unique_ptr<CDb> db;
    std::unique_ptr<LotBuilder> builder;
    ZTVA_Data edition;
    CAbzugsberechnung settings;
};

std::vector<std::string> LayerTexts(const JsonValue& layer) {
    // Yields, in order, SD, the measured mean, surplus, shortfall and billing thickness. For BS
    // that is 8.0, 8.10, 0.10 (8.10 - 8.0), no shortfall, 8.00.
    return {layer["sd"].text, layer["ist"].text, layer["mehr"].text, layer["minder"].text,
            layer["ad"].text};
}

std::vector<std::string> LineTexts(const JsonValue& line) {
    // Yields, for one point, the value before compensation, the parts received from TS2, BS and
    // DS, the value after, and the shortfall still left.
    return {line["number"].text,  line["before"].text, line["from_TS2"].text, line["from_BS"].text,
            line["from_DS"].text, line["after"].text,  line["shortfall"].text};
}

std::vector<std::string> PointTexts(const JsonValue& point) {
    // Deduction row of one point. The figures fit shortfall / sd × factor × ep × area, e.g. 0.30 /
    // 10.0 × 3.75 × 19.20 × 25 = 54.00.
    return {point["number"].text,   point["shortfall"].text, point["sd"].text,
            point["factor"].text,   point["ep"].text,        point["area"].text,
            point["deduction"].text};
}

std::vector<std::string> Billing(const JsonValue& document) {
    std::vector<std::string> texts;
    // Reads the billing text of the first eight evaluate columns in column order.
    for (size_t column = 0; column < 8; ++column)
        texts.push_back(document["evaluate"]["columns"][column]["billing"].text);
    return texts;
}

TEST_F(EvaluateBillingTest, AutomaticCompensationAndDeductionOfASmallLot) {
    const JsonValue document = Run();
    const JsonValue& c = document["compensate"];
    EXPECT_TRUE(c["layers"]["DS"]["active"].boolean);
    EXPECT_THAT(LayerTexts(c["layers"]["DS"]), ElementsAre("4.0", "4.00", "", "", "4.00"));
    // The BS mean of 8.10 is 0.10 over SD, and that surplus covers part of the TS shortfall of
    // 0.50. TS is then billed at 9.50 + 0.10 = 9.60 and BS at 8.00.
    EXPECT_THAT(LayerTexts(c["layers"]["BS"]), ElementsAre("8.0", "8.10", "0.10", "", "8.00"));
    EXPECT_THAT(LayerTexts(c["layers"]["TS"]), ElementsAre("10.0", "9.50", "", "0.50", "9.60"));
    EXPECT_FALSE(c["layers"]["TS2"]["active"].boolean);
    EXPECT_THAT(LayerTexts(c["layers"]["FS"]), ElementsAre("0.0", "0.00", "", "", "0.00"));
    ASSERT_EQ(c["free_rows"].size(), 2u);
    EXPECT_EQ(c["free_rows"][0]["name"].text, "");
    EXPECT_THAT(c["remarks"].Strings(),
                ElementsAre("Ausgleich: 0.10 cm von 'Binderschicht' 8.10 nach 'Tragschicht 1' "
                            "9.50"));
    EXPECT_THAT(c["minimum_remarks"].Strings(),
                ElementsAre("Die Mindestdicke der Tragschicht 1 \"AC 32 T S\" (10.0 cm) ist "
                            "unterschritten"));
    // The billing thicknesses in the column blocks, with Decke and the package.
    EXPECT_THAT(Billing(document),
                ElementsAre("9.60", "8.00", "", "4.00", "12.00", "21.60", "", ""));

    const JsonValue& d = document["deduct"];
    EXPECT_THAT(d["unit_prices"].Strings(),
                ElementsAre("20.00", "", "15.00", "10.00", "25.00", "45.00", "15.00", "25.00",
                            "10.00", "44.20", "19.20", ""));
    // Point 1 gave DS surplus to BS and TS, point 4 to TS (which then reached its limit).
    const JsonValue& lines = d["compensation_lines"];
    ASSERT_EQ(lines["TS"].size(), 2u);
    // DS at point 1 is 0.5 over SD 4.0. It gives 0.4 to BS (7.6 to 8.0) and 0.1 to TS (8.6 to
    // 8.7), and TS stays 0.30 under its limit 9.00. At point 4, TS gets 0.2 and reaches 9.0
    // exactly, so its shortfall is empty.
    EXPECT_THAT(LineTexts(lines["TS"][0]), ElementsAre("1", "8.6", "", "", "0.1", "8.7", "0.30"));
    EXPECT_THAT(LineTexts(lines["TS"][1]), ElementsAre("4", "8.8", "", "", "0.2", "9.0", ""));
    ASSERT_EQ(lines["BS"].size(), 1u);
    EXPECT_THAT(LineTexts(lines["BS"][0]), ElementsAre("1", "7.6", "", "", "0.4", "8.0", ""));
    EXPECT_THAT(lines["TS2"].items, IsEmpty());

    const JsonValue& ts = d["items"][0];
    EXPECT_TRUE(ts["enabled"].boolean);
    ASSERT_EQ(ts["points"].size(), 1u);
    EXPECT_THAT(PointTexts(ts["points"][0]),
                ElementsAre("1", "0.30", "10.0", "3.75", "19.20", "25.00", "54.00"));
    EXPECT_EQ(ts["single_total"].text, "54.00");
    // Mean limit 10.00 (small lot) against the billing thickness 9.60.
    EXPECT_EQ(ts["mean"].text, "2880.00");
    // The maximum is the larger of the single total 54.00 and the mean deduction 2880.00.
    EXPECT_EQ(ts["max"].text, "2880.00");
    const JsonValue& ds = d["items"][2];
    ASSERT_EQ(ds["points"].size(), 1u);
    EXPECT_THAT(PointTexts(ds["points"][0]),
                ElementsAre("2", "0.20", "4.0", "3.75", "10.00", "25.00", "46.87"));
    EXPECT_EQ(ds["mean"].text, "");
    EXPECT_EQ(ds["max"].text, "46.87");
    EXPECT_FALSE(d["items"][5]["enabled"].boolean);
    EXPECT_THAT(d["items"][1]["points"].items, IsEmpty());
    // 2880.00 for TS plus 46.87 for DS.
    EXPECT_EQ(d["total"].text, "2926.87");
}

TEST_F(EvaluateBillingTest, LargeLotHasTheLowerMeanLimit) {
    builder->lot.GrossesBaulos = 1;
    const JsonValue d = Run()["deduct"];
    // Without a mean deduction, TS falls back to its single total.
    EXPECT_EQ(d["items"][0]["mean"].text, "");
    EXPECT_EQ(d["items"][0]["max"].text, "54.00");
    // 54.00 for TS plus 46.87 for DS.
    EXPECT_EQ(d["total"].text, "100.87");
}

TEST_F(EvaluateBillingTest, OnlyTheLayerDirectlyAbove) {
    builder->lot.Ausgleich_nur1Schicht = 1;
    const JsonValue d = Run()["deduct"];
    // No surface-course surplus reaches TS: points 1 and 4 stay below.
    EXPECT_THAT(d["compensation_lines"]["TS"].items, IsEmpty());
    ASSERT_EQ(d["compensation_lines"]["BS"].size(), 1u);
    const JsonValue& ts = d["items"][0];
    ASSERT_EQ(ts["points"].size(), 2u);
    // Point 1 keeps the full 0.40 TS shortfall (9.00 - 8.6): 0.40 / 10.0 × 3.75 × 19.20 × 25 =
    // 72.00. Point 4 adds 0.20 more, i.e. 36.00, for a total of 108.00.
    EXPECT_THAT(PointTexts(ts["points"][0]),
                ElementsAre("1", "0.40", "10.0", "3.75", "19.20", "25.00", "72.00"));
    EXPECT_EQ(ts["points"][1]["number"].text, "4");
    EXPECT_EQ(ts["single_total"].text, "108.00");
}

TEST_F(EvaluateBillingTest, StoredCompensation) {
    auto& lot = builder->lot;
    // With automatic calculation off, the billing thicknesses come from the stored AD fields
    // instead of being computed.
    lot.autom_Berechnung = 0;
    lot.AD_Tragschicht = 9.8f;
    lot.AD_Abi1 = 8.1f;
    lot.AD_Deckschicht = 4.0f;
    lot.Name_OB2 = "Bankett";
    lot.Soll_OB2 = 5;
    lot.Ist_OB2 = 4.5f;
    lot.AD_OB2 = 4.5f;
    lot.AD_Bemerk1 = "Ausgleich von Hand";
    lot.AD_Bemerk3 = "Zeile 3";
    const JsonValue document = Run();
    const JsonValue& c = document["compensate"];
    EXPECT_THAT(LayerTexts(c["layers"]["TS"]), ElementsAre("10.0", "9.50", "", "0.50", "9.80"));
    // The free row takes its SD, measured value and billing value from the lot. Its shortfall is
    // 5.0 - 4.50 = 0.50.
    EXPECT_THAT(LayerTexts(c["free_rows"][0]), ElementsAre("5.0", "4.50", "", "0.50", "4.50"));
    EXPECT_EQ(c["free_rows"][0]["name"].text, "Bankett");
    EXPECT_THAT(LayerTexts(c["free_rows"][1]), ElementsAre("0.0", "0.00", "", "", "0.00"));
    EXPECT_THAT(c["remarks"].Strings(), ElementsAre("Ausgleich von Hand", "", "Zeile 3"));
    EXPECT_THAT(Billing(document),
                ElementsAre("9.80", "8.10", "", "4.00", "12.10", "21.90", "", ""));
    EXPECT_EQ(document["deduct"]["unit_prices"][10].text, "19.60");
}

TEST_F(EvaluateBillingTest, BillingUnitPriceOfThePackages) {
    settings.EP_berechnen = 1;
    const JsonValue d = Run()["deduct"];
    // Only the package price at index 9 changes; index 7 keeps its value.
    EXPECT_EQ(d["unit_prices"][7].text, "25.00");
    EXPECT_EQ(d["unit_prices"][9].text, "44.18"); // 21.60 / 22.0 · 45.00
}

TEST_F(EvaluateBillingTest, RegionalRuleLSASumsThePackagePrice) {
    settings.EP_berechnen = 1;
    builder->lot.SpAuswertung = 2;
    const JsonValue d = Run()["deduct"];
    // 44.20 equals 19.20 + 15.00 + 10.00, the prices at indexes 10, 2 and 3 in the first test.
    EXPECT_EQ(d["unit_prices"][9].text, "44.20");
}

// Under the 25 rules the surface course gives nothing to the layers below, and at a point
// the base courses and the package are not both charged.
TEST_F(EvaluateBillingTest, Rules25) {
    edition.OptZTVA_2026 = 1;
    edition.ED_DEBI = 0;    // BS limit = SD
    edition.ED_DEBIATS = 0; // package limit = SD
    const JsonValue document = Run();
    EXPECT_THAT(document["compensate"]["remarks"].Strings(),
                ElementsAre("Ausgleich: 0.10 cm von 'Binderschicht' 8.10 nach 'Tragschicht 1' "
                            "9.50"));
    const JsonValue& d = document["deduct"];
    // BS surplus still reaches TS.
    ASSERT_EQ(d["compensation_lines"]["TS"].size(), 1u);
    EXPECT_THAT(LineTexts(d["compensation_lines"]["TS"][0]),
                ElementsAre("4", "8.8", "", "0.2", "", "9.0", ""));
    EXPECT_THAT(d["compensation_lines"]["BS"].items, IsEmpty());
    const JsonValue& ts = d["items"][0];
    ASSERT_EQ(ts["points"].size(), 1u);
    // Package limit = SD 22.0; point 1 (20.7 cm) costs more as a package than in TS.
    EXPECT_THAT(PointTexts(ts["points"][0]),
                ElementsAre("1", "0.40", "10.0", "3.75", "19.20", "25.00", "(72.00)"));
    EXPECT_EQ(ts["single_total"].text, "");
    const JsonValue& package = d["items"][4];
    ASSERT_EQ(package["points"].size(), 2u);
    EXPECT_THAT(PointTexts(package["points"][0]),
                ElementsAre("1", "1.30", "22.0", "4.50", "44.20", "25.00", "293.83"));
    EXPECT_EQ(package["points"][1]["number"].text, "4");
    EXPECT_EQ(package["points"][1]["deduction"].text, "135.61");
    EXPECT_EQ(package["single_total"].text, "429.44");
    EXPECT_EQ(package["mean"].text, "");
    // BS at point 1 is 0.4 under SD 8.0: 0.4 / 8.0 × 3.75 × 15.00 × 25 = 70.31.
    EXPECT_EQ(d["items"][1]["points"][0]["deduction"].text, "70.31");
}

TEST_F(EvaluateBillingTest, PaidSurplusCapOfThe25Rules) {
    edition.OptZTVA_2026 = 1;
    edition.vergueteter_ME = 3;
    auto& lot = builder->lot;
    // Zero layer IDs leave DS as the only layer, and the sheet mask below measures DS alone.
    lot.Binderschicht_ID = 0;
    lot.Tragschicht_ID = 0;
    lot.Soll_Deckschicht = 4.0f;
    // DS alone with the mean 4.60; paid up to SD · 1.03 = 4.12.
    builder->lot.ZTV_Asphalt_ID = builder->AddAsphaltEdition(edition);
    const int32_t lotId = builder->AddLot();
    const int32_t sheet = builder->AddSheet({1, 0, 0, 0, 0});
    AddPoint(sheet, 1, 0.01f, {4.5f, 0, 0, 0, 0});
    AddPoint(sheet, 2, 0.02f, {4.7f, 0, 0, 0, 0});
    db->Close();
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"--db-dir", dir.Path(), "evaluate", "--lot", std::to_string(lotId), "--json"},
                     out, err),
              0)
        << err.str();
    const JsonValue document = ParseJson(out.str());
    EXPECT_THAT(document["compensate"]["remarks"].Strings(),
                ElementsAre("Deckschicht: 0.48 cm nicht vergüteter Mehreinbau",
                            "Deckschicht: 3.0 % vergüteter Mehreinbau, entspricht 0.12 cm"));
    EXPECT_EQ(document["compensate"]["layers"]["DS"]["ad"].text, "4.12");
    EXPECT_EQ(document["evaluate"]["columns"][3]["billing"].text, "4.12");
    // Without settings nothing is deducted.
    EXPECT_EQ(document["deduct"]["total"].text, "");
}

} // namespace
