#include "base/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(CompareGerman, CaseAndUmlautsFollowTheDictionary) {
    struct Case {
        const char* a;
        const char* b;
        int sign; // of CompareGerman(a, b)
    };
    const Case cases[] = {
        {"elektromagnetisch", "Nivellement", -1}, // case does not count
        {"Zeven", "Ötztal", 1},                   // Ö stands with O, not after Z
        {"Übersee", "Uelzen", -1},                // Ü as U: "Ub" < "Ue"
        {"Straße", "Strasse", 1},                 // ß as ss; equal folded, then by bytes
        {"Äpfel", "apfel", 1},                    // equal folded: the bytes decide
        {"Kiel", "kiel", -1},
        {"Husum", "Husum", 0},
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        const int order = CompareGerman(c.a, c.b);
        const int sign = (order > 0) - (order < 0);
        EXPECT_EQ(sign, c.sign) << c.a << " / " << c.b;
        const int reverse = CompareGerman(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.b << " / " << c.a;
    }
}

} // namespace
