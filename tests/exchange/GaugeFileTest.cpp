/*
 * Tests reading gauge export files: the escape tokens in fields, the format check on the first two
 * lines, parsing each reading's semicolon fields into a CMITPunkt, station texts, the layer mask
 * and position names, bad and random input, and the per-place selection and preview texts. Input
 * comes from inline strings or from fixture files read by FixtureBytes. The place tests call
 * SelectGaugePlace before GaugeSelectionText, because the text lists only the selected readings.
 */
#include "exchange/GaugeFile.h"
#include "ImportTestSupport.h"
#include "exchange/FieldEscapes.h"
#include "exchange/GaugePlaces.h"

#include <gmock/gmock.h>
#include <random>

using ::testing::ElementsAre;

namespace {

// A complete reading: the trailing ';' makes the ninth field empty, and the fourth field joins the
// place Nord and its station text with a colon.
const std::string kReading = "1;12.03.2024;10:15;Nord:0 km150 m;42;S1;D;L;";

std::vector<std::string> Places(const std::vector<CMITPunkt>& readings) {
    std::vector<std::string> places;
    for (const auto& reading : readings)
        places.push_back(reading.place);
    return places;
}

} // namespace

// A lone {# without a closing token stays as text, and braces around a token stay literal.
TEST(FieldEscapes, RoundTripAndLiteralTokens) {
    const std::string text = "a;b\tc\r\nd";
    EXPECT_EQ(EscapeField(text), "a{#SK#}b{#TAB#}c{#CR#}{#LF#}d");
    EXPECT_EQ(UnescapeField(EscapeField(text)), text);
    EXPECT_EQ(UnescapeField("x{#SK#}y{#"), "x;y{#");
    EXPECT_EQ(UnescapeField("{{#LF#}}"), "{\n}");
}

TEST(GaugeFormat, NineFieldsInLineOneOrTwo) {
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"reading in line 1", kReading + "\r\n", true},
        {"title, then reading", "MIT Export\r\n" + kReading, true},
        {"two short lines, reading in line 3", "a\nb\n" + kReading, false},
        {"eight fields", "1;2;3;4;5;6;7;8\r\n", false},
        {"tabs do not separate", "1\t2\t3\t4\t5\t6\t7\t8\t9;x\n", false},
        {"only line ends", "\r\n\r\n\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsGaugeFile(c.bytes), c.accepted) << c.name;
}

TEST(GaugeReading, HeaderInLineOneOrTwoIsNoReading) {
    const auto first = ReadGaugeReadings(FixtureBytes("gauge/two_places.mit"));
    EXPECT_THAT(Places(first), ElementsAre("Nord", "Nord", "Süd", "Nord", "Nord"));
    const auto second = ReadGaugeReadings(FixtureBytes("gauge/header_line2.mit"));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].place, "Nord");
    // Without a header the first line is a reading.
    EXPECT_EQ(ReadGaugeReadings(FixtureBytes("gauge/conflict.mit")).size(), 2u);
}

TEST(GaugeReading, FieldsOfAReading) {
    // Fields past the ninth are ignored. The place ends at the last colon, so Kiel: Nord keeps its
    // inner colon. 17,5 reads with a decimal comma, depth 123 becomes 12.3, DB gives mask 3, and
    // {#SK#} in the series is unescaped.
    const auto readings = ReadGaugeReadings(
        "17,5;01.02.2024;09:30;Kiel: Nord:12 km345 m;123;Serie{#SK#}1;DB;R;ignored;more\n");
    ASSERT_EQ(readings.size(), 1u);
    const auto& r = readings[0];
    EXPECT_DOUBLE_EQ(r.number, 17.5);
    EXPECT_EQ(r.date, "01.02.2024");
    EXPECT_EQ(r.time, "09:30");
    EXPECT_EQ(r.place, "Kiel: Nord");
    EXPECT_EQ(r.stationText, "12 km345 m");
    EXPECT_FLOAT_EQ(r.station, 12.345f);
    EXPECT_DOUBLE_EQ(r.depth, 12.3);
    EXPECT_EQ(r.series, "Serie;1");
    EXPECT_EQ(r.layerCode, "DB");
    EXPECT_EQ(r.position, "R");
    EXPECT_EQ(r.mask, 3);
    EXPECT_FALSE(r.selected);
}

TEST(GaugeReading, TabsAreRemovedBeforeTheLineIsSplit) {
    // Tabs are removed anywhere in the line, even inside a number, so 4, tab, 2 reads as 42 and
    // gives depth 4.2.
    const auto readings = ReadGaugeReadings("1;d;t;\tOst:1 km5 m;4\t2;S;\tT;M\t;\n");
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].place, "Ost");
    EXPECT_DOUBLE_EQ(readings[0].depth, 4.2);
    EXPECT_EQ(readings[0].layerCode, "T");
    EXPECT_EQ(readings[0].position, "M");
}

TEST(GaugeReading, StationTexts) {
    struct Case {
        const char* text;
        float km;
    };
    // The result is kilometres plus metres over 1000, so 1 km-5 m gives 1 - 0.005 = 0.995. A text
    // without a leading number gives 0, and numbers too large for int32 are clamped to its limits.
    const Case cases[] = {
        {"1 km234 m", 1.234f},
        {"0 km150 m", 0.150f},
        {"  3 km 7 m", 3.007f},
        {"5 km", 5.0f},
        {"5 kmx", 5.0f},
        {"5", 5.0f},
        {"km 3", 0.0f},
        {"", 0.0f},
        {"1 km-5 m", 0.995f},
        {"+2km+10m", 2.010f},
        {"99999999999999999999 km 5 m", 2147483647.0f},
        {"-99999999999999999999 km", -2147483648.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GaugeStation(c.text), c.km) << c.text;
}

TEST(GaugeReading, LayerCodesAndPositions) {
    // D, B and T set the bits 1, 2 and 8 and combine. A lowercase or unknown letter gives 0 for
    // the whole code, as TS shows.
    EXPECT_EQ(GaugeLayerMask("D"), 1);
    EXPECT_EQ(GaugeLayerMask("DB"), 3);
    EXPECT_EQ(GaugeLayerMask("DT"), 9);
    EXPECT_EQ(GaugeLayerMask("DBT"), 11);
    EXPECT_EQ(GaugeLayerMask("B"), 2);
    EXPECT_EQ(GaugeLayerMask("BT"), 10);
    EXPECT_EQ(GaugeLayerMask("T"), 8);
    EXPECT_EQ(GaugeLayerMask("d"), 0);
    EXPECT_EQ(GaugeLayerMask("TS"), 0);

    const std::vector<std::string> liMiRe = {"li", "mi", "re"};
    const std::vector<std::string> linksRechts = {"links", "rechts"};
    // With a three-name list, L, M and R map to its entries. An unknown letter, or a list of two
    // names, returns the letter unchanged.
    EXPECT_EQ(MapGaugePosition("L", liMiRe), "li");
    EXPECT_EQ(MapGaugePosition("M", liMiRe), "mi");
    EXPECT_EQ(MapGaugePosition("R", liMiRe), "re");
    EXPECT_EQ(MapGaugePosition("X", liMiRe), "X");
    EXPECT_EQ(MapGaugePosition("L", linksRechts), "L");
    EXPECT_EQ(MapGaugePosition("M", {"li", "re"}), "M");
}

TEST(GaugeReading, MalformedInputIsSkippedOrReadAsZero) {
    // Short lines (a blank line, a truncated last line) are no readings; bad numbers are 0.
    const std::string bytes = kReading + "\r\n\r\nx;y\r\n" + "abc;d;t;Nord;viel;S;D;L;\r\n" +
                              "1e999;d;t;Nord:1 km1 m;-1e999;S;D;L;\r\n" +
                              "1;12.03.2024;10:15;Nord:0 km1";
    // Of the six lines, the blank line, x;y and the cut-off last line are dropped. The abc line
    // keeps the place Nord but, with no colon and no station text, gets station 0. 1e999 and
    // -1e999 still give finite values.
    const auto readings = ReadGaugeReadings(bytes);
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_EQ(readings[1].number, 0);
    EXPECT_EQ(readings[1].depth, 0);
    EXPECT_EQ(readings[1].place, "Nord");
    EXPECT_EQ(readings[1].station, 0);
    EXPECT_TRUE(std::isfinite(readings[2].number));
    EXPECT_TRUE(std::isfinite(readings[2].depth));
    EXPECT_LT(readings[2].depth, 0);
}

TEST(GaugeReading, LongLinesAndBinaryGarbage) {
    // A series of two million bytes is kept whole, and the 100000 extra separators after the ninth
    // field change nothing.
    std::string longLine = "1;d;t;Nord:1 km1 m;50;" + std::string(2'000'000, 'S') + ";D;L;x";
    longLine += std::string(100'000, ';');
    const auto readings = ReadGaugeReadings(longLine);
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].series.size(), 2'000'000u);

    // The fixed seed makes the garbage the same on every run. Even rounds check only that bytes
    // rejected by the format check give no readings.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::string garbage(4096, '\0');
        for (char& c : garbage)
            c = static_cast<char>(random() & 0xFF);
        if (round % 2 == 0) {
            // Random bytes rarely hold nine fields in line 1 or 2.
            if (!IsGaugeFile(garbage)) {
                EXPECT_TRUE(ReadGaugeReadings(garbage).empty());
            }
            continue;
        }
        // Behind a valid first line, with a separator every fifth byte, garbage lines are
        // read as readings of odd places; reading and listing them must hold up.
        for (size_t i = 0; i < garbage.size(); i += 5)
            garbage[i] = ';';
        auto result = ReadGaugeReadings(kReading + "\n" + garbage);
        ASSERT_FALSE(result.empty());
        EXPECT_EQ(result[0].place, "Nord");
        SelectGaugePlace(result, 0);
        EXPECT_FALSE(GaugeSelectionText(result).empty());
    }
}

TEST(GaugePlacesTest, ChoiceSelectsAndListsReadings) {
    auto readings = ReadGaugeReadings(FixtureBytes("gauge/two_places.mit"));
    // Entry 0 is alle Orte and selects every reading, while entries 1 and 2 select Nord and Süd.
    // An index past the list selects none.
    EXPECT_THAT(GaugePlaceEntries(readings), ElementsAre("alle Orte", "Nord", "Süd"));

    SelectGaugePlace(readings, 2);
    // A selection line holds the place, station text, depth, layer code, position and series,
    // padded and ending in CR LF.
    EXPECT_EQ(GaugeSelectionText(readings), "Süd: 1 km20 m;  3.8;   D;   R;   Serie A\r\n");
    SelectGaugePlace(readings, 1);
    EXPECT_EQ(std::count_if(readings.begin(), readings.end(),
                            [](const CMITPunkt& r) { return r.selected; }),
              4);
    EXPECT_FALSE(readings[2].selected);
    SelectGaugePlace(readings, 0);
    EXPECT_TRUE(std::all_of(readings.begin(), readings.end(),
                            [](const CMITPunkt& r) { return r.selected; }));
    SelectGaugePlace(readings, 9);
    EXPECT_EQ(GaugeSelectionText(readings), "");
}

TEST(GaugePlacesTest, FilePreview) {
    // A file that fails the format check gets a fixed warning text, and a valid file shows its
    // lines with CR LF between them.
    EXPECT_EQ(GaugeFilePreviewText("kein;Format\n"),
              "F A L S C H E S   F O R M A T ! ! !\r\nDer ausgewählte Dateiname gehört zu\r\n"
              "keiner MIT-Datendatei\r\nkeinen Header in Zeile 1 mit 9 Spalten oder\r\n"
              "keine Daten in Zeile 2 gefunden!");
    EXPECT_EQ(GaugeFilePreviewText(FixtureBytes("gauge/header_line2.mit")),
              "Nr;Datum;Zeit;Ort:Station;Tiefe [mm];Serie;Schicht;Lage;Info\r\n"
              "1;12.03.2024;10:15;Nord:0 km150 m;42;S1;D;L;\r\n");
}
