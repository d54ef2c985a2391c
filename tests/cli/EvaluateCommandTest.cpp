/*
 * Runs the evaluate command on a lot of five layers and checks the evaluate object of its JSON
 * output, its CSV export and how it refuses bad input. SetUp creates the database, opens it
 * through CDb and gives the edition percentages and the lot its layers and SD values. A test may
 * reshape the lot or the edition, then stores them with AddStandardLot or by hand: edition first,
 * then lot, then sheet, then points. Run closes the database and hands the arguments to the tool.
 * Evaluate also checks the shape of the document. A parameterised suite applies one lot or edition
 * setting per case to the same four points.
 */
#include "CliRunner.h"
#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/InitialDatabase.h"
#include "persistence/WorkingCopy.h"
#include "support/JsonReader.h"
#include "support/LotBuilder.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <functional>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using Values = std::vector<std::string>;

// A database with one lot of five layers; each test shapes the lot and its edition before
// the lot is stored, then runs `stratana-cli evaluate` on it.
class EvaluateCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(CreateInitialDatabase(DatabasePath(dir.Path()), error)) << error;
        db = std::make_unique<CDb>(prompter);
        ASSERT_TRUE(db->Open(DatabasePath(dir.Path())));
        builder = std::make_unique<LotBuilder>(*db);
        // Starts from an edition whose fields are zero and sets only the percentages used here.
        // ED_DE 15 gives the DS limit 0.85 × 4.0 = 3.40, and AD_KL_DE 10 gives the mean limit 0.90
        // × 4.0 = 3.60.
        edition = ZeroEdition("Test-ZTV", "26");
        edition.ED_DE = 15;
        edition.ED_DEBI = 15;
        edition.ED_TS = 10;
        edition.ED_DEBIATS = 10;
        // The package limit is SD minus this value: 30.0 - 2.5 = 27.50.
        edition.CM_KL_DS_BS_TS = 2.5f;
        edition.AD_KL_DE = 10;
        edition.AD_GR_DE = 5;
        edition.AD_KL_DEBI = 10;
        edition.AD_GR_DEBI = 5;
        auto& lot = builder->lot;
        lot.Deckschicht_ID = 23;
        lot.Binderschicht_ID = 3;
        lot.Tragschicht_ID = 3;
        lot.Tragschicht2_ID = 4;
        lot.Fundschicht_ID = 1;
        lot.Soll_Deckschicht = 4;
        lot.Soll_Abi1 = 8;
        lot.Soll_Tragschicht = 10;
        lot.Soll_Tragschicht2 = 8;
        lot.Soll_Fundschicht = 15;
        lot.PlusNotation = 1;
    }

    // Stores the edition and the lot with the four standard points on one sheet.
    int32_t AddStandardLot() {
        builder->lot.ZTV_Asphalt_ID = builder->AddAsphaltEdition(edition);
        const int32_t lotId = builder->AddLot();
        sheet = builder->AddSheet();
        // Values are running totals: 4, 12, 20, 30 and 45 give DS 4, BS 8, TS2 8, TS 10 and FS 15.
        // Point 2 has BS -1, which shows as missing.
        AddPoint(1, 0.01f, {4, 12, 20, 30, 45});
        AddPoint(2, 0.01f, {3.2f, -1, 18.5f, 28.5f, 44});
        AddPoint(3, 0.03f, {5, 13, 21, 31, 46});
        AddPoint(4, 0.04f, {4.5f, 12.5f, 20.5f, 30.5f, 45.5f});
        return lotId;
    }

    // Uses the fixture's current sheet, so AddSheet must have been called first. Every point gets
    // the lateral position "re".
    void AddPoint(float number, float station, std::array<float, 5> values,
                  const char* remark = "") {
        PointRow pointRow;
        pointRow.lfdNr = number;
        pointRow.station = station;
        pointRow.values = values;
        pointRow.lateral = "re";
        pointRow.remark = remark;
        builder->AddPoint(sheet, pointRow);
    }

    CliRun Run(std::vector<std::string> args) {
        // Closed before every run, so the tool reads all stored rows from the file.
        db->Close();
        args.insert(args.begin(), "evaluate");
        return RunCliOn(dir.Path(), std::move(args));
    }

    // The "evaluate" object of the lot (the whole run's output checked as JSON).
    JsonValue Evaluate(int32_t lotId, int range = -1) {
        std::vector<std::string> args = {"--lot", std::to_string(lotId), "--json"};
        // Adds --range only when a range was passed.
        if (range != -1)
            args.insert(args.end(), {"--range", std::to_string(range)});
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // JSON output ends with a newline.
        EXPECT_EQ(run.out.back(), '\n');
        const JsonValue document = ParseJson(run.out);
        // The document must hold exactly three top-level members.
        EXPECT_EQ(document.size(), 3u);
        EXPECT_EQ(document["compensate"].kind, JsonValue::Kind::Object);
        EXPECT_EQ(document["deduct"].kind, JsonValue::Kind::Object);
        return document["evaluate"];
    }

    TempDir dir;
    RecordingPrompter prompter;
    std::unique_ptr<CDb> db;
    std::unique_ptr<LotBuilder> builder;
    ZTVA_Data edition;
    // Stays -1 until a test or AddStandardLot adds a sheet.
    int32_t sheet = -1;
};

TEST_F(EvaluateCommandTest, FiveLayersWithTheStartingMasks) {
    const JsonValue e = Evaluate(AddStandardLot());
    EXPECT_EQ(e["title"].text, "gemäß ZTVT - StB 95 (Fassung: 98) und Test-ZTV (Fassung: 26)");
    EXPECT_EQ(e["combination"].number, 11);
    EXPECT_EQ(e["range"].text, "0+000 - 1+000");
    EXPECT_EQ(e["length"].text, "1000");
    EXPECT_EQ(e["points"].number, 4);
    ASSERT_EQ(e["columns"].size(), 8u);
    ASSERT_EQ(e["lines"].size(), 4u);

    const JsonValue& first = e["lines"][0];
    EXPECT_FALSE(first["object"].boolean);
    EXPECT_EQ(first["number"].text, "1");
    EXPECT_EQ(first["station"].text, "0 + 010");
    EXPECT_FLOAT_EQ(static_cast<float>(first["station_value"].number), 0.01f);
    EXPECT_EQ(first["lateral"].text, "re");
    EXPECT_THAT(first["values"].Strings(),
                ElementsAre("10.0", "8.0", "", "4.0", "12.0", "30.0", "8.0", "15.0"));
    EXPECT_THAT(first["below"].Ints(), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));

    // A missing binder value at the same station: ditto mark, BS and TS2 missing, Decke and
    // package missing and below their limits.
    const JsonValue& second = e["lines"][1];
    EXPECT_EQ(second["station"].text, "\"");
    // Column 4 is DS+BS and column 5 the package. Both depend on the missing BS, so they are
    // missing too, and they also count as below their limits.
    EXPECT_THAT(second["values"].Strings(), ElementsAre("10.0", "", "", "3.2", "", "", "", "15.5"));
    EXPECT_THAT(second["missing"].Ints(), ElementsAre(0, 1, 0, 0, 1, 1, 1, 0));
    EXPECT_THAT(second["below"].Ints(), ElementsAre(0, 0, 0, 1, 1, 1, 0, 0));

    const JsonValue& ds = e["columns"][3];
    EXPECT_EQ(ds["sd"].text, "4.0");
    EXPECT_EQ(ds["limit"].text, "3.40");
    EXPECT_EQ(ds["times"].text, "0.85 x SD");
    EXPECT_EQ(ds["mean_limit"].text, "3.60");
    // 4 + 3.2 + 5 + 4.5 = 16.70, and 16.70 / 4 = 4.175, shown as 4.18.
    EXPECT_EQ(ds["sum"].text, "16.70");
    EXPECT_EQ(ds["mean"].text, "4.18");
    EXPECT_EQ(ds["count"].number, 4);
    EXPECT_EQ(ds["billing"].text, "");
    const JsonValue& package = e["columns"][5];
    EXPECT_EQ(package["sd"].text, "30.0");
    EXPECT_EQ(package["limit"].text, "27.50");
    EXPECT_EQ(package["rule_bits"].number, 1);
    EXPECT_EQ(package["minus"].text, "SD - 2.5");
    // Point 2 has no package value, so three of the four points count.
    EXPECT_EQ(package["count"].number, 3);
    EXPECT_EQ(e["columns"][2]["count"].number, 0);
    EXPECT_EQ(e["columns"][7]["limit"].text, "");
}

// One case per lot setting: how it changes the stored lot and what the evaluation shows.
struct SettingCase {
    const char* name;
    // Changes the lot and the edition before AddStandardLot stores them.
    std::function<void(CBauleistung&, ZTVA_Data&)> shape;
    // Receives the evaluate object of the run.
    std::function<void(const JsonValue&)> check;
};

// Test output then shows the case name instead of raw bytes.
void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.name;
}

class EvaluateSettingTest : public EvaluateCommandTest,
                            public ::testing::WithParamInterface<SettingCase> {};

TEST_P(EvaluateSettingTest, ShowsTheEffectOfTheSetting) {
    // The setting is applied first, because AddStandardLot stores the lot and the edition as they
    // are at that moment.
    GetParam().shape(builder->lot, edition);
    GetParam().check(Evaluate(AddStandardLot()));
}

const JsonValue& LineOf(const JsonValue& e, size_t index) {
    return e["lines"][index];
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EvaluateSettingTest,
    ::testing::Values(
        SettingCase{"RegionalSH", [](CBauleistung& lot, ZTVA_Data&) { lot.SpAuswertung = 1; },
                    [](const JsonValue& e) {
                        EXPECT_THAT(e["title"].text, HasSubstr(" und Anforderungen gemäß SH"));
                        EXPECT_EQ(LineOf(e, 2)["values"][3].text, "* 4.8");
                        // DS+BS follows the shown DS value: 4.8 + 8.0 = 12.8. Point 1, with DS
                        // 4.0, keeps its value.
                        EXPECT_EQ(LineOf(e, 2)["values"][4].text, "12.8");
                        EXPECT_EQ(LineOf(e, 0)["values"][3].text, "4.0");
                    }},
        SettingCase{"RegionalLSA",
                    [](CBauleistung& lot, ZTVA_Data&) {
                        lot.SpAuswertung = 2;
                        lot.Deckschicht_ID = 10; // SMA 11 S: capped at 5.5, 5.0 stays
                    },
                    [](const JsonValue& e) {
                        EXPECT_EQ(LineOf(e, 2)["values"][3].text, "5.0");
                        // One missing value among four lines: BS and TS2 are filled with
                        // their limits, Decke and the package are recomputed.
                        EXPECT_THAT(LineOf(e, 1)["values"].Strings(),
                                    ElementsAre("10.0", "* 8.0", "", "3.2", "11.2", "28.4", "* 7.2",
                                                "15.5"));
                        EXPECT_THAT(LineOf(e, 1)["missing"].Ints(),
                                    ElementsAre(0, 1, 0, 0, 0, 0, 1, 0));
                    }},
        SettingCase{"RegionalAutobahn", [](CBauleistung& lot, ZTVA_Data&) { lot.SpAuswertung = 3; },
                    [](const JsonValue& e) {
                        EXPECT_EQ(LineOf(e, 2)["values"][3].text, "5.0");
                        EXPECT_EQ(LineOf(e, 1)["values"][1].text, "* 8.0");
                        // Filling the missing BS value lets all four points count in the BS
                        // column.
                        EXPECT_EQ(e["columns"][1]["count"].number, 4);
                    }},
        SettingCase{"F8", [](CBauleistung& lot, ZTVA_Data&) { lot.Flags = 8; },
                    [](const JsonValue& e) {
                        // The BS limit is 0.75 × 8.0 = 6.00.
                        EXPECT_EQ(e["columns"][1]["limit"].text, "6.00");
                        EXPECT_EQ(e["columns"][1]["times"].text, "0.75 x SD");
                        EXPECT_EQ(e["columns"][5]["limit"].text, "25.50");
                        EXPECT_EQ(e["columns"][5]["mean_limit"].text, "");
                    }},
        SettingCase{"F32", [](CBauleistung& lot, ZTVA_Data&) { lot.Flags = 32; },
                    [](const JsonValue& e) {
                        // The DS+BS limit is 0.80 × 12.0 = 9.60.
                        EXPECT_EQ(e["columns"][4]["limit"].text, "9.60");
                        EXPECT_EQ(e["columns"][4]["times"].text, "0.80 x SD");
                    }},
        SettingCase{"Rules25", [](CBauleistung&, ZTVA_Data& edition) { edition.OptZTVA_2026 = 1; },
                    [](const JsonValue& e) {
                        // The BS limit is 0.85 × 8.0 = 6.80, and the mean limit is 0.90 × 8.0 =
                        // 7.20.
                        EXPECT_EQ(e["columns"][1]["limit"].text, "6.80");
                        EXPECT_EQ(e["columns"][1]["times"].text, "0.85 x SD");
                        EXPECT_EQ(e["columns"][1]["mean_limit"].text, "7.20");
                        EXPECT_EQ(e["columns"][4]["limit"].text, "12.00"); // DEATS 0 %
                        EXPECT_EQ(e["columns"][0]["minus"].text, "");
                        EXPECT_EQ(LineOf(e, 0)["values"][5].text, "30.0");
                    }},
        SettingCase{"LargeLot", [](CBauleistung& lot, ZTVA_Data&) { lot.GrossesBaulos = 1; },
                    [](const JsonValue& e) {
                        // The mean limit becomes 0.95 × 4.0 = 3.80, using AD_GR_DE 5 in place of
                        // AD_KL_DE 10.
                        EXPECT_EQ(e["columns"][3]["mean_limit"].text, "3.80");
                        EXPECT_EQ(e["columns"][3]["mean_formula"].text, "0.95 x SD");
                    }},
        SettingCase{"TextureDepth",
                    [](CBauleistung& lot, ZTVA_Data&) {
                        lot.RautiefeOK = 1;
                        lot.Rautiefe = 2.0f;
                    },
                    [](const JsonValue& e) {
                        // Each DS value shown drops by 0.2: 4.0 becomes 3.8 and 3.2 becomes 3.0.
                        // 3.8 is still above the limit 3.40, so the point is not marked below.
                        EXPECT_EQ(LineOf(e, 0)["values"][3].text, "3.8");
                        EXPECT_EQ(LineOf(e, 0)["below"][3].number, 0);
                        EXPECT_EQ(LineOf(e, 1)["values"][3].text, "3.0");
                    }},
        SettingCase{"DecimalNotation", [](CBauleistung& lot, ZTVA_Data&) { lot.PlusNotation = 0; },
                    [](const JsonValue& e) {
                        // Stations use a comma in place of the plus form.
                        EXPECT_EQ(e["range"].text, "0,000 - 1,000");
                        EXPECT_EQ(LineOf(e, 0)["station"].text, "0,010");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EvaluateCommandTest, ObjectsAndFractionalNumbers) {
    builder->lot.ZTV_Asphalt_ID = builder->AddAsphaltEdition(edition);
    const int32_t lotId = builder->AddLot();
    sheet = builder->AddSheet();
    AddPoint(1, 0.10f, {4, 12, 20, 30, 45});
    // The bridge covers 0.15 to 0.25, so point 2 at 0.20 is replaced by a line for the object.
    AddPoint(2, 0.20f, {4, 12, 20, 30, 45}); // inside the bridge: no line
    AddPoint(3, 0.30f, {4, 12, 20, 30, 45});
    AddPoint(3.5f, 0.35f, {4, 12, 20, 30, 45}); // inserted inside the tunnel
    AddPoint(4, 0.40f, {4, 12, 20, 30, 45});
    builder->AddObject("Brücke", 0.15f, 0.25f, false, 1);
    builder->AddObject("Tunnel", 0.30f, 0.38f, true, 2);
    const JsonValue e = Evaluate(lotId);
    // The six lines are point 1, the bridge, the tunnel, point 3, the tunnel again in place of
    // point 3.5, and point 4.
    ASSERT_EQ(e["lines"].size(), 6u);
    const auto object = [&](size_t i) { return LineOf(e, i)["object"].boolean; };
    EXPECT_FALSE(object(0));
    EXPECT_TRUE(object(1));
    EXPECT_EQ(LineOf(e, 1)["object_name"].text, "Brücke");
    EXPECT_EQ(LineOf(e, 1)["number"].text, "2");
    // The bridge line keeps the number of the point it replaces but shows no station.
    EXPECT_EQ(LineOf(e, 1)["station"].text, "");
    EXPECT_TRUE(object(2));
    EXPECT_EQ(LineOf(e, 2)["object_name"].text, "Tunnel");
    EXPECT_EQ(LineOf(e, 3)["number"].text, "3");
    EXPECT_TRUE(object(4));
    EXPECT_EQ(LineOf(e, 4)["number"].text, "");
    EXPECT_EQ(LineOf(e, 4)["object_name"].text, "Tunnel");
    EXPECT_EQ(LineOf(e, 5)["number"].text, "4");
    // Only points 1, 3 and 4 appear as measuring lines and are counted.
    EXPECT_EQ(e["points"].number, 3);
    EXPECT_EQ(e["columns"][3]["count"].number, 3);
}

TEST_F(EvaluateCommandTest, OtherMasksZeroAndMissingValues) {
    builder->lot.ZTV_Asphalt_ID = builder->AddAsphaltEdition(edition);
    const int32_t lotId = builder->AddLot();
    // Every column measures one layer: DS, BS, TS2, TS, FS.
    sheet = builder->AddSheet({1, 2, 8, 4, 16});
    AddPoint(1, 0.1f, {4.04f, 8.26f, 7.95f, 10.05f, 15}); // fractional values
    AddPoint(2, 0.2f, {0, -1, 8, 10, 0});
    const JsonValue e = Evaluate(lotId);
    EXPECT_THAT(LineOf(e, 0)["values"].Strings(),
                ElementsAre("10.1", "8.3", "", "4.0", "12.3", "30.3", "7.9", "15.0"));
    EXPECT_THAT(LineOf(e, 1)["values"].Strings(),
                ElementsAre("10.0", "", "", "", "", "", "8.0", ""));
    // A measured 0 is marked zero rather than missing, and the columns built from DS inherit the
    // mark. BS -1 is missing, and so are the sums that need it.
    EXPECT_THAT(LineOf(e, 1)["zero"].Ints(), ElementsAre(0, 0, 0, 1, 1, 1, 0, 0));
    EXPECT_THAT(LineOf(e, 1)["missing"].Ints(), ElementsAre(0, 1, 0, 0, 1, 1, 0, 0));
    // 7.95 is held as 7.9499998 (shown 7.9); the sum adds the values, not their texts, and
    // the mean 7.97499... is shown rounded up.
    EXPECT_EQ(e["columns"][6]["sum"].text, "15.95");
    EXPECT_EQ(e["columns"][6]["mean"].text, "7.98");
}

TEST_F(EvaluateCommandTest, BillingRangeChoosesItsLines) {
    const int32_t lotId = AddStandardLot();
    builder->AddObject("Brücke", 0.03f, 0.035f, true, 1);
    // A range over points 2 and 3 between stations 0.01 and 0.03. The bridge object lies between
    // them in the listing.
    const int16_t range = builder->AddRange(2, 3, 0.01f, 0.03f);
    const JsonValue e = Evaluate(lotId, range);
    ASSERT_EQ(e["lines"].size(), 3u);
    EXPECT_EQ(LineOf(e, 0)["number"].text, "2");
    EXPECT_TRUE(LineOf(e, 1)["object"].boolean);
    EXPECT_EQ(LineOf(e, 2)["number"].text, "3");
    EXPECT_FALSE(LineOf(e, 2)["object"].boolean);
    // The object line is not a point, so two points count.
    EXPECT_EQ(e["points"].number, 2);
    EXPECT_EQ(e["range"].text, "0+010 - 0+030");
    // 0.03 - 0.01 km gives a length of 20.
    EXPECT_EQ(e["length"].text, "20");
    // DS of point 2 plus point 3: 3.2 + 5.0 = 8.20.
    EXPECT_EQ(e["columns"][3]["sum"].text, "8.20");
}

TEST_F(EvaluateCommandTest, DescendingStationingAndProfileNumbers) {
    // These settings show stations as plain numbers that fall from 30 to 29.
    builder->lot.Flags = 16;
    builder->lot.ProfilNr = 1;
    builder->lot.Station_Anfang = 1;
    builder->lot.Station_Ende = 30;
    builder->lot.ZTV_Asphalt_ID = builder->AddAsphaltEdition(edition);
    const int32_t lotId = builder->AddLot();
    sheet = builder->AddSheet();
    AddPoint(1, 30, {4, 12, 20, 30, 45});
    AddPoint(2, 30, {4, 12, 20, 30, 45});
    AddPoint(3, 29, {4, 12, 20, 30, 45});
    const JsonValue e = Evaluate(lotId);
    EXPECT_EQ(LineOf(e, 0)["station"].text, "30");
    // A repeated station is shown as a ditto mark.
    EXPECT_EQ(LineOf(e, 1)["station"].text, "\"");
    EXPECT_EQ(LineOf(e, 2)["station"].text, "29");
    // With these settings no range or length is given.
    EXPECT_EQ(e["range"].text, "");
    EXPECT_EQ(e["length"].text, "");
}

TEST_F(EvaluateCommandTest, CsvOfTheLot) {
    const int32_t lotId = AddStandardLot();
    builder->AddObject("Brücke 1.1", 0.03f, 0.035f, true, 1);
    PointRow levelled;
    levelled.lfdNr = 5;
    levelled.station = 0.05f;
    levelled.values = {4, 12, 20, 30, 45};
    levelled.remark = "Abschn. 2";
    levelled.heights = {101.5, 0, 101.25, 100.125, -1};
    // Point 5 gets heights and a position relative to the axis but no lateral text. Heights 0 and
    // -1 become empty cells.
    levelled.lageZurAchse = 2;
    builder->AddPoint(sheet, levelled);
    const std::string path = dir.File("auswertung.csv");
    const CliRun run = Run({"--lot", std::to_string(lotId), "--csv", path});
    ASSERT_EQ(run.status, 0) << run.err;
    // CSV output goes only to the file; standard output stays empty.
    EXPECT_EQ(run.out, "");
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, content));
    // The CSV uses semicolons, CR LF line ends and decimal commas; even the period in the remark
    // and object name becomes a comma. The object takes its own line with an empty first cell.
    // Heights have three decimals.
    const std::string expected =
        "Station bzw.;Messpunkt;;Fundations-;Trag-;Trag-;Binder-;Deck-;DS+BS;Deck- + Binder- +;"
        "Bemerkungen;H\xF6he;H\xF6he;H\xF6he;H\xF6he;H\xF6he Unterk.;Lage;\r\n"
        "[km]; Nr.;Ort;schicht [cm];schicht 1[cm];schicht 1 [cm];schicht [cm];schicht [cm];"
        "6 + 7 [cm];Tragschicht [cm];;Bestand [m];Deckbuch [m];DS + BS [m];Fr\xE4sschicht [m];"
        "STS/FSS [m];zur Achse [m];\r\n"
        "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17\r\n"
        "0,010;1;re;15,0;10,0;8,0;8,0;4,0;12,0;30,0;;;;;;;-99999999\r\n"
        "0,010;2;re;15,5;10,0;;;3,2;;;;;;;;;-99999999\r\n"
        ";Br\xFC"
        "cke 1,1\r\n"
        "0,030;3;re;15,0;10,0;8,0;8,0;5,0;13,0;31,0;;;;;;;-99999999\r\n"
        "0,040;4;re;15,0;10,0;8,0;8,0;4,5;12,5;30,5;;;;;;;-99999999\r\n"
        "0,050;5;;15,0;10,0;8,0;8,0;4,0;12,0;30,0;Abschn, 2;101,500;;101,250;100,125;;2\r\n";
    EXPECT_EQ(content, expected);
}

TEST_F(EvaluateCommandTest, CsvWriteFailureIsReported) {
    const int32_t lotId = AddStandardLot();
    // The subdirectory does not exist, so writing fails, status 1 is returned and no file is left.
    const std::string path = dir.File("missing/auswertung.csv");
    const CliRun run = Run({"--lot", std::to_string(lotId), "--csv", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("Fehler beim Speichern der Datei"));
    EXPECT_FALSE(FileExists(path));
}

TEST_F(EvaluateCommandTest, RefusesUnknownLotsRangesAndBadUsage) {
    const int32_t lotId = AddStandardLot();
    // A range that belongs to a second lot, used below against the first lot.
    const int16_t foreign = [&] {
        builder->AddLot();
        return builder->AddRange(1, 2, 0, 1);
    }();
    const std::string lot = std::to_string(lotId);
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--lot", "99", "--json"}, 1},
        {{"--lot", lot, "--range", std::to_string(foreign), "--json"}, 1},
        {{"--lot", lot, "--range", "77", "--json"}, 1},
        {{"--json"}, 2},
        {{"--lot", "x", "--json"}, 2},
        {{"--lot", lot}, 2},
        {{"--lot", lot, "--json", "--csv", "a.csv"}, 2},
        {{"--lot", lot, "--range", "99999", "--json"}, 2},
        {{"--lot", lot, "--csv"}, 2},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
        // No case may write anything to standard output.
        EXPECT_EQ(run.out, "") << ::testing::PrintToString(c.args);
    }
}

} // namespace
