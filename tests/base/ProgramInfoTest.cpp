/*
 * Checks the window title format and the turning of the compiler's build date text into day, month
 * and year digits with dots.
 */
#include "base/ProgramInfo.h"

#include <gtest/gtest.h>

TEST(ProgramInfoTest, TitleCarriesVersionAndCaption) {
    // The caption follows the program name and version after " - ", unchanged, non-ASCII letters
    // included.
    EXPECT_EQ(FormatTitle("Auswahl"), "Stratana 2.6.45 - Auswahl");
    EXPECT_EQ(FormatTitle("neues Aufmaßblatt"), "Stratana 2.6.45 - neues Aufmaßblatt");
}

TEST(ProgramInfoTest, BuildDateFromTheCompilersDateText) {
    const struct {
        const char* compiler;
        const char* shown;
    } cases[] = {
        {"Sep 23 2026", "23.09.2026"},
        {"Jan  1 2027", "01.01.2027"}, // the compiler pads one-digit days with a blank
        {"Dec 31 1999", "31.12.1999"},
        {"Okt  5 2026", "05.00.2026"}, // an unknown month counts as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildDateText(c.compiler), c.shown) << c.compiler;
}
