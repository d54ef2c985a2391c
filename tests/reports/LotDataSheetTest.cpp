/*
 * Tests the lot data sheet report: `WrapText` on its own, then the whole path from loading to
 * laying out to printing, against a database fixture that holds one report lot. Each fixture test
 * loads the sheet with `LoadLotDataSheet`, prints it onto a `RecordingSurface` and reads the
 * recorded texts back by their y position. Text line k stands at 10 mm plus 6 mm per line, given
 * in hundredths of a millimetre and converted to device pixels. Record changes must come before
 * `Print`, because `Print` reloads from the database on each call. The paging test calls
 * `LayOutLotDataSheet` and `PrintLotDataPage` directly so that each page is printed on its own.
 */
#include "reports/LotDataSheet.h"
#include "base/Printf.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"
#include "reports/TextWrap.h"
#include "support/DbFixture.h"
#include "support/RecordingSurface.h"
#include "support/ReportLotFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

TEST(WrapText, WordsMoveToTheNextLineAndLongWordsAreCut) {
    // The measure counts one width unit per code point, so a width of 10 means 10 characters,
    // umlauts included: "führend" is 7 wide although it takes more UTF-8 bytes.
    const auto oneUnitPerCharacter = [](const std::string& text) { return CodePoints(text); };
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // A word that would pass the width moves down. Blank runs inside a line stay but vanish at a
    // break and at the start. A word longer than the width is cut at the width and its rest is not
    // carried on ("Donaudampfschiff" at 10 gives only "Donaudampf"). "\r\n" is one break, two
    // breaks give an empty line, and empty text gives one empty line.
    const Case cases[] = {
        {"eins zwei drei vier", 10, {"eins zwei", "drei vier"}},
        {"eins  zwei", 6, {"eins", "zwei"}},
        {"zwei  Blanks bleiben", 20, {"zwei  Blanks bleiben"}},
        {"   führend", 10, {"führend"}},
        {"Donaudampfschiff fährt", 10, {"Donaudampf", "fährt"}},
        {"Übergänge", 4, {"Über"}},
        {"a\r\n\r\nb", 10, {"a", "", "b"}},
        {"a\nb", 10, {"a", "b"}},
        {"", 10, {""}},
    };
    // Streaming the text names the failing case, since the loop has no other label.
    for (const auto& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width, oneUnitPerCharacter), c.lines) << c.text;
}

class LotDataSheetTest : public DbTest {
protected:
    void SetUp() override {
        // The base `SetUp` must run first so that `db` exists before `AddReportLot` writes the lot
        // into it.
        DbTest::SetUp();
        lot = AddReportLot(*db);
    }

    // `ASSERT_TRUE` in this void helper ends only the helper, not the calling test. `Clear` drops
    // the recordings of any earlier print so that `Line` sees just this one.
    void Print() {
        LotDataSheetData data;
        ASSERT_TRUE(LoadLotDataSheet(*db, lot.lotId, data));
        surface.Clear();
        PrintLotDataSheet(surface, data);
    }

    // The texts of text line k in x order of drawing.
    std::vector<std::string> Line(int k) const {
        // Line k is matched at exactly Px(1000 + 600 * k), so k = 2 looks at 2200 hundredths. A
        // text drawn off that y by even one pixel is not collected.
        std::vector<std::string> found;
        for (const auto& text : surface.texts)
            if (text.at.y == Px(1000 + 600 * k))
                found.push_back(text.text);
        return found;
    }

    // A failed lookup records a nonfatal failure and returns a static empty text, so the caller's
    // field checks fail instead of dereferencing null.
    const RecordingSurface::Text& Text(const std::string& text) const {
        const auto* found = surface.Find(text);
        EXPECT_NE(found, nullptr) << text;
        static const RecordingSurface::Text none;
        return found ? *found : none;
    }

    int Px(int hundredths) const { return surface.HundredthsToPixels(hundredths); }

    ReportLot lot;
    RecordingSurface surface;
};

TEST_F(LotDataSheetTest, MasterDataStandOnTheirLines) {
    Print();
    // The sheet draws in device pixels, which is why every expected position goes through `Px`.
    EXPECT_EQ(surface.Mapping(), MappingMode::DevicePixels);
    EXPECT_THAT(Line(0), ElementsAre("Baumaßnahme:", "B 76 Ortsdurchfahrt Eckernförde"));
    EXPECT_THAT(Line(2), ElementsAre("Auftraggeber:", "Landesbetrieb Straßenbau"));
    // Continuation lines of a block carry no label, only the value.
    EXPECT_THAT(Line(3), ElementsAre("Niederlassung Süd"));
    EXPECT_THAT(Line(4), ElementsAre("Mühlenweg 5, 24103 Kiel"));
    // The contractor's empty second line is skipped.
    EXPECT_THAT(Line(5), ElementsAre("Auftragnehmer:", "Müller Asphaltbau GmbH"));
    EXPECT_THAT(Line(6), ElementsAre("Industriestraße 12, 24537 Neumünster"));
    EXPECT_THAT(Line(8), ElementsAre("Bauleistung:", "Los 2: Fahrbahnerneuerung Kieler Straße"));
    EXPECT_THAT(Line(10), ElementsAre("Kostenstelle:", "KST 4711-03"));
    EXPECT_THAT(Line(11), ElementsAre("Schema \"Lage zur Achse\":", "li ; mi ; re"));
    EXPECT_THAT(Line(12), ElementsAre("Stationierung Anfang:", "1 + 200 km"));
    EXPECT_THAT(Line(13), ElementsAre("Stationierung Ende:", "1 + 800 km"));
    EXPECT_THAT(Line(15), ElementsAre("Schichtenaufbau", "Schicht", "Solldicke", "Ordnungszahl"));
    EXPECT_THAT(Line(16), ElementsAre("Deckschicht:", "AC 11 D S", "4.0 cm", "01.02.0010"));
    EXPECT_THAT(Line(17), ElementsAre("Binderschicht:", "AC 16 B S", "5.0 cm", "01.02.0020"));
    EXPECT_THAT(Line(18), ElementsAre("Tragschicht 2:", "AC 22 T S", "8.0 cm", "01.02.0040"));
    EXPECT_THAT(Line(19), ElementsAre("Tragschicht 1:", "AC 32 T S", "10.0 cm", "01.02.0030"));
    EXPECT_THAT(Line(20), ElementsAre("Fundationsschicht:", "HGT", "15.0 cm", "01.02.0050"));
    EXPECT_THAT(Line(21), ElementsAre("Rautiefe:", "0.4 mm"));
    EXPECT_THAT(Line(23), ElementsAre("Objekte:", "Anfang [km]", "Ende [km]", "Messwerte erf.",
                                      "Lage z. Achse"));
    // An object without an axis position still draws an empty text in the last column.
    EXPECT_THAT(Line(24), ElementsAre("Einmündung Mühlenweg", "1 + 310", "1 + 330", "ja", ""));
    EXPECT_THAT(Line(25),
                ElementsAre("Brücke über die Schwentine", "1 + 460", "1 + 520", "nein", "li ; re"));
    EXPECT_THAT(Line(27), ElementsAre("Bemerkungen:"));
    EXPECT_THAT(Line(28), ElementsAre("Einbau im Hocheinbau unter Vollsperrung."));

    // Labels start at 20 mm and values at 80 mm.
    EXPECT_EQ(Text("Baumaßnahme:").at.x, Px(2000));
    // 12 * 36 is size 12 at 36 hundredths per point. The recorded height is negative.
    EXPECT_EQ(Text("Baumaßnahme:").font.height, -Px(12 * 36));
    EXPECT_EQ(Text("Baumaßnahme:").font.weight, kWeightBold);
    EXPECT_EQ(Text("B 76 Ortsdurchfahrt Eckernförde").at.x, Px(8000));
    EXPECT_EQ(Text("Kostenstelle:").font.height, -Px(10 * 36));
    EXPECT_EQ(Text("Kostenstelle:").font.weight, kWeightNormal);
    EXPECT_EQ(Text("Schichtenaufbau").font.weight, kWeightBold);
    // The layer table is centred at 88 mm for the type, at 112 mm for the thickness and at 140 mm
    // for the number, and the object's axis column sits at 170 mm.
    const auto& type = Text("AC 22 T S");
    EXPECT_EQ(type.at.x, Px(8800));
    EXPECT_EQ(type.alignment, kAlignCentre);
    EXPECT_EQ(Text("8.0 cm").at.x, Px(11200));
    EXPECT_EQ(Text("01.02.0040").at.x, Px(14000));
    EXPECT_EQ(Text("li ; re").at.x, Px(17000));
}

TEST_F(LotDataSheetTest, RemarksWrapAtTheWrapWidth) {
    Print();
    // 160 mm at 600 dpi hold 90 characters of the recording metric at size 10.
    EXPECT_THAT(Line(29), ElementsAre("Übergänge an den Brücken wurden gesondert abgerechnet, "
                                      "siehe Nachtragsangebot Nr. 3 vom"));
    // Only the first 90 characters fit, so the remainder "12.05." takes a line of its own.
    EXPECT_THAT(Line(30), ElementsAre("12.05."));
    // Nothing is drawn after the remarks.
    EXPECT_TRUE(Line(31).empty());
}

TEST_F(LotDataSheetTest, OnlyPresentLayersAndNoTextureDepthWithoutItsFlag) {
    CBauleistung record;
    ASSERT_TRUE(GetLot(*db, lot.lotId, record));
    // An id of 0 removes a layer row, and a zero `RautiefeOK` drops the texture depth row.
    record.Binderschicht_ID = 0;
    record.Tragschicht2_ID = 0;
    record.Fundschicht_ID = 0;
    record.RautiefeOK = 0;
    ASSERT_TRUE(ChangeLot(*db, record));
    CAuftraggeber client;
    ASSERT_TRUE(AuftraggeberList().Get(*db, 3, client));
    // An empty second client line drops one address line and moves everything after it up by one.
    client.AG2 = "";
    ASSERT_TRUE(AuftraggeberList().Change(*db, client));
    Print();
    EXPECT_THAT(Line(3), ElementsAre("Mühlenweg 5, 24103 Kiel"));
    EXPECT_THAT(Line(4), ElementsAre("Auftragnehmer:", "Müller Asphaltbau GmbH"));
    EXPECT_THAT(Line(14), ElementsAre("Schichtenaufbau", "Schicht", "Solldicke", "Ordnungszahl"));
    EXPECT_THAT(Line(15), ElementsAre("Deckschicht:", "AC 11 D S", "4.0 cm", "01.02.0010"));
    EXPECT_THAT(Line(16), ElementsAre("Tragschicht 1:", "AC 32 T S", "10.0 cm", "01.02.0030"));
    // The objects header moves from 23 to 18: one line for the client, three layer rows and the
    // texture depth row.
    EXPECT_THAT(Line(18), ElementsAre("Objekte:", "Anfang [km]", "Ende [km]", "Messwerte erf.",
                                      "Lage z. Achse"));
    EXPECT_EQ(surface.Find("Rautiefe:"), nullptr);
}

TEST_F(LotDataSheetTest, AMissingLotIsReported) {
    LotDataSheetData data;
    // Loading an id for which no lot exists returns false instead of printing.
    EXPECT_FALSE(LoadLotDataSheet(*db, 4711, data));
}

// Forty more objects do not fit one page: the sheet goes on on a second, every text once,
// none below the page number at the foot.
TEST_F(LotDataSheetTest, ManyObjectsGoOnOnASecondPage) {
    // The objects get `LfdNr` 10 to 49 and stations from km 2.000 in 10 m steps, each 5 m long.
    for (int i = 0; i < 40; ++i) {
        CBLObjekt object;
        object.Bauleistung_ID = lot.lotId;
        object.LfdNr = static_cast<int16_t>(10 + i);
        object.Name = Printf("Durchlass %d", i + 1);
        object.Station_Anfang = 2.0f + 0.01f * static_cast<float>(i);
        object.Station_Ende = object.Station_Anfang + 0.005f;
        ASSERT_TRUE(AddObject(*db, object));
    }
    LotDataSheetData data;
    ASSERT_TRUE(LoadLotDataSheet(*db, lot.lotId, data));
    // The layout is measured on the same surface that prints, so page breaks match the drawing.
    // The one layout serves both pages.
    const LotDataLayout layout = LayOutLotDataSheet(data, SurfaceMeasure(surface));
    ASSERT_EQ(LotDataPageCount(layout), 2);
    std::vector<std::string> objects;
    bool remarks = false;
    for (int page = 1; page <= 2; ++page) {
        surface.Clear();
        PrintLotDataPage(surface, layout, page);
        const auto* number = surface.Find(Printf("Seite %d von 2", page));
        ASSERT_NE(number, nullptr) << page;
        // The page number stands on line `kLotDataLinesPerPage`, and its lower edge (y minus the
        // negative height) must stay on the page.
        EXPECT_EQ(number->at.y, Px(1000 + 600 * kLotDataLinesPerPage));
        EXPECT_LT(number->at.y - number->font.height, Px(surface.heightHundredths));
        for (const auto& text : surface.texts) {
            if (&text == number)
                continue;
            EXPECT_LT(text.at.y, number->at.y) << text.text;
            if (text.text.starts_with("Durchlass "))
                objects.push_back(text.text);
            // The remarks must have moved on to page 2.
            remarks = remarks || (page == 2 && text.text == "Bemerkungen:");
        }
    }
    EXPECT_EQ(objects.size(), 40u);
    EXPECT_EQ(objects.front(), "Durchlass 1");
    EXPECT_EQ(objects.back(), "Durchlass 40");
    EXPECT_TRUE(remarks);

    // A one-page sheet has no page number.
    surface.Clear();
    // With two objects the sheet fits one page, so no page number is drawn.
    data.objects.resize(2);
    PrintLotDataPage(surface, LayOutLotDataSheet(data, SurfaceMeasure(surface)), 1);
    EXPECT_EQ(surface.Find("Seite 1 von 1"), nullptr);
}

// A project name of 147 characters is printed smaller and wrapped before the right edge;
// the client block moves down by the line it takes.
TEST_F(LotDataSheetTest, LongProjectNameWrapsBeforeTheEdge) {
    const std::string name = GiveProjectALongName(*db, lot);
    Print();
    ASSERT_EQ(CodePoints(name), 147);
    std::string joined;
    for (const auto& text : surface.texts) {
        if (text.at.x != Px(8000) || text.at.y >= Px(1000 + 600 * 3))
            continue;
        joined += (joined.empty() ? "" : " ") + text.text;
        EXPECT_EQ(text.font.height, -Px(8 * 36));
        // The width is estimated at half an em per character, and each line must end by 190 mm.
        EXPECT_LE(text.at.x + CodePoints(text.text) * -text.font.height / 2, Px(19000));
    }
    EXPECT_EQ(joined, name);
    EXPECT_THAT(Line(3), ElementsAre("Auftraggeber:", "Landesbetrieb Straßenbau"));
}

} // namespace
