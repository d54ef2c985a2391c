/*
 * Tests the fixed catalogues of surface, binder, base and foundation course types and the lookups
 * on them. Each row has a key unique within its catalogue, a name, and klass, grain and group
 * values. LayerCombinationCode reads a lot's four layer keys through these catalogues and returns
 * one code. FindLayerType returns null for an unknown key, while LayerTypeOf returns an empty type
 * whose fields can be read without a null check.
 */
#include "evaluation/LayerCatalogues.h"
#include "evaluation/Regulations.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(LayerCatalogues, HaveTheListedRowsWithUniqueKeys) {
    const struct {
        std::span<const LayerType> rows;
        size_t count;
    } catalogues[] = {{SurfaceCourseTypes(), 73},
                      {BinderCourseTypes(), 10},
                      {BaseCourseTypes(), 20},
                      {FoundationTypes(), 3}};
    // Duplicates are checked within one catalogue only; key 3, for example, appears in both the
    // binder and the base catalogue.
    for (const auto& catalogue : catalogues) {
        EXPECT_EQ(catalogue.rows.size(), catalogue.count);
        std::set<int> keys;
        for (const auto& row : catalogue.rows)
            EXPECT_TRUE(keys.insert(row.key).second) << row.name;
    }
    EXPECT_EQ(SurfaceCourseTypes().front().key, 0);
    EXPECT_STREQ(SurfaceCourseTypes().front().name, "");
    EXPECT_STREQ(SurfaceCourseTypes().back().name, "GA");
}

TEST(LayerCatalogues, RowsCarryTheirClassGrainAndAdmission) {
    const struct {
        std::span<const LayerType> catalogue;
        int key;
        const char* name;
        int klass;
        int grain;
        int group;
    } rows[] = {
        {SurfaceCourseTypes(), 23, "AC 16 D S", 0, 16, 3},
        {SurfaceCourseTypes(), 62, "AC 8 D DSHV", 17, 8, 2},
        {SurfaceCourseTypes(), 27, "PA 16", 13, 16, 3},
        {SurfaceCourseTypes(), 74, "PA 16 TD WDA", 19, 16, 2},
        {SurfaceCourseTypes(), 61, "AC 11 ZuB", 18, 11, 2},
        {SurfaceCourseTypes(), 34, "DSK", 16, 0, 1},
        {SurfaceCourseTypes(), 41, "DSH-V", 15, 0, 1},
        {SurfaceCourseTypes(), 26, "SMA 16 DTS", 12, 16, 1},
        {SurfaceCourseTypes(), 10, "SMA 11 S", 0, 11, 1},
        {SurfaceCourseTypes(), 44, "AC 11 D SP", 0, 11, 3},
        {BinderCourseTypes(), 9, "AC 16 AuB", 0, 16, 2},
        {BinderCourseTypes(), 3, "AC 22 B S", 0, 22, 3},
        {BaseCourseTypes(), 0, "", 1, 0, 3},
        {BaseCourseTypes(), 3, "AC 32 T S", 2, 32, 3},
        {BaseCourseTypes(), 17, "PA 22 T WDA", 2, 22, 2},
        {BaseCourseTypes(), 7, "AC 22 T L", 2, 22, 1},
        {BaseCourseTypes(), 1, "ATS", 2, 0, 9},
        {BaseCourseTypes(), 2, "TDS", 3, 0, 9},
        {BaseCourseTypes(), 8, "AC 16 T D", 3, 16, 9},
        {FoundationTypes(), 2, "HGT", 0, 0, 3},
    };
    for (const auto& row : rows) {
        // Each row is looked up by key, not by position, so catalogue order does not matter to
        // these checks.
        const LayerType* type = FindLayerType(row.catalogue, row.key);
        ASSERT_NE(type, nullptr) << row.name;
        EXPECT_STREQ(type->name, row.name);
        EXPECT_EQ(type->klass, row.klass) << row.name;
        EXPECT_EQ(type->grain, row.grain) << row.name;
        EXPECT_EQ(type->group, row.group) << row.name;
    }
}

TEST(LayerCatalogues, OnlyAc16AuBIsFlagged) {
    // The auB flag is expected true for binder key 9 and false for every other binder row.
    for (const auto& type : BinderCourseTypes())
        EXPECT_EQ(type.auB, type.key == 9) << type.name;
}

TEST(LayerCatalogues, UnknownKeyGivesTheEmptyType) {
    // Key 39 is a gap in the surface keys. Foundation key 0 is also absent, unlike the base
    // catalogue, where key 0 is an empty-named row of class 1.
    EXPECT_EQ(FindLayerType(SurfaceCourseTypes(), 39), nullptr);
    // An unknown key 99 gives a type with an empty name and class 0 instead of null.
    const LayerType& none = LayerTypeOf(BaseCourseTypes(), 99);
    EXPECT_STREQ(none.name, "");
    EXPECT_EQ(none.klass, 0);
    EXPECT_EQ(FindLayerType(FoundationTypes(), 0), nullptr);
}

struct CombinationCase {
    int16_t ds, bs, ts, ts2;
    int expected;
};

TEST(LayerCombinationCode, ClassifiesTheLayers) {
    // Base type 0 is a row of class 1, so a lot without a base course still gets a code. The
    // unknown base key 99 has class 0 and yields code 0. TS2 counts as well: BS on TS2 key 4 gives
    // 8, the same as BS on TS key 3.
    const CombinationCase cases[] = {
        {23, 0, 0, 0, 1},                   // surface course only (TS type 0 has class 1)
        {23, 0, 3, 0, 2},                   // on an asphalt base course
        {23, 0, 2, 0, 3},                   // on a Tragdeckschicht
        {23, 3, 0, 0, 4},                   // DS + BS
        {23, 3, 3, 0, 11},                  // DS + BS on an asphalt base course
        {23, 3, 2, 0, 0},                   // DS + BS on a Tragdeckschicht: not allowed
        {0, 0, 3, 0, 2},                    // base course only
        {0, 0, 0, 0, 1},   {0, 3, 3, 0, 8}, // BS on an asphalt base course
        {0, 3, 0, 4, 8},                    // BS on an asphalt TS2
        {0, 3, 2, 0, 0},                    // BS on a Tragdeckschicht
        {0, 0, 99, 0, 0},                   // unknown base-course key: class 0
    };
    for (const auto& c : cases) {
        CBauleistung lot;
        lot.Deckschicht_ID = c.ds;
        lot.Binderschicht_ID = c.bs;
        lot.Tragschicht_ID = c.ts;
        lot.Tragschicht2_ID = c.ts2;
        EXPECT_EQ(LayerCombinationCode(lot), c.expected)
            << c.ds << "/" << c.bs << "/" << c.ts << "/" << c.ts2;
    }
}

} // namespace
