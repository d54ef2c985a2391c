/*
 * Tests PrepareSheetForLot, which copies a lot's key, stations and device type onto a sheet and
 * sets the five measurement masks from the layers the lot has. It also checks that LayerValue then
 * derives each present layer from the cumulative readings.
 */
#include "evaluation/SheetPreparation.h"
#include "records/LayerValue.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct PreparationCase {
    const char* name;
    int16_t ds, bs, ts, ts2, fs;
    std::array<uint8_t, 5> masks;
};

std::array<uint8_t, 5> Masks(const CAufmassblatt& sheet) {
    return {sheet.MessType1, sheet.MessType2, sheet.MessType3, sheet.MessType4, sheet.MessType5};
}

TEST(SheetPreparation, ClearsAbsentLayersFromEveryMask) {
    // The expected masks fit a sum over the present layers at or above each column, with DS 1, BS
    // 2, TS 4, TS2 8 and FS 16. Without TS2 and FS the TS column is 1 + 2 + 4 = 7; with only DS
    // and TS2 the TS2 column is 1 + 8 = 9.
    const PreparationCase cases[] = {
        {"AllLayers", 23, 3, 3, 3, 1, {1, 3, 11, 15, 31}},
        {"NoTS2NoFS", 23, 3, 3, 0, 0, {1, 3, 0, 7, 0}},
        {"DsAndTS2", 23, 0, 0, 3, 0, {1, 0, 9, 0, 0}},
        {"BaseCourseOnly", 0, 0, 3, 0, 0, {0, 0, 0, 4, 0}},
        {"NoLayers", 0, 0, 0, 0, 0, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        CBauleistung lot;
        lot.Bauleistung_ID = 7;
        lot.Deckschicht_ID = c.ds;
        lot.Binderschicht_ID = c.bs;
        lot.Tragschicht_ID = c.ts;
        lot.Tragschicht2_ID = c.ts2;
        lot.Fundschicht_ID = c.fs;
        lot.Station_Anfang = 1.0f;
        lot.Station_Ende = 2.5f;
        lot.Geraetetyp_ID = 4;
        CAufmassblatt sheet;
        PrepareSheetForLot(sheet, lot);
        EXPECT_EQ(Masks(sheet), c.masks) << c.name;
        EXPECT_EQ(sheet.Bauleistung_ID, 7);
        EXPECT_FLOAT_EQ(sheet.Station_Anfang, 1.0f);
        EXPECT_FLOAT_EQ(sheet.Station_Ende, 2.5f);
        EXPECT_EQ(sheet.GeraeteTyp_ID, 4);
    }
}

// With the prepared masks the base course of a DS, BS, TS lot is V4 - V2, not 0.
TEST(SheetPreparation, KeepsTheRemainingLayersDerivable) {
    CBauleistung lot;
    lot.Deckschicht_ID = 23;
    lot.Binderschicht_ID = 3;
    lot.Tragschicht_ID = 3;
    CAufmassblatt sheet;
    PrepareSheetForLot(sheet, lot);
    CMessung row;
    row.Schicht1 = 4;
    row.Schicht2 = 12;
    row.Schicht4 = 22;
    // DS reads Schicht1, 4; BS is 12 minus 4 = 8; TS is 22 minus 12 = 10, since the TS2 column is
    // masked out.
    EXPECT_FLOAT_EQ(LayerValue(row, sheet, DS), 4);
    EXPECT_FLOAT_EQ(LayerValue(row, sheet, BS), 8);
    EXPECT_FLOAT_EQ(LayerValue(row, sheet, TS), 10);
}

} // namespace
