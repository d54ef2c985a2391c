/*
 * Checks conversion between UTF-8 and Windows-1252 both ways, and that each character or broken
 * sequence one side cannot express becomes one question mark.
 */
#include "base/TextEncoding.h"

#include <gtest/gtest.h>

TEST(TextEncoding, ConvertsBetweenUtf8AndWindows1252) {
    struct Case {
        std::string utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        {"Straße über Brücke", "Stra\xDF"
                               "e \xFC"
                               "ber Br\xFC"
                               "cke"},
        {"5 €", "5 \x80"},
        {"", ""},
    };
    // Each pair must round-trip in both directions, the empty text included.
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    }
}

TEST(TextEncoding, UnrepresentableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("a\xE2\x88\x9E"
                           "b"),
              "a?b"); // infinity sign
    EXPECT_EQ(Utf8ToCp1252("a\xFF"
                           "b"),
              "a?b");                       // broken UTF-8
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?"); // cut in the middle
    EXPECT_EQ(Cp1252ToUtf8("a\x81"
                           "b"),
              "a?b"); // undefined in Windows-1252
}
