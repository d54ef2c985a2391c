/*
 * Tests letterhead selection from semicolon-separated rows, the parsing of installation setting
 * lines, the mapping between stored defaults and print options, mark brightness stepping, and the
 * page headers that CDruck draws onto a RecordingSurface. PageHeaderTest builds a CDruck from the
 * database fixture and its PrintSetup, calls SetupPage with the surface's printable area and a
 * line count, and checks positions against the CDruck's tab arrays and edges. Setup fields are
 * assigned before Druck() is called, because the CDruck is built from them.
 */
#include "reports/Letterhead.h"
#include "reports/Druck.h"
#include "reports/PrintSetup.h"
#include "support/DbFixture.h"
#include "support/RecordingSurface.h"

#include <gmock/gmock.h>

namespace {

// Row fields: code, first line, second line, first size, second size, font name. The second row
// has an empty second line, a size that is not a number and no font.
const std::vector<std::string> kRows = {
    "ING0001;Ingenieurbüro Nord;Prüfstelle für Asphalt;16;10;Times New Roman",
    "ING0002;Zweite Zeile fehlt;;20;x;",
};

// A size that is not a number falls back to 18. An unknown code, an empty code and the prefix
// "ING000" all give empty lines, sizes of 18 and no font, so a code must match the whole first
// field.
TEST(Letterhead, TheRowOfTheInstallationCodeFillsTheLetterhead) {
    const Letterhead first = ChooseLetterhead("ING0001", kRows);
    EXPECT_EQ(first.firstLine, "Ingenieurbüro Nord");
    EXPECT_EQ(first.secondLine, "Prüfstelle für Asphalt");
    EXPECT_EQ(first.firstSize, 16);
    EXPECT_EQ(first.secondSize, 10);
    EXPECT_EQ(first.fontName, "Times New Roman");

    const Letterhead second = ChooseLetterhead("ING0002", kRows);
    EXPECT_EQ(second.firstSize, 20);
    EXPECT_EQ(second.secondSize, 18); // not a number
    EXPECT_EQ(second.fontName, "");

    for (const char* code : {"ING0003", "", "ING000"}) {
        const Letterhead none = ChooseLetterhead(code, kRows);
        EXPECT_EQ(none.firstLine, "") << code;
        EXPECT_EQ(none.secondLine, "") << code;
        EXPECT_EQ(none.firstSize, 18) << code;
        EXPECT_EQ(none.secondSize, 18) << code;
        EXPECT_EQ(none.fontName, "") << code;
    }
    EXPECT_TRUE(LetterheadTable().empty());
}

// Lines are "key:value" and the value is trimmed. Of the two identification lines the first one
// counts, so ING0009 is ignored. Each letterhead line is kept in order, and the escaped bytes in
// the first row are converted so that the row equals the UTF-8 text checked below.
TEST(Letterhead, TheInstallationIsConfiguredInCfgDat) {
    const InstallationSettings settings = ParseInstallationSettings({
        "db-pfad:/srv/stratana",
        "briefkopf-kennung: ING0001 ",
        "briefkopf-kennung:ING0009",
        "briefkopf-hoch:ING0001",
        "briefkopf:ING0001;Ingenieurb\xFCro Nord;Pr\xFC"
        "fstelle;16;10;Arial",
        "briefkopf:ING0002;B;C;12;12;Arial",
        "kopf-bitmap:/srv/stratana/kopf.bmp",
    });
    EXPECT_EQ(settings.code, "ING0001");
    EXPECT_EQ(settings.raisedCode, "ING0001");
    EXPECT_EQ(settings.headerBitmapPath, "/srv/stratana/kopf.bmp");
    ASSERT_EQ(settings.letterheadRows.size(), 2u);
    EXPECT_EQ(settings.letterheadRows[0], "ING0001;Ingenieurbüro Nord;Prüfstelle;16;10;Arial");

    CStandard defaults;
    defaults.Aufm_AG = 1;
    // The letterhead comes from the row of the configured code, and Aufm_AG = 1 appears as
    // sheetWithoutHeader. With empty settings there is no raised line, no letterhead and no
    // bitmap.
    const PrintSetup setup = MakePrintSetup(defaults, settings, "/opt/stratana");
    EXPECT_EQ(setup.letterhead.firstLine, "Ingenieurbüro Nord");
    EXPECT_TRUE(setup.raiseFirstLine);
    EXPECT_TRUE(setup.options.sheetWithoutHeader);
    EXPECT_EQ(setup.programDirectory, "/opt/stratana");

    const PrintSetup plain = MakePrintSetup(defaults, ParseInstallationSettings({}), "/opt");
    EXPECT_FALSE(plain.raiseFirstLine);
    EXPECT_EQ(plain.letterhead.firstLine, "");
    EXPECT_EQ(plain.headerBitmapPath, "");
}

// Aufm_AN maps to sheetWithoutSignatures and Ausw_AG to withoutCheckedByClient. Storing writes
// each flag back as 1 or 0, so clearing withoutCheckedByClient resets Ausw_AG to 0.
TEST(PrintOptions, StoredOptionsComeFromAndGoBackToTheDefaults) {
    CStandard defaults;
    defaults.Aufm_AN = 1;
    defaults.Ausw_AG = 1;
    PrintOptions options = PrintOptionsFromDefaults(defaults);
    EXPECT_FALSE(options.sheetWithoutHeader);
    EXPECT_TRUE(options.sheetWithoutSignatures);
    EXPECT_FALSE(options.withoutPreparedByContractor);
    EXPECT_TRUE(options.withoutCheckedByClient);
    EXPECT_FALSE(options.markProblems);
    EXPECT_EQ(options.markBrightness, 200);

    options.sheetWithoutHeader = true;
    options.withoutCheckedByClient = false;
    StorePrintOptions(options, defaults);
    EXPECT_EQ(defaults.Aufm_AG, 1);
    EXPECT_EQ(defaults.Aufm_AN, 1);
    EXPECT_EQ(defaults.Ausw_AG, 0);
    EXPECT_EQ(defaults.Ausw_AN, 0);
}

// While markProblems is false, DarkenMarks returns false and leaves 200. Once it is set, each step
// is 10: 15 steps go from 200 down to 50, and 20 steps go back up to 250. The yellow shade puts
// the brightness in blue, and the green shade puts it in red and blue.
TEST(PrintOptions, MarkBrightnessStepsOnlyWhileMarkingAndWithinItsBounds) {
    PrintOptions options;
    EXPECT_FALSE(DarkenMarks(options));
    EXPECT_EQ(options.markBrightness, 200);
    options.markProblems = true;
    int steps = 0;
    while (DarkenMarks(options))
        ++steps;
    EXPECT_EQ(steps, 15);
    EXPECT_EQ(options.markBrightness, 50);
    steps = 0;
    while (LightenMarks(options))
        ++steps;
    EXPECT_EQ(options.markBrightness, 250);
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(YellowShade(options.markBrightness), (Colour{255, 255, 250}));
    EXPECT_EQ(GreenShade(120), (Colour{120, 255, 120}));
}

class PageHeaderTest : public DbTest {
protected:
    // The mapping is set before the CDruck is built, and the last SetupPage argument is true only
    // at 0.1 mm.
    CDruck Druck(MappingMode mapping, int lines) {
        surface.SetMapping(mapping);
        CDruck druck(*db, setup);
        druck.SetupPage(surface, surface.PrintableArea(), lines,
                        mapping == MappingMode::TenthMillimetre);
        return druck;
    }
    RecordingSurface surface;
    PrintSetup setup;
};

// The first line is centred between xTabs[2] and xTabs[7] and raised by half a line height when
// raiseFirstLine is set. It takes the row's font in bold at 3 units a point, while the second line
// uses normal-weight Arial regardless of the row's font.
TEST_F(PageHeaderTest, LetterheadLinesStandBetweenTheLogos) {
    setup.letterhead = ChooseLetterhead("ING0001", kRows);
    setup.programDirectory = dir.Path();
    for (bool raised : {false, true}) {
        setup.raiseFirstLine = raised;
        surface.Clear();
        CDruck druck = Druck(MappingMode::TenthMillimetre, 63);
        druck.PageHeader(surface);
        const int x = druck.xTabs[2] + (druck.xTabs[7] - druck.xTabs[2]) / 2;
        const auto* first = surface.Find("Ingenieurbüro Nord");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->at, (Point{x, druck.yTabs[1] + (raised ? druck.lineHeight / 2 : 0)}));
        EXPECT_EQ(first->font.face, "Times New Roman");
        EXPECT_EQ(first->font.height, -16 * 3);
        EXPECT_EQ(first->font.weight, kWeightBold);
        const auto* second = surface.Find("Prüfstelle für Asphalt");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->at, (Point{x, druck.yTabs[3]}));
        EXPECT_EQ(second->font.face, "Arial");
        EXPECT_EQ(second->font.height, -10 * 3);
        EXPECT_EQ(second->font.weight, kWeightNormal);
    }
}

// With 56 lines the frame is 56 × 43 units high. The outer frame uses pen width 7 and the rule at
// yTabs[5] uses 3. The footer sits 10 units above the bottom, and the default options turn off
// signature options 1 and 3.
TEST_F(PageHeaderTest, ProjectBlockFrameAndFooterOfTheElevenColumnReports) {
    CDruck druck = Druck(MappingMode::TenthMillimetre, 56);
    druck.PageHeader(surface);
    const int clientX = druck.xTabs[1] + druck.unit / 2;
    EXPECT_EQ(surface.Find("Auftraggeber:")->at, (Point{clientX, druck.yTabs[6]}));
    EXPECT_EQ(surface.Find("Baumaßnahme:")->at, (Point{druck.middle, druck.yTabs[6]}));
    EXPECT_EQ(surface.Find("Kostenstelle:")->at,
              (Point{druck.xTabs[8] + druck.unit / 2, druck.yTabs[6]}));
    const auto* frame = surface.FindLine({druck.left, druck.bottom}, {druck.left, druck.top});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pen.width, 7);
    EXPECT_EQ(druck.bottom, druck.top - 56 * 43);
    const auto* rule =
        surface.FindLine({druck.left, druck.yTabs[5]}, {druck.right, druck.yTabs[5]});
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->pen.width, 3);
    EXPECT_EQ(surface.Find("   Stratana 2.6.45 ")->at, (Point{druck.xTabs[1], druck.bottom + 10}));
    EXPECT_FALSE(druck.SignatureOption(1));
    EXPECT_FALSE(druck.SignatureOption(3));
}

// A header bitmap path, even to a missing file, removes the letterhead text and the logo rule at
// xTabs[2] + unit. The footer's 100 units at 0.01 mm match the 10 units at 0.1 mm, and
// withoutCheckedByClient turns on signature option 1.
TEST_F(PageHeaderTest, AHeaderBitmapReplacesLetterheadAndLogos) {
    setup.letterhead = ChooseLetterhead("ING0001", kRows);
    setup.headerBitmapPath = dir.File("missing.bmp");
    setup.options.withoutCheckedByClient = true;
    CDruck druck = Druck(MappingMode::HundredthMillimetre, 47);
    druck.GridSheet();
    druck.SheetPageHeader(surface);
    EXPECT_EQ(surface.Find("Ingenieurbüro Nord"), nullptr);
    const int logoEnd = druck.xTabs[2] + druck.unit;
    EXPECT_FALSE(surface.HasLine({logoEnd, druck.top}, {logoEnd, druck.yTabs[4]}));
    // The missing bitmap leaves its rule at the right edge of its box.
    EXPECT_TRUE(surface.HasLine({druck.rightBlock, druck.top}, {druck.rightBlock, druck.yTabs[4]}));
    EXPECT_EQ(surface.Find("   Stratana 2.6.45 ")->at, (Point{druck.xTabs[1], druck.bottom + 100}));
    EXPECT_TRUE(druck.SignatureOption(1));
    EXPECT_FALSE(druck.SignatureOption(2));
}

} // namespace
