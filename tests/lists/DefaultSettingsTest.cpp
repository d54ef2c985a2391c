/*
 * Tests the mapping between the stored defaults row and the entries of the default settings
 * dialog. `DefaultSettingsOf` turns a `CStandard` row into dialog entries, and
 * `ApplyDefaultSettings` writes entries back onto a row. `WriteDefaultSettings` stores them in the
 * database and updates the cached `db->defaults.row`. Pure tests cover the lot-size radios and
 * area, the flag boxes, option and print radios, keys left without a choice, and the enabling of
 * option groups by regional rule. They also cover the base-edition lock. Database tests check the
 * written row and that rewriting the same entries is a no-op.
 */
#include "lists/DefaultSettings.h"

#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

namespace {

// Entries are applied onto a copy of `row`, so fields the entries do not cover keep the row's
// values. The default argument starts from an empty row.
CStandard Stored(const DefaultSettingsEntries& entries, CStandard row = {}) {
    ApplyDefaultSettings(entries, row);
    return row;
}

TEST(DefaultSettingsTest, LotSizeClass) {
    struct Case {
        const char* name;
        int radio;
        const char* area;
        int16_t type;
        float m2;
        int32_t large;
    };
    // Radio 0, 1 and 2 store types 1, 2 and 3. With radio 2 the area is parsed with either a comma
    // or a point. The large-lot flag is set above 6000: 6000 gives 0 and 6000.5 gives 1. An area
    // typed beside "small" is stored, but it does not set the flag.
    const Case cases[] = {
        {"small", 0, "", 1, 0, 0},
        {"large", 1, "", 2, 0, 1},
        {"about 7500", 2, "7500", 3, 7500, 1},
        {"about 6000", 2, "6000", 3, 6000, 0},
        {"about with comma", 2, "6000,5", 3, 6000.5f, 1},
        {"about with point", 2, "6000.5", 3, 6000.5f, 1},
        {"area beside small", 0, "8000", 1, 8000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultSettingsEntries entries;
        entries.lotSize = {c.radio, c.area};
        const CStandard row = Stored(entries);
        EXPECT_EQ(row.BaulosTyp, c.type);
        EXPECT_FLOAT_EQ(row.BaulosM2, c.m2);
        EXPECT_EQ(row.Grosses_Baulos, c.large);
        // Shown again as stored.
        EXPECT_EQ(DefaultSettingsOf(row).lotSize.radio, c.radio);
    }
}

TEST(DefaultSettingsTest, LotSizeDisplay) {
    struct Case {
        int16_t type;
        int32_t large;
        float m2;
        int radio;
        const char* area;
    };
    // Type 3 shows radio 2 with the area to one decimal, or an empty area when it is 0. Type 1
    // with the large flag shows radio 1. An unknown type 0 shows radio 0, and a negative area
    // shows empty.
    const Case cases[] = {
        {3, 0, 7500, 2, "7500.0"}, // "ca." wins over the flag
        {3, 1, 0, 2, ""},          {1, 1, 0, 1, ""}, {0, 0, 12.34f, 0, "12.3"}, {2, 0, -5, 0, ""},
    };
    for (const auto& c : cases) {
        CStandard row;
        row.BaulosTyp = c.type;
        row.Grosses_Baulos = c.large;
        row.BaulosM2 = c.m2;
        const LotSizeEntries shown = DefaultSettingsOf(row).lotSize;
        EXPECT_EQ(shown.radio, c.radio) << c.type << " " << c.large;
        EXPECT_EQ(shown.area, c.area) << c.m2;
    }
}

TEST(DefaultSettingsTest, FlagsAreTheSumOfTheTickedBoxes) {
    CStandard row;
    // Only bit 1 of these maps to a box. The boxes stand for bits 1, 2, 4, 8 and 32, and storing
    // replaces the whole value, so bits 16, 64 and 128 are lost.
    row.Flags = 1 | 16 | 64 | 128;
    DefaultSettingsEntries entries = DefaultSettingsOf(row);
    EXPECT_EQ(entries.flags, (LotFlagBoxes{true, false, false, false, false}));
    entries.flags = {false, false, false, false, true}; // only "Bk 3,2"
    EXPECT_EQ(Stored(entries, row).Flags, 32);
    entries.flags = {true, true, true, true, true};
    EXPECT_EQ(Stored(entries, row).Flags, 1 + 2 + 4 + 8 + 32);
    entries.flags = {};
    EXPECT_EQ(Stored(entries, row).Flags, 0);
}

// Each print option maps to one stored field: `withoutCheckedByClient` to `Ausw_AG`,
// `withoutPreparedByContractor` to `Ausw_AN`, `sheetWithoutHeader` to `Aufm_AG` and
// `sheetWithoutSignatures` to `Aufm_AN`. Each flag maps both ways.
TEST(DefaultSettingsTest, OptionRadiosAndPrintOptionsGoBothWays) {
    CStandard row;
    row.EP_berechnen = 1;
    row.Ausgleich_nur1Schicht = 0;
    row.Teilflaeche_berechnen = 1;
    row.Ausw_AG = 1;
    row.Aufm_AN = 1;
    row.SpAuswertung = 3;
    DefaultSettingsEntries entries = DefaultSettingsOf(row);
    EXPECT_TRUE(entries.packagePrice);
    EXPECT_FALSE(entries.compensateNextLayerOnly);
    EXPECT_TRUE(entries.partialAreaComputed);
    EXPECT_TRUE(entries.print.withoutCheckedByClient);
    EXPECT_FALSE(entries.print.withoutPreparedByContractor);
    EXPECT_FALSE(entries.print.sheetWithoutHeader);
    EXPECT_TRUE(entries.print.sheetWithoutSignatures);
    EXPECT_EQ(entries.regionalRule, 3);

    entries.packagePrice = false;
    entries.compensateNextLayerOnly = true;
    entries.partialAreaComputed = false;
    entries.print.withoutCheckedByClient = false;
    entries.print.withoutPreparedByContractor = true;
    entries.print.sheetWithoutHeader = true;
    entries.print.sheetWithoutSignatures = false;
    entries.regionalRule = 1;
    const CStandard stored = Stored(entries, row);
    EXPECT_EQ(stored.EP_berechnen, 0);
    EXPECT_EQ(stored.Ausgleich_nur1Schicht, 1);
    EXPECT_EQ(stored.Teilflaeche_berechnen, 0);
    EXPECT_EQ(stored.Ausw_AG, 0);
    EXPECT_EQ(stored.Ausw_AN, 1);
    EXPECT_EQ(stored.Aufm_AG, 1);
    EXPECT_EQ(stored.Aufm_AN, 0);
    EXPECT_EQ(stored.SpAuswertung, 1);
}

// A key of -1 for contractor, currency or regional rule means no choice, and the row keeps its
// value. For the place, -1 is the empty first entry and is stored as -1.
TEST(DefaultSettingsTest, KeysWithoutChoiceKeepTheRowAndTheEmptyPlaceIsStored) {
    CStandard row;
    row.AN_ID = 4;
    row.ZTVT_ID = 2;
    row.Waehrungs_ID = 1;
    row.OrtAuswertung_ID = 3;
    row.SpAuswertung = 2;
    DefaultSettingsEntries entries = DefaultSettingsOf(row);
    entries.contractorId = -1;
    entries.baseId = 5;
    entries.currencyId = -1;
    entries.placeId = -1; // the empty first entry
    entries.regionalRule = -1;
    const CStandard stored = Stored(entries, row);
    EXPECT_EQ(stored.AN_ID, 4);
    EXPECT_EQ(stored.ZTVT_ID, 5);
    EXPECT_EQ(stored.Waehrungs_ID, 1);
    EXPECT_EQ(stored.OrtAuswertung_ID, -1);
    EXPECT_EQ(stored.SpAuswertung, 2);
}

// Of the rules tried, only `kSaxonyAnhaltRule` disables the option groups.
TEST(DefaultSettingsTest, OnlySaxonyAnhaltGreysTheOptionGroups) {
    for (int rule : {0, 1, 3})
        EXPECT_TRUE(OptionGroupsEnabled(rule)) << rule;
    EXPECT_FALSE(OptionGroupsEnabled(kSaxonyAnhaltRule));
}

TEST(DefaultSettingsTest, SuppliedEditionsOf07LockTheBaseEdition) {
    auto edition = [](int16_t key, const char* fassung, int32_t own, int16_t base) {
        ZTVA_Data e;
        e.ZTV_Asphalt_ID = key;
        e.Fassung = fassung;
        e.eigene_Def = own;
        e.def_ZTVT_ID = base;
        return e;
    };
    // The lock needs an edition whose key matches, whose `Fassung` is exactly "07" and which is
    // not the user's own. Its base key must also not be -1. Then the edition's base key is locked
    // in. A trailing blank ("07 ") or an unknown key (9) gives no lock and -1.
    const std::vector<ZTVA_Data> editions = {edition(0, "07", 0, 1), edition(1, "07", 1, 1),
                                             edition(2, "01", 0, 1), edition(3, "07", 0, -1),
                                             edition(4, "07 ", 0, 4)};
    struct Case {
        int key;
        bool locked;
        int base;
    };
    const Case cases[] = {{0, true, 1},   {1, false, -1}, {2, false, -1},
                          {3, false, -1}, {4, false, -1}, {9, false, -1}};
    for (const auto& c : cases) {
        const BaseEditionLock lock = BaseEditionLockFor(editions, c.key);
        EXPECT_EQ(lock.locked, c.locked) << c.key;
        EXPECT_EQ(lock.baseId, c.base) << c.key;
    }
}

// Runs with a database fixture so that writes and the modified flag can be checked.
class DefaultSettingsWriteTest : public DbTest {};

TEST_F(DefaultSettingsWriteTest, WritesTheRowAndMarksTheDatabaseModified) {
    DefaultSettingsEntries entries = DefaultSettingsOf(db->defaults.row);
    entries.lotSize = {2, "7500"};
    entries.flags = {false, false, false, false, true};
    entries.print.sheetWithoutHeader = true;
    // Writing marks the database modified, stores one `Standard` row and updates the cached
    // `db->defaults.row` as well.
    ASSERT_TRUE(WriteDefaultSettings(*db, entries));
    EXPECT_TRUE(db->IsModified());

    const auto rows = table_access::SelectAll(db->Connection(), StandardTable());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].BaulosTyp, 3);
    EXPECT_FLOAT_EQ(rows[0].BaulosM2, 7500);
    EXPECT_EQ(rows[0].Grosses_Baulos, 1);
    EXPECT_EQ(rows[0].Flags, 32);
    EXPECT_EQ(rows[0].Aufm_AG, 1);
    EXPECT_EQ(db->defaults.row.Aufm_AG, 1);
}

// "6000,5" is stored as 6000.5 and shown again as "6000.5"; writing that shown form again must
// count as unchanged.
TEST_F(DefaultSettingsWriteTest, TheSameEntriesAgainWriteNothing) {
    DefaultSettingsEntries entries = DefaultSettingsOf(db->defaults.row);
    entries.lotSize = {2, "6000,5"};
    ASSERT_TRUE(WriteDefaultSettings(*db, entries));
    db->SetModified(false);
    ASSERT_TRUE(WriteDefaultSettings(*db, DefaultSettingsOf(db->defaults.row)));
    EXPECT_FALSE(db->IsModified());
}

} // namespace
