/*
 * Pins down how stations, kilometre values held in a float, are shown as text and read back.
 * FormatStation renders a station as a profile number, in plus notation or with a decimal comma,
 * chosen by a StationFormat built directly or from a lot's flags. ParseStation and
 * NormalizeStationText read typed text, StationWithinLimit bounds the result, and ParseNumber
 * reads the leading number of any text. SplitLza and CheckObjectScheme split a semicolon-separated
 * scheme and check an object's scheme against its lot's.
 */
#include "records/Stationing.h"

#include "base/Printf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The first flag selects the profile number, the whole part only, and the second selects plus
// notation; with both off the decimal comma is used. FollowsTheLotFlags shows the profile flag
// winning when both are set.
constexpr StationFormat kProfile{true, false};
constexpr StationFormat kPlus{false, true};
constexpr StationFormat kDecimal{false, false};

struct StationShown {
    float station;
    const char* profile;
    const char* plus;
    const char* decimal;
};

TEST(FormatStationTest, ShowsEveryFormat) {
    // The profile form truncates while the other forms round to the metre, so 12.9996 gives 12 but
    // 13 + 000. The sign stays in front of a zero kilometre only in the metre forms: -0.25 gives 0
    // as a profile but -0 + 250.
    const StationShown cases[] = {
        {1.5f, "1", "1 + 500", "1,500"},
        {12.345f, "12", "12 + 345", "12,345"},
        {0.5f, "0", "0 + 500", "0,500"},
        {1.023f, "1", "1 + 023", "1,023"},
        {0.0f, "0", "0 + 000", "0,000"},
        {17.0f, "17", "17 + 000", "17,000"},
        {9999.999f, "9999", "9999 + 999", "9999,999"},
        {-1.5f, "-1", "-1 + 500", "-1,500"},
        {-0.25f, "0", "-0 + 250", "-0,250"},
        {12.9996f, "12", "13 + 000", "13,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printf("station %.6f", static_cast<double>(c.station)));
        EXPECT_EQ(FormatStation(c.station, kProfile), c.profile);
        EXPECT_EQ(FormatStation(c.station, kPlus), c.plus);
        EXPECT_EQ(FormatStation(c.station, kDecimal), c.decimal);
    }
}

// Every metre of a kilometre must survive the trip through a 32-bit float, also near the
// top of the allowed range where a float has the fewest decimals left.
TEST(FormatStationTest, ShowsEveryMetreExactlyDespiteFloatRounding) {
    // Near 9999 a float steps by about 0.001 km, so the nearest float to a metre can be up to half
    // a metre off, and the formatter must round to the nearest metre rather than cut. ASSERT stops
    // at the first wrong metre instead of reporting thousands.
    for (const int kilometre : {0, 12, 4711, 9999}) {
        for (int metre = 0; metre < 1000; ++metre) {
            // Computed in double and then narrowed, so the station is the float nearest to the
            // exact metre.
            const float station = static_cast<float>(kilometre + metre / 1000.0);
            ASSERT_EQ(FormatStation(station, kPlus), Printf("%d + %03d", kilometre, metre));
            ASSERT_EQ(FormatStation(station, kDecimal), Printf("%d,%03d", kilometre, metre));
        }
    }
}

TEST(FormatStationTest, FollowsTheLotFlags) {
    CBauleistung lot;
    lot.ProfilNr = 1;
    lot.PlusNotation = 1;
    EXPECT_EQ(FormatStation(7.25f, StationFormatOf(lot)), "7");
    lot.ProfilNr = 0;
    EXPECT_EQ(FormatStation(7.25f, StationFormatOf(lot)), "7 + 250");
    lot.PlusNotation = 0;
    EXPECT_EQ(FormatStation(7.25f, StationFormatOf(lot)), "7,250");
}

struct NumberTextCase {
    double value;
    int kind;
    int decimals;
    const char* expected;
};

TEST(FormatNumberTextTest, ClampsDecimalsAndHandlesExtremeValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Kind 1 gives a decimal comma, kind 0 plus notation and kind 2 a whole number; NaN and
    // infinity come out as nan and inf.
    const NumberTextCase cases[] = {
        {1.5, 1, 0, "1,5"},          // 0 decimals become 1
        {1.5, 1, -3, "1,5"},         // so do negative counts
        {1.23456, 1, 2, "1,23"},     //
        {1.23456, 1, 4, "1,235"},    // 4 and more become 3
        {1.23456, 0, 9, "1 + 235"},  //
        {2.75, 2, 3, "2"},           // toward zero, not rounded
        {-2.75, 2, 3, "-2"},         //
        {-0.75, 2, 3, "0"},          // no "-0"
        {3e9, 2, 3, "3000000000"},   // beyond int: still the whole number
        {-3e9, 2, 3, "-3000000000"}, //
        {1e20, 2, 3, "100000000000000000000"},
        {nan, 2, 3, "nan"},
        {std::numeric_limits<double>::infinity(), 2, 3, "inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printf("%g kind %d decimals %d", c.value, c.kind, c.decimals));
        EXPECT_EQ(FormatNumberText(c.value, c.kind, c.decimals), c.expected);
    }
}

struct TextCase {
    const char* text;
    const char* expected;
};

TEST(NormalizeStationTextTest, AcceptsPlusDecimalAndBrackets) {
    // A plus, or a comma followed by two digits, turns what follows into three metre digits: 1+23
    // and 1,23 both give 1.023. A comma with one digit is just a decimal point. Brackets and
    // spaces are dropped, and text with a second dot, like 1.23.4, passes through unchanged.
    const TextCase cases[] = {
        {"1+23", "1.023"},    {"1+234", "1.234"}, {"1,5", "1.5"},
        {".23", ".23"},       {"(2,5)", "2.5"},   {"12 + 345", "12.345"},
        {"12+345", "12.345"}, {"1,23", "1.023"},  {"1.2", "1.2"},
        {"17", "17"},         {"", ""},           {"-1+23", "-1.023"},
        {"1.23.4", "1.23.4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeStationText(c.text), c.expected) << "text \"" << c.text << "\"";
}

struct TypedStation {
    const char* typed;
    float station;
    const char* plus;
    const char* decimal;
};

TEST(ParseStationTest, TypedTextIsShownAgainInTheLotFormat) {
    // Typed text must come back in the lot's format exactly: 1+23 is read as 1.023 km and shown as
    // 1 + 023. Text without a number, like abc, reads as 0.
    const TypedStation cases[] = {
        {"1+23", 1.023f, "1 + 023", "1,023"},
        {"1+234", 1.234f, "1 + 234", "1,234"},
        {"(2,5)", 2.5f, "2 + 500", "2,500"},
        {".23", 0.23f, "0 + 230", "0,230"},
        {"1,5", 1.5f, "1 + 500", "1,500"},
        {"12 + 345", 12.345f, "12 + 345", "12,345"},
        {"12,345", 12.345f, "12 + 345", "12,345"},
        {"abc", 0.0f, "0 + 000", "0,000"},
        {"9999,999", 9999.999f, "9999 + 999", "9999,999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const float station = ParseStation(c.typed);
        EXPECT_FLOAT_EQ(station, c.station);
        EXPECT_EQ(FormatStation(station, kPlus), c.plus);
        EXPECT_EQ(FormatStation(station, kDecimal), c.decimal);
    }
}

TEST(ParseStationTest, ProfileNumbersAreReadAsWholeNumbers) {
    EXPECT_EQ(ParseStation("42"), 42.0f);
    EXPECT_EQ(FormatStation(ParseStation("42"), kProfile), "42");
}

TEST(ParseStationTest, HugeTextSaturatesAndIsRefused) {
    // 1e999 overflows a float. It is clamped to the largest finite float, not to infinity, and
    // that value then fails the limit check.
    const float huge = ParseStation("1e999");
    EXPECT_EQ(huge, std::numeric_limits<float>::max());
    EXPECT_FALSE(StationWithinLimit(huge));
    EXPECT_EQ(ParseStation("-1e300"), -std::numeric_limits<float>::max());
}

TEST(StationLimitTest, RefusesTenThousandKilometresAndMore) {
    // The limit lies below 10000 km: 9999.999 passes, while 10000, anything above it and NaN fail.
    EXPECT_TRUE(StationWithinLimit(ParseStation("9999,999")));
    EXPECT_TRUE(StationWithinLimit(ParseStation("9999 + 999")));
    EXPECT_TRUE(StationWithinLimit(0.0f));
    EXPECT_FALSE(StationWithinLimit(ParseStation("10000")));
    EXPECT_FALSE(StationWithinLimit(ParseStation("10000+000")));
    EXPECT_FALSE(StationWithinLimit(12345.0f));
    EXPECT_FALSE(StationWithinLimit(std::numeric_limits<float>::quiet_NaN()));
    // Rounds to 10000 as a float, so it is refused too.
    EXPECT_FALSE(StationWithinLimit(ParseStation("9999,99999")));
}

struct NumberCase {
    const char* text;
    double expected;
};

TEST(ParseNumberTest, ReadsTheLeadingNumber) {
    const double max = std::numeric_limits<double>::max();
    // Only one decimal separator is taken, so 1.234,5 stops at the comma and gives 1.234. An
    // exponent counts only when digits follow it, so 1e and 1e+ give 1.
    const NumberCase cases[] = {
        {"3,75 cm", 3.75},
        {"abc", 0},
        {"", 0},
        {"1.5", 1.5},
        {"-2,25", -2.25},
        {"+4", 4},
        {" 1,5", 1.5},
        {"5.", 5},
        {",5", 0.5},
        {".", 0},
        {"-", 0},
        {"1.234,5", 1.234},
        {"1,5\t2,5", 1.5},
        {"1e3", 1000},
        {"2,5E-1", 0.25},
        {"1e", 1},
        {"1e+", 1},
        {"12#", 12},
        {"#", 0},
        // a tab or a letter ends the part where "," is a decimal point
        {"\t1,5", 1},
        {"x1,5", 0},
        // only decimal numbers: no hexadecimal, infinity or NaN
        {"0x1A", 0},
        {"inf", 0},
        {"-infinity", 0},
        {"nan", 0},
        // beyond the range of double: saturated, never infinite
        {"1e999", max},
        {"-1e999", -max},
        {"1e-999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.expected) << "text \"" << c.text << "\"";
}

TEST(ParseNumberTest, StopsAtTheEndOfTheText) {
    // An embedded NUL ends nothing: the text is its full length, and reading stops at it.
    EXPECT_EQ(ParseNumber(std::string("1,5\0"
                                      "7",
                                      5)),
              1.5);
    // Four hundred nines exceed the range of double and saturate to its maximum. After "0," they
    // round up to exactly 1.
    const std::string digits(400, '9');
    EXPECT_EQ(ParseNumber(digits), std::numeric_limits<double>::max());
    EXPECT_EQ(ParseNumber("0," + digits), 1.0); // rounds up to 1
}

struct SplitCase {
    const char* scheme;
    std::vector<std::string> positions;
};

TEST(SplitLzaTest, SplitsAtEverySemicolonAndTrims) {
    // Each semicolon starts a new position and each position is trimmed, so empty text gives one
    // empty position and a lone semicolon gives two.
    const SplitCase cases[] = {
        {"li ; mi ; re", {"li", "mi", "re"}},
        {"li;;re", {"li", "", "re"}},
        {"", {""}},
        {";", {"", ""}},
        {"  re  ", {"re"}},
        {" li 1 ;mi", {"li 1", "mi"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLza(c.scheme), c.positions) << "scheme \"" << c.scheme << "\"";
}

const char* const kLotScheme = "li ; mi ; re";
const char* const kMissing = "Sie müssen ein Schema \"Lage zur Achse\" eingeben!\n";

// Builds the message expected when an object position is absent from the lot's scheme, with that
// position quoted.
std::string UnknownMessage(const std::string& position) {
    return "Der Eintrag \"" + position +
           "\" in der Zeichenkette \"Schema: Lage zur Achse\"\n"
           "existiert nicht in der Zeichenkette der Bauleistung.\n"
           "\n"
           "Die Einträge des Objekts müssen aber eine Teilmenge der Einträge\n"
           "der Bauleistung sein, d.h. jeder Eintrag im Objekt muss auch\n"
           "in der Zeichenkette der Bauleistung vorkommen.\n";
}

struct SchemeCase {
    const char* objectScheme;
    bool accepted;
    std::string textOrMessage;
};

TEST(CheckObjectSchemeTest, AcceptsSubsetsOfTheLotScheme) {
    // Accepted schemes come back as their trimmed positions joined by space, semicolon and space.
    // Any empty position gives the kMissing message, and of several unknown positions only the
    // first is named. Positions compare case-sensitively, so Li does not match li.
    const SchemeCase cases[] = {
        {"li ; mi", true, "li ; mi"},
        {"li;mi", true, "li ; mi"},
        {"  re;li ", true, "re ; li"},
        {"li ; mi ; re", true, "li ; mi ; re"},
        {"li ; ; re", false, kMissing},
        {"", false, kMissing},
        {"li ;", false, kMissing},
        {"li ; mx", false, UnknownMessage("mx")},
        {"mx ; my", false, UnknownMessage("mx")},
        {"Li", false, UnknownMessage("Li")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objectScheme);
        const ObjectSchemeCheck check = CheckObjectScheme(c.objectScheme, kLotScheme);
        EXPECT_EQ(check.accepted, c.accepted);
        // Exactly one of text and message is filled: the text when accepted, the message when
        // refused.
        EXPECT_EQ(c.accepted ? check.text : check.message, c.textOrMessage);
        EXPECT_TRUE(c.accepted ? check.message.empty() : check.text.empty());
    }
}

TEST(CheckObjectSchemeTest, ComparesWithTheTrimmedLotPositions) {
    // The lot's positions are trimmed before comparing, and against an empty lot scheme mi is
    // refused.
    EXPECT_TRUE(CheckObjectScheme("mi", " li;  mi ;re ").accepted);
    EXPECT_FALSE(CheckObjectScheme("mi", "").accepted);
}

} // namespace
