#include "SheetReportFixture.h"

#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"

#include <cctype>
#include <gmock/gmock.h>

namespace {

TEST_F(SheetReportTest, TwentyTableLinesFillOnePageAndTheTwentyFirstStartsAnother) {
    struct Case {
        const char* name;
        int rows;
        float firstStation;
        float end; // of the sheet's range: 1.3 leaves both objects out
        int pages;
    };
    // Three rows share each station, 20 m apart. The objects of the lot at 1.31 and 1.46
    // count as table lines once a row reaches their station.
    const Case cases[] = {
        {"20 rows", 20, 1.20f, 1.3f, 1},
        {"21 rows", 21, 1.20f, 1.3f, 2},
        {"18 rows and two objects", 18, 1.40f, 1.8f, 1},
        {"19 rows and two objects", 19, 1.40f, 1.8f, 2},
        {"40 rows", 40, 1.20f, 1.3f, 2},
        {"no rows", 0, 1.20f, 1.3f, 1},
    };
    // Each case adds its own sheet. RegularRows reads number before the post-increment in
    // AddReportSheet, so case k uses k for both calls.
    int16_t number = 1;
    for (const auto& c : cases) {
        const auto rows = RegularRows(c.rows, 1000.0f * number, c.firstStation);
        const int32_t sheet = AddReportSheet(*db, lot.lotId, number++, 1.2f, c.end, rows);
        EXPECT_EQ(PageCount(sheet), c.pages) << c.name;
    }
}

TEST_F(SheetReportTest, TheSecondPageHoldsTheTwentyFirstLineAlone) {
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.3f, RegularRows(21, 1, 1.2f));
    Draw(sheet, 2);
    EXPECT_EQ(TextAt({kX[1] - 100, TableTextY(21)}), "21");
    EXPECT_EQ(TextAt({kX[1] - 100, TableTextY(22)}), "<none>");
    EXPECT_EQ(TextAt({kX[9] + 323, Y(7) + 144}), "1.2"); // sheet number . page
    // The empty lines keep their rules.
    EXPECT_TRUE(surface.HasLine({kX[5], Y(40)}, {kX[5], Y(41)}));
}

// The sheet number is 3 here, so the page label reads 3.1.
TEST_F(SheetReportTest, HeaderTextsStandAtTheirPlaces) {
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 3, 1.2f, 1.3f, RegularRows(3, 1, 1.2f));
    Draw(sheet, 1);
    const int r1 = Y(8) + 144, r2 = Y(9) + 288, r3 = Y(9) - 144;
    const std::pair<Point, std::string> expected[] = {
        {{kMiddle, Y(4) - 192}, "Dickenmessung mit elektromagnetischen Messverfahren"},
        {{kMiddle, Y(5) - 288},
         "Wirbelstrom- und Puls-Induktionsverfahren nach: TP D-StB 12 (Fassung: 12)"},
        {{692, Y(7) + 144}, "Auftragnehmer:"},
        {{kX[4] + 192, Y(7) + 144}, "Auftraggeber:"},
        {{kX[8] + 192, Y(7) + 144}, "Nr.:"},
        {{kX[8] + 192, r1}, "OZ.:"},
        {{692, r1}, "Müller Asphaltbau GmbH"},
        {{692, r1 - 2 * 384}, "Industriestraße 12, 24537 Neumünster"},
        {{kX[4] + 192, r1 - 384}, "Niederlassung Süd"},
        {{kX[9] + 323, Y(7) + 144}, "3.1"},
        {{kX[9], r1}, "AC 11 D S"},
        {{kX[9], r2}, "AC 16 B S"},
        {{kX[9], r3}, "AC 32 T S"},
        {{kX[13] + 700, r1}, "AC 22 T S"},
        {{kX[13] + 700, r2}, "HGT"},
        {{kX[10] + 500, r3}, "01.02.0030"},
        {{kX[14] - 500, r2}, "01.02.0050"},
        {{kMiddle, Y(10) - 288}, "Aufmaßblatt"},
        {{692, Y(12) - kOffset}, "Bezeichnung der Bauleistung:"},
        {{kMiddle, Y(12) - kOffset}, "B 76 Ortsdurchfahrt Eckernförde"},
        {{kMiddle, Y(13)}, "Los 2: Fahrbahnerneuerung Kieler Straße"},
        {{ColumnCentre(1), Y(14) - kOffset}, "1"},
        {{ColumnCentre(13), Y(14) - kOffset}, "13"},
        {{kX[14], Y(14) - kOffset}, "14"},
        {{692, Y(15) - 96}, "Solldicke: [cm]"},
        {{ColumnCentre(9), Y(15) - 96}, "15.0"},
        {{ColumnCentre(13), Y(15) - 96}, "4.0"},
        {{kX[14], Y(15) - 96}, "Summe: 42.0"},
        {{2276, Y(16)}, "Messstelle"},
        {{ColumnCentre(6), Y(16) - 384}, "# : fehlender Messwert"},
        {{kX[14] + 100, Y(16)}, "Bemerkungen"},
        {{ColumnCentre(2), Y(18) - 288}, "Station"},
        {{ColumnCentre(3), Y(19) - 38}, "Achse"},
        {{ColumnCentre(4), Y(18)}, "DS"},
        {{ColumnCentre(8), Y(18) - 288}, "TS2+1"},
        {{ColumnCentre(8), Y(18) - 576}, "FS"},
        {{ColumnCentre(12), Y(18)}, "BS"},
        {{kX[3] + 100, Y(18) - 864}, "Alu-Folie"},
        {{kX[6] + 100, Y(18) - 864}, "Stahlplatte"},
        {{ColumnCentre(2), Y(20) - kOffset}, "[km]"},
        {{ColumnCentre(13), Y(20) - kOffset}, "[cm]"},
    };
    for (const auto& [at, text] : expected)
        EXPECT_EQ(TextAt(at), text) << at.x << ", " << at.y;

    // A font of size n appears with height -n * 36 throughout these checks; the title is size 14,
    // bold and centred on kMiddle.
    const auto* title = surface.Find("Aufmaßblatt");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.height, -14 * 36);
    EXPECT_EQ(title->font.weight, kWeightBold);
    EXPECT_EQ(title->alignment, kAlignCentre);
    // The first item number is not in the list above; its clip box is checked instead: from kX[10]
    // + 500 to kX[13] + 500, and from r1 down 2000 units.
    const auto* item = surface.Find("01.02.0010");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->clip, (Rect{kX[10] + 500, r1, kX[13] + 500, r1 - 2000}));
    // The column captions use smaller fonts: size 6 for the counter-pole names and size 7 for
    // TS2+1.
    EXPECT_EQ(surface.Find("Alu-Folie")->font.height, -6 * 36);
    EXPECT_EQ(surface.Find("TS2+1")->font.height, -7 * 36);
    // The QS number and the padded version string only have to appear somewhere on the page; the
    // spaces in the version string are part of the match.
    EXPECT_NE(surface.Find("QS-Nr. 17/2024"), nullptr);
    EXPECT_NE(surface.Find("   Stratana 2.6.45 "), nullptr);
}

TEST_F(SheetReportTest, MeasurementRowsPrintValuesThicknessesAndDittoMarks) {
    auto rows = RegularRows(4, 1, 1.2f);
    rows[1].values[2] = -1; // missing value in column 3
    rows[0].remark = "Riss in der Fahrbahnmitte";
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.3f, rows);
    Draw(sheet, 1);
    const int y = TableTextY(21);
    // Values stand 100 units left of the rule that closes their column. Station and side are
    // centred in columns 2 and 3, and the remark starts 144 units right of x[13].
    const std::pair<Point, std::string> first[] = {
        {{kX[1] - 100, y}, "1"},
        {{ColumnCentre(2), y}, "1 + 200"},
        {{ColumnCentre(3), y}, "li"},
        {{kX[4] - 100, y}, "4.1"},
        {{kX[8] - 100, y}, "43.2"},
        {{kX[9] - 100, y}, "15.3"},
        {{kX[10] - 100, y}, "10.3"},
        {{kX[11] - 100, y}, "8.3"},
        {{kX[12] - 100, y}, "5.2"},
        {{kX[13] - 100, y}, "4.1"},
        {{kX[13] + 144, y}, "Riss in der Fahrbahnmitte"},
    };
    for (const auto& [at, text] : first)
        EXPECT_EQ(TextAt(at), text) << at.x << ", " << at.y;
    // The remark is clipped to the rest of its line: from its reference point to 100 units before
    // the right edge, and down to the line's lower rule Y(22).
    EXPECT_EQ(surface.Find("Riss in der Fahrbahnmitte")->clip,
              (Rect{kX[13] + 144, y, kRight - 100, Y(22)}));

    const int y2 = TableTextY(22);
    EXPECT_EQ(TextAt({ColumnCentre(2), y2}), "\"");
    EXPECT_EQ(TextAt({kX[6] - 100, y2}), "#");
    EXPECT_EQ(TextAt({kX[11] - 100, y2}), "#"); // TS2 needs the missing value
    EXPECT_EQ(TextAt({ColumnCentre(2), TableTextY(23)}), "\"");
    EXPECT_EQ(TextAt({ColumnCentre(2), TableTextY(24)}), "1 + 220");
}

TEST_F(SheetReportTest, ThePageBreakPrintsTheStationAgain) {
    // Rows 19, 20 and 21 share a station; row 21 opens the second page.
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.3f, RegularRows(21, 1, 1.2f));
    Draw(sheet, 1);
    EXPECT_EQ(TextAt({ColumnCentre(2), TableTextY(36)}), "1 + 300");
    EXPECT_EQ(TextAt({ColumnCentre(2), TableTextY(38)}), "\"");
    EXPECT_EQ(TextAt({ColumnCentre(2), TableTextY(39)}), "1 + 320");
    EXPECT_EQ(TextAt({ColumnCentre(2), TableTextY(40)}), "\"");
    Draw(sheet, 2);
    EXPECT_EQ(TextAt({ColumnCentre(2), TableTextY(21)}), "1 + 320");
}

// Text rows and objects are centred on kMiddle with character spacing 30 and take a whole line
// without a row number. The station printed beside an object keeps spacing 0.
TEST_F(SheetReportTest, ObjectsAndTextRowsRunAcrossTheValueColumns) {
    std::vector<FixtureRow> rows = RegularRows(3, 1, 1.28f); // 1.28, 1.28, 1.28
    rows.push_back({3.5f, 1.30f, "", {}, "Baustellenzufahrt"});
    rows.push_back({4, 1.34f, "mi", {4.0f, 9.0f, 17.0f, 27.0f, 42.0f}, ""});
    rows.push_back({5, 1.34f, "re", {4.0f, 9.0f, 17.0f, 27.0f, 42.0f}, ""});
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.5f, rows);
    // Three rows, the text row, the object at 1.31 before row 4, rows 4 and 5, and the
    // object at 1.46 which no later row reaches.
    EXPECT_EQ(PageCount(sheet), 1);
    Draw(sheet, 1);

    const auto* text = At({kMiddle, TableTextY(24)});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Baustellenzufahrt");
    EXPECT_EQ(text->characterExtra, 30);
    EXPECT_EQ(TextAt({kX[1] - 100, TableTextY(24)}), "<none>");

    const auto* object = At({kMiddle, TableTextY(25)});
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->text, "Einmündung Mühlenweg");
    EXPECT_EQ(object->characterExtra, 30);
    const auto* station = At({ColumnCentre(2), TableTextY(25)});
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->text, "1 + 310");
    EXPECT_EQ(station->characterExtra, 0);
    EXPECT_EQ(TextAt({ColumnCentre(2), TableTextY(26)}), "1 + 340");
    EXPECT_EQ(TextAt({kX[1] - 100, TableTextY(26)}), "4");
    // The object at 1.46 lies inside the range up to 1.5 but is not printed, because no row
    // reaches it.
    EXPECT_EQ(surface.Find("Brücke über die Schwentine"), nullptr);

    // Rules: lines 24 and 25 keep only x[1] and x[2]; line 26 has them all.
    for (int line : {24, 25}) {
        EXPECT_TRUE(surface.HasLine({kX[2], Y(line)}, {kX[2], Y(line + 1)}));
        EXPECT_FALSE(surface.HasLine({kX[3], Y(line)}, {kX[3], Y(line + 1)}));
        EXPECT_FALSE(surface.HasLine({kX[13], Y(line)}, {kX[13], Y(line + 1)}));
    }
    EXPECT_TRUE(surface.HasLine({kX[3], Y(26)}, {kX[3], Y(27)}));
}

TEST_F(SheetReportTest, AtMostFiveObjectsStandBeforeOneRow) {
    for (int16_t i = 1; i <= 6; ++i)
        ASSERT_TRUE(AddObject(*db, {lot.lotId, static_cast<int16_t>(10 + i), 1.2f + 0.001f * i,
                                    1.2f + 0.001f * i, "", 1, "Schacht " + std::to_string(i)}));
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.3f, RegularRows(2, 1, 1.29f));
    Draw(sheet, 1);
    // Six objects at 1.201 ... 1.206 (besides the lot's own two outside the range): five
    // before the first row, the sixth before the second.
    EXPECT_EQ(TextAt({kX[1] - 100, TableTextY(26)}), "1");
    EXPECT_EQ(TextAt({kMiddle, TableTextY(27)}), "Schacht 6");
    EXPECT_EQ(TextAt({kX[1] - 100, TableTextY(28)}), "2");
}

struct RegionalCase {
    const char* name;
    int rule;
    int16_t surfaceType;
    float surfaceValue;
    const char* thickness;
    const char* footnote;
};

// Lets gtest show only the case name when it prints a failing parameter.
void PrintTo(const RegionalCase& c, std::ostream* os) {
    *os << c.name;
}

class RegionalRuleTest : public SheetReportTest,
                         public ::testing::WithParamInterface<RegionalCase> {};

// The lot is read, changed and stored before the sheet is drawn, so that the drawn sheet uses the
// stored rule and surface-course type.
TEST_P(RegionalRuleTest, CapsTheSurfaceCourseAndExplainsIt) {
    const RegionalCase& c = GetParam();
    CBauleistung record;
    ASSERT_TRUE(GetLot(*db, lot.lotId, record));
    record.SpAuswertung = c.rule;
    record.Deckschicht_ID = c.surfaceType;
    ASSERT_TRUE(ChangeLot(*db, record));
    FixtureRow row{1, 1.2f, "li", {c.surfaceValue, 11.0f, 19.0f, 29.0f, 44.0f}, ""};
    Draw(AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.3f, {row}), 1);
    EXPECT_EQ(TextAt({kX[13] - 100, TableTextY(21)}), c.thickness);
    EXPECT_EQ(TextAt({692, Y(41) - 100}), c.footnote);
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, RegionalRuleTest,
    ::testing::Values(RegionalCase{"none", 0, 5, 5.0f, "5.0", "<none>"},
                      RegionalCase{"SH", 1, 5, 5.0f, "* 4.8",
                                   "* = Deckschicht auf 4,8 cm reduziert (SH)"},
                      RegionalCase{"SH below the cap", 1, 5, 4.7f, "4.7",
                                   "* = Deckschicht auf 4,8 cm reduziert (SH)"},
                      RegionalCase{"LSA type 10", 2, 10, 6.0f, "* 5.5",
                                   "* = Spezielle Behandlung der Einbau- und Schichtdicke (LSA)"},
                      RegionalCase{"LSA type 11", 2, 11, 6.0f, "* 4.5",
                                   "* = Spezielle Behandlung der Einbau- und Schichtdicke (LSA)"},
                      RegionalCase{"Autobahn GmbH", 3, 5, 5.0f, "5.0", "<none>"}),
    [](const auto& info) {
        // Test names allow only letters, digits and underscores, so "SH below the cap" becomes
        // SH_below_the_cap. The cast to unsigned char keeps std::isalnum defined for bytes above
        // 127.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(SheetReportTest, FootNamesDeviceCounterPoleCalibrationPlaceAndSignatures) {
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.3f, RegularRows(2, 1, 1.2f));
    Draw(sheet, 1);
    const int valueX = kX[3] + 646;
    const std::pair<Point, std::string> expected[] = {
        {{692, Y(43) + 288}, "Prüfergebnis der Funktonskontrolle bestanden:  Ja"},
        {{692, Y(44)}, "Gerätetyp:"},
        {{valueX, Y(44)}, "MIT-SCAN-T2, Gerät 7"},
        {{692, Y(45)}, "Art des Gegenpols:"},
        {{valueX, Y(45)}, "Alu-Folie"},
        {{692, Y(46)}, "Letze Kalibrierung:"},
        {{valueX, Y(46)}, "01.01.2000"},
        {{kX[9] + 192, Y(43) + 288}, "Aufgestellt:"},
        {{kX[9] + 192, Y(44) - 288}, "für den Auftragnehmer:"},
        {{kX[9] + 192, Y(46)}, "für den Auftraggeber:"},
        {{kRight - kLineHeight, Y(43) + 288}, "Eckernförde,  den  01.06.2024"},
    };
    for (const auto& [at, text] : expected)
        EXPECT_EQ(TextAt(at), text) << at.x << ", " << at.y;
    EXPECT_EQ(At({kRight - kLineHeight, Y(43) + 288})->alignment, kAlignRight);
    // A signature line runs from x[13] to the date's right edge, 288 units below Y(45), with pen
    // width 0.
    const auto* signature =
        surface.FindLine({kX[13], Y(45) - 288}, {kRight - kLineHeight, Y(45) - 288});
    ASSERT_NE(signature, nullptr);
    EXPECT_EQ(signature->pen.width, 0);
    EXPECT_TRUE(surface.HasLine({kX[9], Y(42)}, {kX[9], Y(47)}));
}

// The option and the device record are both changed before Draw. The calibration field is printed
// as stored, even when it holds more than a date.
TEST_F(SheetReportTest, WithoutSignaturesTheCaptionsAndRulesGo) {
    setup.options.sheetWithoutSignatures = true;
    CGeraetetyp device;
    ASSERT_TRUE(GeraetetypList().Get(*db, 1, device));
    device.Lastcalib = "Kalibriert am 03.02.2024";
    ASSERT_TRUE(GeraetetypList().Change(*db, device));
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.3f, RegularRows(2, 1, 1.2f));
    Draw(sheet, 1);
    EXPECT_EQ(surface.Find("für den Auftragnehmer:"), nullptr);
    EXPECT_EQ(surface.Find("für den Auftraggeber:"), nullptr);
    EXPECT_NE(surface.Find("Aufgestellt:"), nullptr);
    EXPECT_NE(surface.Find("Kalibriert am 03.02.2024"), nullptr);
    // No line of width 0 may remain, which is how the signature lines were told apart in the test
    // above.
    for (const auto& line : surface.lines)
        EXPECT_NE(line.pen.width, 0);
}

// Without the header, every text except the version string stands 2 * 576 units higher, and the QS
// number goes. Y grows upward, so moving up adds: the frame top is Y(4) + 1152 = -1952 and the
// bottom is Y(47) + 1152 = -26720.
TEST_F(SheetReportTest, WithoutHeaderEverythingMovesUpTwoLines) {
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.3f, RegularRows(2, 1, 1.2f));
    Draw(sheet, 1);
    // A copy is needed because the next Draw clears the surface.
    const auto withHeader = surface;
    setup.options.sheetWithoutHeader = true;
    Draw(sheet, 1);
    ASSERT_EQ(surface.texts.size() + 1, withHeader.texts.size()); // no QS number
    EXPECT_EQ(surface.Find("QS-Nr. 17/2024"), nullptr);
    for (const auto& text : surface.texts) {
        // The version string is placed relative to the moved bottom, so it is checked separately
        // at the end.
        if (text.text == "   Stratana 2.6.45 ")
            continue;
        bool moved = false;
        // A text counts as moved when some earlier text has the same content, the same x and a y
        // exactly 1152 lower.
        for (const auto& before : withHeader.texts)
            moved = moved || (before.text == text.text && before.at.x == text.at.x &&
                              before.at.y + 2 * kLineHeight == text.at.y);
        EXPECT_TRUE(moved) << text.text;
    }
    const int frameTop = Y(4) + 2 * kLineHeight;
    const int bottom = Y(47) + 2 * kLineHeight;
    const auto* frame = surface.FindLine({500, frameTop}, {kRight, frameTop});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pen.width, 70);
    EXPECT_TRUE(surface.HasLine({500, bottom}, {500, frameTop}));
    EXPECT_NE(surface.Find("   Stratana 2.6.45 "), nullptr);
    EXPECT_EQ(surface.Find("   Stratana 2.6.45 ")->at, (Point{kX[1], bottom + 100}));
}

// The title depends on the method's name. Id 4, "Digitales Nivellement (Leica)", gives the
// levelling title, while id 5, "nivellement" in lower case, and id 0 give the electromagnetic one.
// Id 3 is the initial database's own method.
TEST_F(SheetReportTest, AnyMethodNamedNivellementPrintsTheLevellingTitle) {
    ASSERT_TRUE(MessmethodeList().Add(*db, {"Digitales Nivellement (Leica)", 4}));
    ASSERT_TRUE(MessmethodeList().Add(*db, {"nivellement", 5}));
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.3f, RegularRows(1, 1, 1.2f));
    const std::pair<int16_t, const char*> cases[] = {
        {3, "Dickenmessung mit Nivellement"},
        {4, "Dickenmessung mit Nivellement"},
        {5, "Dickenmessung mit elektromagnetischen Messverfahren"},
        {0, "Dickenmessung mit elektromagnetischen Messverfahren"},
    };
    // Each pass stores another method in the lot and redraws the same sheet.
    for (const auto& [method, title] : cases) {
        CBauleistung record;
        ASSERT_TRUE(GetLot(*db, lot.lotId, record));
        record.Messmethode_ID = method;
        ASSERT_TRUE(ChangeLot(*db, record));
        Draw(sheet, 1);
        EXPECT_EQ(TextAt({kMiddle, Y(4) - 192}), title) << method;
        // Only method 3 is also checked for the levelling subtitle.
        if (method == 3) {
            EXPECT_EQ(TextAt({kMiddle, Y(5) - 288}),
                      "Nivellement nach : TP D-StB 12 (Fassung: 12)");
        }
    }
    // After the loop the surface holds the page drawn for method 0, whose subtitle names the
    // electromagnetic methods.
    EXPECT_EQ(TextAt({kMiddle, Y(5) - 288}),
              "Wirbelstrom- und Puls-Induktionsverfahren nach: TP D-StB 12 (Fassung: 12)");
}

// Texts that are too long for their boxes: a 147-character project name, address lines
// beyond the box and the layer-type names beside the item numbers.
TEST_F(SheetReportTest, LongTextsStayInsideTheirBoxes) {
    const std::string name = GiveProjectALongName(*db, lot);
    ASSERT_EQ(CodePoints(name), 147);
    CAuftraggeber client;
    ASSERT_TRUE(AuftraggeberList().Get(*db, 3, client));
    client.AG3 = "Dezernat Straßenbau, Abteilung Erhaltung, Sachgebiet 4";
    ASSERT_TRUE(AuftraggeberList().Change(*db, client));
    const int32_t sheet = AddReportSheet(*db, lot.lotId, 3, 1.2f, 1.3f, RegularRows(3, 1, 1.2f));
    Draw(sheet, 1);

    // The name: two centred lines of size 6 inside its line (Y(12) to Y(13)), clear of the
    // label and of the right edge.
    const auto* label = surface.Find("Bezeichnung der Bauleistung:");
    ASSERT_NE(label, nullptr);
    // Text widths are estimated as half the font height per code point, so the size-8 label ends
    // 144 units per code point right of its start.
    const int labelRight = label->at.x + CodePoints(label->text) * 144;
    std::string joined;
    int lines = 0;
    // Name lines are the texts at kMiddle with Y(13) < y <= Y(12). Each must be size 6, start
    // right of the label and end left of kRight. With a line height of 115 % of the font, each
    // must also end above Y(13).
    for (const auto& text : surface.texts) {
        if (text.at.x != kMiddle || text.at.y > Y(12) || text.at.y <= Y(13))
            continue;
        ++lines;
        joined += (joined.empty() ? "" : " ") + text.text;
        const int width = CodePoints(text.text) * -text.font.height / 2;
        EXPECT_EQ(text.font.height, -6 * 36);
        EXPECT_GT(kMiddle - width / 2, labelRight) << text.text;
        EXPECT_LT(kMiddle + width / 2, kRight) << text.text;
        EXPECT_GE(text.at.y + text.font.height * 115 / 100, Y(13)) << text.text;
    }
    EXPECT_EQ(lines, 2);
    // Joining the two lines with one space must give the name back, so the split falls on a space
    // and drops only that space.
    EXPECT_EQ(joined, name);

    // "Industriestraße 12, 24537 Neumünster" (36 characters, the third line) is printed
    // smaller to fit its box before the rule at x[4] (5184 units at size 8; 3888 at size 6).
    const auto* street = surface.Find("Industriestraße 12, 24537 Neumünster");
    ASSERT_NE(street, nullptr);
    EXPECT_LE(street->at.x + CodePoints(street->text) * -street->font.height / 2, kX[4] - 100);
    EXPECT_EQ(street->font.height, -6 * 36);
    EXPECT_EQ(surface.Find("Müller Asphaltbau GmbH")->font.height, -8 * 36);
    // A third line of 54 characters goes on on a second line of size 6 in its box.
    const int third = Y(8) + 144 - 2 * 384;
    EXPECT_EQ(TextAt({kX[4] + 192, third}), "Dezernat Straßenbau, Abteilung");
    // The wrapped part follows one size-6 line lower: 216 * 115 / 100 = 248 units.
    EXPECT_EQ(TextAt({kX[4] + 192, third - 6 * 36 * 115 / 100}), "Erhaltung, Sachgebiet 4");

    // Layer-type names end 1 mm before the item numbers beside them.
    for (const char* type : {"AC 11 D S", "AC 16 B S", "AC 32 T S"}) {
        const auto* text = surface.Find(type);
        ASSERT_NE(text, nullptr) << type;
        ASSERT_TRUE(text->clip.has_value()) << type;
        EXPECT_EQ(text->clip->right, kX[10] + 400) << type;
    }
    for (const char* type : {"AC 22 T S", "HGT"}) {
        const auto* text = surface.Find(type);
        ASSERT_NE(text, nullptr) << type;
        ASSERT_TRUE(text->clip.has_value()) << type;
        EXPECT_EQ(text->clip->right, kX[14] - 600) << type;
    }
}

} // namespace
