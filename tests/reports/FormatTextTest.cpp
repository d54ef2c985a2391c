/*
 * Tests the replacement of decimal points by the configured separator, and the CFormatText
 * formatter that draws onto a RecordingSurface, which records each text with its font, position,
 * alignment, clip and background. Each fixture test sets the surface's mapping mode before it
 * constructs CFormatText, because expected heights and positions are in that mapping's units. Many
 * checks compare the recorded output with the surface's state afterwards. They show that
 * alignment, character extra, font and background are restored after each call. They also show
 * that shrinking text to fit never changes the formatter's own font size.
 */
#include "reports/FormatText.h"
#include "base/Localise.h"
#include "support/RecordingSurface.h"

#include <gmock/gmock.h>

namespace {

// Pins the decimal separator for one test and restores "." afterwards.
class SeparatorScope {
public:
    // The separator is global state, so the destructor puts back "."; later tests rely on that
    // default, such as the first check of the point-separator test.
    explicit SeparatorScope(const std::string& separator) { SetDecimalSeparator(separator); }
    ~SeparatorScope() { SetDecimalSeparator("."); }
};

// One input with its expected result from LocaliseLeadingDecimals and from LocaliseDecimals.
struct LocaliseCase {
    const char* text;
    const char* leading;
    const char* all;
};

// Leading localisation stops at a word such as "Summe:" and at a tab, but not at "*". Commas
// already in the text are kept, so "1,234.5" becomes "1,234,5" in both functions.
TEST(Localise, LeadingNumbersAreLocalisedUpToTheFirstWordOrTab) {
    const SeparatorScope comma(",");
    const LocaliseCase cases[] = {
        {"4.5 cm", "4,5 cm", "4,5 cm"},
        {"Summe: 12.5", "Summe: 12.5", "Summe: 12,5"},
        {"3.75 x SD", "3,75 x SD", "3,75 x SD"},
        {"* 4.8", "* 4,8", "* 4,8"},
        {"12.3\t4.5", "12,3\t4.5", "12,3\t4,5"},
        {"0.9 \xC2\xB0 1.5", "0,9 \xC2\xB0 1,5",
         "0,9 \xC2\xB0 1,5"}, // the degree sign does not stop
        {"1,234.5", "1,234,5", "1,234,5"},
        {"", "", ""},
    };
    // Streaming the input text names the failing case in the report.
    for (const auto& c : cases) {
        EXPECT_EQ(LocaliseLeadingDecimals(c.text), c.leading) << c.text;
        EXPECT_EQ(LocaliseDecimals(c.text), c.all) << c.text;
    }
}

// Before any scope is created the separator is the default ".", so commas turn into points. Under
// a two-byte separator, one point is replaced by both bytes.
TEST(Localise, APointSeparatorTurnsCommasIntoPoints) {
    EXPECT_EQ(LocaliseLeadingDecimals("4,8 cm"), "4.8 cm");
    const SeparatorScope multiByte("\xD9\xAB"); // Arabic decimal separator
    // The literal is split because a hex escape absorbs every following hex digit, and "5" is one.
    EXPECT_EQ(LocaliseDecimals("1.5"), "1\xD9\xAB"
                                       "5");
}

// TextsWithY pairs each recorded text with its y in output order, so line order and line spacing
// are compared in one check.
class FormatTextTest : public ::testing::Test {
protected:
    std::vector<std::pair<std::string, int>> TextsWithY() const {
        std::vector<std::pair<std::string, int>> result;
        for (const auto& text : surface.texts)
            result.emplace_back(text.text, text.at.y);
        return result;
    }
    RecordingSurface surface;
};

TEST_F(FormatTextTest, SizesDependOnTheMapping) {
    struct Case {
        MappingMode mapping;
        int height;
    };
    // size 10: 3.0 mm at 0.1 mm, 3.6 mm at 0.01 mm, 3.6 mm in pixels at 600 dpi
    for (const Case c :
         {Case{MappingMode::TenthMillimetre, 30}, Case{MappingMode::HundredthMillimetre, 360},
          Case{MappingMode::DevicePixels, 85}}) {
        // Clearing and re-mapping in each pass keeps texts[0] as this case's only output.
        surface.Clear();
        surface.SetMapping(c.mapping);
        CFormatText text(surface);
        text.PutText("x", 0, 0);
        ASSERT_EQ(surface.texts.size(), 1u);
        EXPECT_EQ(surface.texts[0].font.height, -c.height);
        EXPECT_EQ(surface.texts[0].font.face, "Arial");
        EXPECT_EQ(surface.texts[0].font.weight, kWeightNormal);
    }
}

// 2000 × 0.01 mm = 20 mm, and 20 / 25.4 × 600 = 472.4 gives 472. Likewise 10 mm gives 236.2, which
// becomes 236.
TEST_F(FormatTextTest, PixelSurfacesTakePositionsInHundredthsOfAMillimetre) {
    surface.SetMapping(MappingMode::DevicePixels);
    CFormatText text(surface);
    text.PutText("Baumaßnahme:", 2000, 1000);
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].at, (Point{472, 236})); // 20 mm, 10 mm at 600 dpi
}

// Weight, alignment and character extra set on the formatter reach the drawn text. PutTextRight
// uses right alignment for its own call only. Afterwards the surface is back at left alignment,
// zero extra and the default Font.
TEST_F(FormatTextTest, PutTextRestoresTheSurfaceState) {
    surface.SetMapping(MappingMode::TenthMillimetre);
    CFormatText text(surface);
    text.SetWeight(kWeightBold);
    text.SetAlignment(kAlignCentre);
    text.SetCharacterExtra(30);
    text.PutText("Messstelle", 100, -200);
    text.PutTextRight("12", 300, -200);
    ASSERT_EQ(surface.texts.size(), 2u);
    EXPECT_EQ(surface.texts[0].alignment, kAlignCentre);
    EXPECT_EQ(surface.texts[0].characterExtra, 30);
    EXPECT_EQ(surface.texts[0].font.weight, kWeightBold);
    EXPECT_EQ(surface.texts[1].alignment, kAlignRight);
    EXPECT_EQ(surface.TextAlignment(), kAlignLeft);
    EXPECT_EQ(surface.CharacterExtra(), 0);
    EXPECT_EQ(surface.CurrentFont(), Font{});
}

// On the recording surface at 0.1 mm a character of size s is 1.5 s units wide.
TEST_F(FormatTextTest, FittedTextShrinksThenWraps) {
    // lines holds the expected text and y of every drawn line, and size is the one size all of
    // them must be drawn at.
    struct Case {
        const char* name;
        const char* text;
        int width;
        std::vector<std::pair<std::string, int>> lines; // text, top
        int size;
    };
    // "Vorschrift" at size 11 would take 10 × 16.5 = 165 > 150, so the shrink stops at 10. In the
    // wrap case "gemäß ZTV" is 9 code points, and adding " SH" to "T-StB und" would make 12 > 10.
    const Case cases[] = {
        // 10 characters at size 12: 180 units.
        {"fits", "Vorschrift", 180, {{"Vorschrift", -100}}, 12},
        // At size 10 the 10 characters take 150 units.
        {"shrinks", "Vorschrift", 150, {{"Vorschrift", -100}}, 10},
        // Size 8 is the smallest: 12 units a character, so at most 10 characters a line,
        // each line 24 x 1.15 = 27 units below the one before.
        {"wraps at size 8",
         "gemäß ZTV T-StB und SH",
         120,
         {{"gemäß ZTV", -100}, {"T-StB und", -100 - 27}, {"SH", -100 - 54}},
         8},
    };
    for (const Case& c : cases) {
        surface.Clear();
        surface.SetMapping(MappingMode::TenthMillimetre);
        CFormatText text(surface);
        text.SetFontSize(12);
        text.SetAlignment(kAlignCentre);
        // PutTextFitted returns the number of lines it drew.
        EXPECT_EQ(text.PutTextFitted(c.text, 500, -100, c.width), static_cast<int>(c.lines.size()))
            << c.name;
        EXPECT_EQ(TextsWithY(), c.lines) << c.name;
        for (const auto& entry : surface.texts) {
            EXPECT_EQ(entry.font.height, -3 * c.size) << c.name;
            // CodePoints counts "ä" and "ß" once each, so this applies the 1.5 s width rule per
            // character, not per byte.
            EXPECT_LE(CodePoints(entry.text) * 3 * c.size / 2, c.width) << c.name;
        }
        // The formatter's own size stays.
        EXPECT_EQ(text.FontSize(), 12) << c.name;
    }
}

// The last argument is 6, and "Kiel" at size 8 takes 4 × 144 = 576 of the 2200 units, so it keeps
// the formatter's size 8. Heights are 36 units a point at this mapping, and the clip keeps the box
// edges.
TEST_F(FormatTextTest, ClippedTextShrinksToItsBoxBeforeItIsClipped) {
    surface.SetMapping(MappingMode::HundredthMillimetre);
    CFormatText text(surface);
    text.SetFontSize(8);
    // 20 characters of size 8 take 20 x 144 = 2880 units; the box is 2200 wide: size 6
    // (20 x 108 = 2160) fits, size 7 (2520) does not.
    text.PutTextClippedFitted("Landesbetrieb Kiel 1", {1000, -100, 3200, -500}, 6);
    text.PutTextClippedFitted("Kiel", {1000, -600, 3200, -1000}, 6);
    ASSERT_EQ(surface.texts.size(), 2u);
    EXPECT_EQ(surface.texts[0].font.height, -6 * 36);
    EXPECT_EQ(surface.texts[1].font.height, -8 * 36);
    ASSERT_TRUE(surface.texts[0].clip.has_value());
    EXPECT_EQ(surface.texts[0].clip->right, 3200);
    EXPECT_EQ(text.FontSize(), 8);
}

// The text is split at each "+" with the "+" removed and the spaces around it kept, and the three
// pieces go to the three given y values. With three lines they are drawn at size 7, yet the
// formatter is left at size 8.
TEST_F(FormatTextTest, SplitTextBreaksLongPackageNamesIntoThreeSmallLines) {
    surface.SetMapping(MappingMode::HundredthMillimetre);
    CFormatText text(surface);
    text.SetFontSize(9);
    text.PutSplitText("Deck- + Binder- + Tragschicht", 500, -100, -200, -300);
    EXPECT_THAT(TextsWithY(),
                ::testing::ElementsAre(std::pair<std::string, int>{"Deck- ", -100},
                                       std::pair<std::string, int>{" Binder- ", -200},
                                       std::pair<std::string, int>{" Tragschicht", -300}));
    for (const auto& entry : surface.texts)
        EXPECT_EQ(entry.font.height, -7 * 36);
    EXPECT_EQ(text.FontSize(), 8);
}

// "DS+BS" contains a "+" and is still drawn whole at the first y in the size it was called with.
// The formatter again ends at size 8.
TEST_F(FormatTextTest, SplitTextKeepsShortPackagesWhole) {
    surface.SetMapping(MappingMode::HundredthMillimetre);
    CFormatText text(surface);
    text.SetFontSize(9);
    text.PutSplitText("DS+BS", 500, -100, -200, -300);
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].text, "DS+BS");
    EXPECT_EQ(surface.texts[0].at.y, -100);
    EXPECT_EQ(surface.texts[0].font.height, -9 * 36); // the size it was called with
    EXPECT_EQ(text.FontSize(), 8);
}

// Four parts joined by three "+" give two lines: the first two parts on the first line and the
// rest on the second. The third y is unused.
TEST_F(FormatTextTest, SplitTextWithOneSplitPutsTheRestOnTheSecondLine) {
    surface.SetMapping(MappingMode::HundredthMillimetre);
    CFormatText text(surface);
    text.PutSplitText("DS+BS+TS2+TS1", 500, -100, -200, -300);
    EXPECT_THAT(TextsWithY(), ::testing::ElementsAre(std::pair<std::string, int>{"DS+BS", -100},
                                                     std::pair<std::string, int>{"TS2+TS1", -200}));
}

// The note is drawn left-aligned at size 8 (height -24 at 3 units a point). Its x is half the
// centred text's width to the right: 400 + 90 / 2 = 445. The next PutText is back at size 12 and
// centred.
TEST_F(FormatTextTest, NoteStandsBehindTheMiddleOfItsTextAndLeavesSizeTwelveCentred) {
    surface.SetMapping(MappingMode::TenthMillimetre);
    CFormatText text(surface);
    text.SetFontSize(12);
    text.SetAlignment(kAlignCentre);
    text.PutTextWithNote(400, -500, " 1)", "Decke");
    ASSERT_EQ(surface.texts.size(), 2u);
    // "Decke": 5 characters of 36 / 2 units at size 12
    EXPECT_EQ(surface.texts[1].at, (Point{400 + 5 * 18 / 2, -500}));
    EXPECT_EQ(surface.texts[1].font.height, -24);
    EXPECT_EQ(surface.texts[1].alignment, kAlignLeft);
    text.PutText("next", 0, 0);
    EXPECT_EQ(surface.texts[2].font.height, -36);
    EXPECT_EQ(surface.texts[2].alignment, kAlignCentre);
}

// PutNumber rounds 1234.567 to two places, giving 1234.57, then localises it. PutLocalised
// replaces every point, not only the leading ones.
TEST_F(FormatTextTest, NumbersAreFormattedAndLocalised) {
    const SeparatorScope comma(",");
    surface.SetMapping(MappingMode::TenthMillimetre);
    CFormatText text(surface);
    text.PutNumber(10, -10, 1234.567, 2);
    text.PutLocalised("1.5 + 2.5", 10, -10);
    ASSERT_EQ(surface.texts.size(), 2u);
    EXPECT_EQ(surface.texts[0].text, "1234,57");
    EXPECT_EQ(surface.texts[1].text, "1,5 + 2,5");
}

// Both footers record an escapement of 3600 minus the angle passed: 0 gives 3600 and 900 gives
// 2700. The first footer is bold Courier New at size 6 (height -18) with an opaque background.
// Afterwards the background is transparent again and the font is the default.
TEST_F(FormatTextTest, FooterBlanksOutTheFrameInBoldCourierAndKeepsTheState) {
    surface.SetMapping(MappingMode::TenthMillimetre);
    CFormatText text(surface);
    text.PutFooter(244, -2779, kAlignLeft, 0);
    text.PutFooter(244, -2779, 17, 900);
    ASSERT_EQ(surface.texts.size(), 2u);
    const auto& footer = surface.texts[0];
    EXPECT_EQ(footer.text, "   Stratana 2.6.45 ");
    EXPECT_EQ(footer.font.face, "Courier New");
    EXPECT_EQ(footer.font.weight, kWeightBold);
    EXPECT_EQ(footer.font.height, -18);
    EXPECT_EQ(footer.font.family, FontFamily::Modern);
    EXPECT_EQ(footer.font.escapement, 3600);
    EXPECT_TRUE(footer.opaque);
    EXPECT_EQ(surface.texts[1].alignment, kAlignCentre);
    EXPECT_EQ(surface.texts[1].font.escapement, 2700);
    EXPECT_FALSE(surface.OpaqueBackground());
    EXPECT_EQ(surface.CurrentFont(), Font{});
}

// The text is placed at the box's left and top, and the whole box becomes its clip.
TEST_F(FormatTextTest, ClippedTextIsAnchoredAtTheTopLeftOfItsBox) {
    surface.SetMapping(MappingMode::HundredthMillimetre);
    CFormatText text(surface);
    text.PutTextClipped("01.02.0010", {12110, -4500, 15017, -6500});
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].at, (Point{12110, -4500}));
    EXPECT_EQ(surface.texts[0].clip, (Rect{12110, -4500, 15017, -6500}));
}

} // namespace
