/*
 * Checks the catalogue lookups that decide which layer types, regional rules and axis-position
 * schemes a lot dialog may offer, and how stored keys are turned back into names. Layer offers are
 * requested per LayerSlot with a three-field argument. As the test names and comments use them,
 * the first field switches between the two editions tested and the second marks old lots. The
 * third is a binder value. The helpers Offers and Keys reduce the returned LayerChoice lists to
 * membership tests and key sequences.
 */
#include "capture/LotChoices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// True when any offered choice carries the key, whatever its position.
bool Offers(const std::vector<LayerChoice>& offered, int key) {
    return std::ranges::any_of(offered, [key](const LayerChoice& c) { return c.key == key; });
}

// Keeps the offered order, so comparing the result with a vector checks catalogue order as well as
// contents.
std::vector<int> Keys(const std::vector<LayerChoice>& offered) {
    std::vector<int> keys;
    for (const auto& choice : offered)
        keys.push_back(choice.key);
    return keys;
}

// For the surface slot, setting the first field swaps SMA 11 S (key 10) for SMA 11 D S (key 64).
// AC 11 D S (key 5) and the empty key 0 appear in both lists.
TEST(LayerOfferTest, SurfaceCourseFollowsTheEdition) {
    const auto rules25 = OfferedLayerTypes(LayerSlot::DS, {true, false, 0});
    EXPECT_TRUE(Offers(rules25, 64));  // SMA 11 D S
    EXPECT_FALSE(Offers(rules25, 10)); // SMA 11 S
    EXPECT_TRUE(Offers(rules25, 5));   // AC 11 D S
    EXPECT_TRUE(Offers(rules25, 0));
    const auto earlier = OfferedLayerTypes(LayerSlot::DS, {false, false, 0});
    EXPECT_FALSE(Offers(earlier, 64));
    EXPECT_TRUE(Offers(earlier, 10));
    EXPECT_TRUE(Offers(earlier, 5));
    // AB, SMA, OPA and GA belong to old lots only.
    for (const int key : {1, 2, 3, 4})
        EXPECT_FALSE(Offers(earlier, key)) << key;
    // Catalogue order: the empty entry, then AC 16 D S before AC 11 D S.
    EXPECT_EQ(Keys(earlier).at(0), 0);
    // Key 23 sits at index 1, so AC 11 D S is expected at index 2, right after it.
    EXPECT_EQ(Keys(earlier).at(1), 23);
    EXPECT_EQ(earlier.at(2).name, "AC 11 D S");
}

// When the second field marks an old lot and the first is also set, DS and TS1 shrink to the empty
// entry alone. Without the first field, DS offers keys 1 to 4 and TS1 keys 1 and 2.
TEST(LayerOfferTest, OldLots) {
    EXPECT_EQ(Keys(OfferedLayerTypes(LayerSlot::DS, {true, true, 0})), std::vector<int>{0});
    EXPECT_EQ(Keys(OfferedLayerTypes(LayerSlot::DS, {false, true, 0})),
              (std::vector<int>{0, 1, 2, 3, 4}));
    // BS with both fields set and a binder value of 1 still gets keys 1 and 2, unlike DS and TS1
    // under the same two flags.
    EXPECT_EQ(Keys(OfferedLayerTypes(LayerSlot::BS, {true, true, 1})), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Keys(OfferedLayerTypes(LayerSlot::TS1, {false, true, 0})),
              (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Keys(OfferedLayerTypes(LayerSlot::TS1, {true, true, 0})), std::vector<int>{0});
    // TS2 has no old-lot types.
    EXPECT_FALSE(Offers(OfferedLayerTypes(LayerSlot::TS2, {false, true, 0}), 1));
    // TS2 for an old lot gets the ordinary list, which holds key 7 but not key 1.
    EXPECT_TRUE(Offers(OfferedLayerTypes(LayerSlot::TS2, {false, true, 0}), 7));
}

TEST(LayerOfferTest, BinderExceptionAndBaseCourses) {
    // A lot without binder course is offered every binder type, whatever the edition.
    EXPECT_EQ(OfferedLayerTypes(LayerSlot::BS, {false, false, 0}).size(), 10u);
    // A nonzero third field ends the binder exception, so the list is filtered by edition again.
    // Key 1 disappears, and key 9 only appears when the first field is set.
    const auto withBinder = OfferedLayerTypes(LayerSlot::BS, {false, false, 3});
    EXPECT_FALSE(Offers(withBinder, 1));
    EXPECT_FALSE(Offers(withBinder, 9)); // AC 16 AuB: 25 rules only
    EXPECT_TRUE(Offers(OfferedLayerTypes(LayerSlot::BS, {true, false, 3}), 9));

    // TS1 and TS2 follow the same pattern in these checks: key 17 only with the first field set,
    // key 7 only without it, and key 8 in neither case.
    const auto ts25 = OfferedLayerTypes(LayerSlot::TS1, {true, false, 0});
    EXPECT_TRUE(Offers(ts25, 17));
    EXPECT_FALSE(Offers(ts25, 7));
    EXPECT_FALSE(Offers(ts25, 8));
    const auto tsEarlier = OfferedLayerTypes(LayerSlot::TS2, {false, false, 0});
    EXPECT_FALSE(Offers(tsEarlier, 17));
    EXPECT_TRUE(Offers(tsEarlier, 7));
    EXPECT_FALSE(Offers(tsEarlier, 8)); // never for new lots

    // The foundation slot yields exactly four entries here even with both flags set, with Ja at
    // index 1 and key 3 last.
    const auto foundation = OfferedLayerTypes(LayerSlot::FS, {true, true, 0});
    ASSERT_EQ(foundation.size(), 4u);
    EXPECT_EQ(foundation[1].name, "Ja");
    EXPECT_EQ(foundation[3].key, 3);
}

TEST(LotChoicesTest, NamesOfStoredChoices) {
    EXPECT_EQ(LayerTypeName(LayerSlot::DS, 10), "SMA 11 S");
    EXPECT_EQ(LayerTypeName(LayerSlot::TS1, 8), "AC 16 T D");
    EXPECT_EQ(LayerTypeName(LayerSlot::FS, 1), "Ja");
    // An unknown key such as 77 comes back as its decimal text, not as an empty string.
    EXPECT_EQ(LayerTypeName(LayerSlot::BS, 77), "77");
    EXPECT_EQ(RegionalRuleText(1), "Schleswig-Holstein: Deckschicht maximal 4,8 cm");
}

TEST(LotChoicesTest, RegionalRulesAndBaseEdition) {
    // Without the flag all four regional rules are offered. With it only keine and the rule with
    // value 3 remain, so a rule's value differs from its position.
    EXPECT_EQ(OfferedRegionalRules(false).size(), 4u);
    const auto rules25 = OfferedRegionalRules(true);
    ASSERT_EQ(rules25.size(), 2u);
    EXPECT_EQ(rules25[0].text, "keine");
    EXPECT_EQ(rules25[1].value, 3);
    EXPECT_EQ(rules25[1].text, "Autobahn GmbH: Spezielle Behandlung der Einbau und Schichtdicke;");

    // BaseEditionFor finds an edition by ZTV_Asphalt_ID and returns its def_ZTVT_ID. An edition
    // whose def_ZTVT_ID was left unset and an ID missing from the list both give -1 here.
    ZTVA_Data first;
    first.ZTV_Asphalt_ID = 7;
    first.def_ZTVT_ID = 4;
    ZTVA_Data second;
    second.ZTV_Asphalt_ID = 9;
    const std::vector<ZTVA_Data> editions{first, second};
    EXPECT_EQ(BaseEditionFor(editions, 7), 4);
    EXPECT_EQ(BaseEditionFor(editions, 9), -1);
    EXPECT_EQ(BaseEditionFor(editions, 3), -1);
}

TEST(LotChoicesTest, SchemesThatKeepThePositionsInUse) {
    const std::vector<CLageZurAchse> schemes{
        {0, "li ; mi ; re"}, {1, "li ; re"}, {2, "li ; Achse ; re"}, {3, "re ; mi ; li ; x"}};
    const auto ids = [](const std::vector<CLageZurAchse>& offered) {
        std::vector<int> keys;
        for (const auto& scheme : offered)
            keys.push_back(scheme.LZA_ID);
        return keys;
    };
    // With no objects and the third argument false every scheme is offered; with it true only
    // schemes 0 and 3 remain.
    EXPECT_EQ(ids(OfferedSchemes(schemes, 0, false, {})), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ids(OfferedSchemes(schemes, 0, true, {})), (std::vector<int>{0, 3}));
    CBLObjekt bridge;
    bridge.LZA = "li ; re";
    CBLObjekt ramp; // records no measured values
    // The bridge's li ; re together with a ramp that records nothing still leaves all four
    // schemes. Once the bridge uses mi, scheme 1 drops out.
    EXPECT_EQ(ids(OfferedSchemes(schemes, 1, false, {bridge, ramp})),
              (std::vector<int>{0, 1, 2, 3}));
    bridge.LZA = "mi";
    EXPECT_EQ(ids(OfferedSchemes(schemes, 1, false, {bridge})), (std::vector<int>{0, 1, 3}));
}

} // namespace
