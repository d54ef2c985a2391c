/*
 * Tests record helpers on sheets and billing ranges: clearing the measurement masks of layers a
 * lot lacks, and looking up counter pole, device type, client and contractor by key. Keys or
 * columns without a match give empty text or an empty record.
 */
#include "persistence/ValueListAccess.h"
#include "records/LotRecords.h"
#include "records/SheetRecords.h"
#include "support/DbFixture.h"

#include <array>

TEST(SheetMasksTest, MasksOfAbsentLayersBecomeZero) {
    struct Case {
        const char* name;
        std::array<int16_t, 5> layers; // DS, BS, TS2, TS, FS type keys
        std::array<uint8_t, 5> masks;
    };
    const std::array<Case, 3> cases = {{
        {"AllLayers", {1, 1, 1, 1, 1}, {1, 3, 11, 15, 31}},
        {"DecksOnly", {1, 1, 0, 0, 0}, {1, 3, 0, 0, 0}},
        {"WithoutBinderAndTs2", {1, 0, 0, 1, 0}, {1, 0, 0, 15, 0}},
    }};
    for (const auto& c : cases) {
        // With all layer keys non-zero the masks read 1, 3, 11, 15 and 31; a zero key zeroes only
        // its own column, so without BS and TS2 column 4 still reads 15.
        CBauleistung lot;
        lot.Deckschicht_ID = c.layers[0];
        lot.Binderschicht_ID = c.layers[1];
        lot.Tragschicht2_ID = c.layers[2];
        lot.Tragschicht_ID = c.layers[3];
        lot.Fundschicht_ID = c.layers[4];
        CAufmassblatt sheet;
        sheet.ClearMasksOfAbsentLayers(lot);
        for (int column = 1; column <= 5; ++column)
            EXPECT_EQ(sheet.MessType(column), c.masks[column - 1]) << c.name << " " << column;
    }
}

using RecordLookupsTest = DbTest;

TEST_F(RecordLookupsTest, CounterPoleNameOfAColumn) {
    ASSERT_TRUE(GegenpolList().Add(*db, CGegenpol{"Folie", 41}));
    CAufmassblatt sheet;
    sheet.Gegenpol2 = 41;
    sheet.Gegenpol3 = 999;

    // Column 2 reads Gegenpol2; the unknown key 999 and the columns 0 and 6 all give empty text.
    EXPECT_EQ(sheet.GegenpolName(*db, 2), "Folie");
    EXPECT_EQ(sheet.GegenpolName(*db, 3), "");
    EXPECT_EQ(sheet.GegenpolName(*db, 0), "");
    EXPECT_EQ(sheet.GegenpolName(*db, 6), "");
}

TEST_F(RecordLookupsTest, DeviceTypeAndRangeParties) {
    ASSERT_TRUE(GeraetetypList().Add(*db, CGeraetetyp{"MIT", 3, "Scan", "2024", ""}));
    ASSERT_TRUE(AuftraggeberList().Add(*db, CAuftraggeber{4, "LBV", "Kiel", ""}));
    CAufmassblatt sheet;
    sheet.GeraeteTyp_ID = 3;
    EXPECT_EQ(sheet.DeviceType(*db).Geraetename, "Scan");
    sheet.GeraeteTyp_ID = 5;
    const auto missing = sheet.DeviceType(*db);
    // A missing device type comes back with every text field empty.
    EXPECT_EQ(missing.Geraetetyp + missing.Geraetename + missing.Lastcalib + missing.Info, "");

    CAbrBereich range;
    range.Auftraggeber_ID = 4;
    range.Auftragnehmer_ID = 8;
    CAuftraggeber client;
    CAuftragnehmer contractor;
    // The client loads by Auftraggeber_ID 4; for contractor key 8, of which no row was added, the
    // test expects success with an empty AN1.
    ASSERT_TRUE(range.LoadClient(*db, client));
    ASSERT_TRUE(range.LoadContractor(*db, contractor));
    EXPECT_EQ(client.AG2, "Kiel");
    EXPECT_EQ(contractor.AN1, "");
}
