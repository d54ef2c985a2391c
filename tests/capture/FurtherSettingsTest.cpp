/*
 * Tests how a lot record maps to the entries of its further-settings form: FurtherSettingsOf fills
 * the entries from the lot, ApplyFurtherSettings writes them back. The cases cover the lot size
 * choice with its area, the flag checkboxes next to bits they must not touch, and keys, texts and
 * ordinals.
 */
#include "capture/FurtherSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(FurtherSettingsTest, LotSize) {
    struct Case {
        int radio;
        const char* area;
        int16_t type;
        int32_t large;
    };
    // Only choice 2 reads the area: 7000 and "6000,5" count as large, 6000 does not, and the comma
    // is read as a decimal point; choice 0 ignores an area of 8000.
    const Case cases[] = {
        {0, "", 1, 0},     {1, "", 2, 1},       {2, "7000", 3, 1},
        {2, "6000", 3, 0}, {2, "6000,5", 3, 1}, {0, "8000", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        CBauleistung lot;
        FurtherSettingsEntries entries = FurtherSettingsOf(lot);
        entries.lotSize = c.radio;
        entries.area = c.area;
        ApplyFurtherSettings(entries, lot);
        EXPECT_EQ(lot.BaulosTyp, c.type);
        EXPECT_EQ(lot.GrossesBaulos, c.large);
        // Shown again as stored.
        const FurtherSettingsEntries shown = FurtherSettingsOf(lot);
        // Reading the stored lot back selects the same choice again.
        EXPECT_EQ(shown.lotSize, c.radio);
    }
    CBauleistung about;
    about.BaulosTyp = 3;
    about.BaulosM2 = 7000;
    // The stored area is shown with one decimal and a point.
    EXPECT_EQ(FurtherSettingsOf(about).area, "7000.0");
}

TEST(FurtherSettingsTest, FlagBitsLeaveTheOthers) {
    CBauleistung lot;
    // Bits 16 and 64 are set on the lot but shown by none of the five boxes; applying must leave
    // them as they are.
    lot.Flags = 1 | 16 | 64;
    FurtherSettingsEntries entries = FurtherSettingsOf(lot);
    EXPECT_EQ(entries.flags, (std::array<bool, 5>{true, false, false, false, false}));
    entries.flags[3] = true; // "Zweistufiger Aufbau, 1. Baustufe"
    ApplyFurtherSettings(entries, lot);
    EXPECT_EQ(lot.Flags, 1 | 8 | 16 | 64);
    entries.flags = {false, false, false, false, true}; // only "Bk 3,2"
    ApplyFurtherSettings(entries, lot);
    // Clearing the first box removes bit 1 and the fifth box adds bit 32, while 16 and 64 stay.
    EXPECT_EQ(lot.Flags, 16 | 32 | 64);
}

TEST(FurtherSettingsTest, KeysTextsAndOrdinals) {
    CBauleistung lot;
    lot.QSNr_ID = 2;
    lot.Gegenpol_ID = 5;
    FurtherSettingsEntries entries = FurtherSettingsOf(lot);
    entries.qsNrId = 4;
    entries.counterPoleId = -1; // no choice keeps the key
    entries.costCentre = "KS 9";
    entries.ordinals = {"1.1", "1.2", "1.3", "1.4", "1.5"};
    ApplyFurtherSettings(entries, lot);
    EXPECT_EQ(lot.QSNr_ID, 4);
    EXPECT_EQ(lot.Gegenpol_ID, 5);
    EXPECT_EQ(lot.Kostenstelle, "KS 9");
    // Of the five ordinals, the third and fourth are stored in OZ3 and OZ4.
    EXPECT_EQ(lot.OZ3, "1.3"); // TS2
    EXPECT_EQ(lot.OZ4, "1.4"); // TS1
}

} // namespace
