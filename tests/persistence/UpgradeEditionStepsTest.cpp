// The data steps of the chain from 2.6 on: editions and counter-poles, each run from the
// version before it (and on to the end).
#include "UpgradeFixture.h"

#include "persistence/SuppliedData.h"

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

// Takes the record by value and only replaces its key, so a builder that fixes its own key can
// place the same edition under any key without changing the original.
ZTVA_Data Keyed(ZTVA_Data edition, int16_t key) {
    edition.ZTV_Asphalt_ID = key;
    return edition;
}

} // namespace

// Starts at 2.5 and runs every later step. Editions sit under keys 0 to 5, while lots 1 to 3 and
// the default row already refer to keys 6, 7 and 8, which only later steps create. The outcome
// checks which steps add, correct and withdraw editions, and whether lots and the default follow
// them.
TEST_F(UpgradeDataStepsTest, EditionsFrom25OnAreAddedCorrectedAndWithdrawn) {
    Create("2.5", [](SqliteConnection& raw) {
        InsertPresent(raw, ZTVTTable(), ZTVT_Data{1, "98", "ZTVT - StB 95", 0, 2.5f, 10.0f});
        InsertPresent(raw, ZTVTTable(),
                      ZTVT_Data{4, "98", "ZTVT - StB 95 (Asphaltoberbau)", 0, 3.0f, 10.0f});
        // The StB 07 records get their keys through Keyed, so keys 0 to 5 are filled without gaps.
        for (const auto& edition :
             {Edition(0, "ZTV Asphalt - StB 01", 0, 1),
              Keyed(Stb07Edition("ZTV Asphalt - StB 07", "07", 1), 1),
              Keyed(Stb07Edition("ZTV Asphalt - StB 07 (Asphaltoberbau)", "07", 4), 2),
              Edition(3, "Eigene"), Edition(4, "ZTV LW 16", 1), Edition(5, "ZTV BEA", 1)})
            InsertPresent(raw, ZTVAsphaltTable(), edition);
        // Lots referring to the editions that 2.6 adds under the keys 6, 7 and 8.
        for (auto [id, edition] :
             {std::pair{0, 0}, std::pair{1, 6}, std::pair{2, 7}, std::pair{3, 8}}) {
            // Lot 0 refers to edition 0, which no step touches, so it serves as the control: its
            // base course must stay 1.
            CBauleistung lot = Lot(id);
            lot.ZTV_Asphalt_ID = static_cast<int16_t>(edition);
            lot.ZTVT_ID = 1;
            InsertPresent(raw, BauleistungTable(), lot);
        }
        raw.Execute("UPDATE Standard SET ZTVA_ID = 7");
    });
    ASSERT_TRUE(Open());

    // EditionsByKey returns a std::map, so iteration runs in ascending key order. The ElementsAre
    // below therefore checks the names, their order and that no key 7 remains, all at once.
    auto editions = EditionsByKey();
    std::vector<std::pair<int, std::string>> names;
    for (const auto& [key, edition] : editions)
        names.emplace_back(key, edition.Vorschrift);
    // Supplied LW 16 and BEA come in a second time under 9 and 10, because the rows under 4 and 5
    // are own editions (eigene_Def 1) and are kept. Keys 11 to 13 hold the StB 26 editions that
    // the last steps add.
    EXPECT_THAT(names, ElementsAre(Pair(0, "ZTV Asphalt - StB 01"), Pair(1, "ZTV Asphalt - StB 07"),
                                   Pair(2, "ZTV Asphalt - StB 07 (Asphaltoberbau)"),
                                   Pair(3, "Eigene"), Pair(4, "ZTV LW 16"), Pair(5, "ZTV BEA"),
                                   Pair(6, "ZTV Asphalt - StB 07 (Vollgeb. Oberbau)"),
                                   Pair(8, "ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)"),
                                   Pair(9, "ZTV LW 16"), Pair(10, "ZTV BEA"),
                                   Pair(11, "ZTV Asphalt - StB 26, Teil 1"),
                                   Pair(12, "ZTV Asphalt - StB 26, Teil 1 (Vollgeb. Oberbau)"),
                                   Pair(13, "ZTV Asphalt - StB 26, Teil 2")));

    // 3.2 points the fully bound editions and their lots at the Asphaltoberbau base course.
    EXPECT_EQ(editions[6].def_ZTVT_ID, 4);
    // Editions 6 and 8 are the two fully bound StB 07 variants that lots 1 and 3 refer to.
    EXPECT_EQ(editions[8].def_ZTVT_ID, 4);
    auto lots = LotsByKey();
    EXPECT_EQ(lots[1].ZTVT_ID, 4);
    EXPECT_EQ(lots[3].ZTVT_ID, 4);
    // Lot 0 stays on base course 1 because its edition 0 is not fully bound.
    EXPECT_EQ(lots[0].ZTVT_ID, 1);
    // 4.1 withdraws StB 07 / 13 under key 7; its lots and the default fall back to 0.
    EXPECT_EQ(lots[2].ZTV_Asphalt_ID, 0);
    // The Standard table is read as its first row, the default settings that the test set to 7.
    EXPECT_EQ(Rows(StandardTable())[0].ZTVA_ID, 0);

    // 4.1 sets the new parameters by the base course an edition belongs to.
    EXPECT_EQ(editions[6].Fassung, "13");
    EXPECT_EQ(editions[6].ED_DE, 25.0f);
    EXPECT_EQ(editions[6].ED_DS_PA, 15.0f);
    EXPECT_EQ(editions[6].AD_KL_TS, 10.0f);
    EXPECT_EQ(editions[6].CM_KL_TS, 3.0f);
    EXPECT_EQ(editions[6].Option1, 1);
    EXPECT_EQ(editions[1].CM_KL_TS, 2.5f);
    EXPECT_EQ(editions[1].Option1, 0);
    // Edition 3 is an own edition with no base course (-1). It gets 0 for AD_GR_TS but 25 for
    // AD_GR_TDS2, so own editions are not left with unset values.
    EXPECT_EQ(editions[3].AD_GR_TS, 0.0f);
    EXPECT_EQ(editions[3].AD_GR_TDS2, 25.0f);

    // 3.3 and 3.5 add the supplied editions beside the user's own of the same name.
    EXPECT_EQ(editions[9].eigene_Def, 0);
    EXPECT_EQ(editions[9].Fassung, "16");
    EXPECT_EQ(editions[9].ED_DE, 15.0f);
    EXPECT_EQ(editions[9].AD_KL_DE, 10.0f);
    EXPECT_EQ(editions[9].vergueteter_ME, 10.0f);
    EXPECT_EQ(editions[9].def_ZTVT_ID, 1);
    // Edition 10 is the supplied BEA, with Fassung "09/13" and no ED_DE value.
    EXPECT_EQ(editions[10].Fassung, "09/13");
    EXPECT_EQ(editions[10].AD_GR_DE, 10.0f);
    EXPECT_EQ(editions[10].ED_DE, 0.0f);

    // Of the StB 26 editions, only Teil 1 and its fully bound variant have a base course (1 and
    // 4). Teil 2 has none (-1) and, like BEA, no ED_DE.
    EXPECT_EQ(editions[11].OptZTVA_2026, 1);
    EXPECT_EQ(editions[11].def_ZTVT_ID, 1);
    EXPECT_EQ(editions[12].CM_KL_TS, 3.0f);
    EXPECT_EQ(editions[12].def_ZTVT_ID, 4);
    EXPECT_EQ(editions[12].Option1, 1);
    EXPECT_EQ(editions[13].def_ZTVT_ID, -1);
    EXPECT_EQ(editions[13].ED_DE, 0.0f);
    EXPECT_EQ(editions[13].AD_GR_DE, 10.0f);
}

// The chain starts at 3.2. Both LW 16 rows get ED_DE 99, but only the supplied one (eigene_Def 0)
// must be corrected. The own row keeps its values, and because a supplied LW 16 and a supplied BEA
// already exist, 3.3 and 3.5 add neither again.
TEST_F(UpgradeDataStepsTest, Version33CorrectsTheSuppliedLw16AndTakesTheRegionalRule) {
    Create("3.2", [](SqliteConnection& raw) {
        ZTVA_Data own = Edition(0, "ZTV LW 16", 1);
        own.ED_DE = 99;
        ZTVA_Data supplied = Edition(1, "ZTV LW 16", 0);
        supplied.ED_DE = 99;
        supplied.ED_DEBI = 7;
        for (const auto& edition : {own, supplied, Edition(2, "ZTV BEA", 0)})
            InsertPresent(raw, ZTVAsphaltTable(), edition);
        // Lot 0 keeps the record's default DeckSchicht48, and lot 1 and the default row get 1.
        // SpAuswertung then follows that flag: 0 for lot 0, 1 for lot 1 and 1 for the default row.
        CBauleistung southern = Lot(0);
        CBauleistung northern = Lot(1);
        northern.DeckSchicht48 = 1;
        InsertPresent(raw, BauleistungTable(), southern);
        InsertPresent(raw, BauleistungTable(), northern);
        raw.Execute("UPDATE Standard SET DeckSchicht48 = 1");
    });
    ASSERT_TRUE(Open());
    auto editions = EditionsByKey();
    EXPECT_EQ(editions[0].ED_DE, 99.0f);
    EXPECT_EQ(editions[1].ED_DE, 15.0f);
    EXPECT_EQ(editions[1].ED_DEBI, 0.0f);
    EXPECT_EQ(editions[1].Fassung, "16");
    EXPECT_EQ(editions[1].def_ZTVT_ID, 1);
    // Neither a second LW 16 nor a second supplied BEA.
    EXPECT_EQ(editions[3].Vorschrift, "ZTV Asphalt - StB 26, Teil 1");

    auto lots = LotsByKey();
    EXPECT_EQ(lots[0].SpAuswertung, 0);
    EXPECT_EQ(lots[1].SpAuswertung, 1);
    EXPECT_EQ(Rows(StandardTable())[0].SpAuswertung, 1);
}

// Poles exist under 0, 1 and 5. 4.0 adds the supplied poles after the highest key, 5, so the new
// ones run from 6 to 13. That is 3 kept plus 8 new, 11 rows in all. An empty list gets 10 (next
// test), so two supplied names were found present and were skipped.
TEST_F(UpgradeDataStepsTest, Version40AddsOnlyTheMissingCounterPoles) {
    Create("3.8", [](SqliteConnection& raw) {
        InsertPresent(raw, GegenpolTable(), CGegenpol{"<leer>", 0});
        InsertPresent(raw, GegenpolTable(), CGegenpol{"AL 30x60", 1});
        InsertPresent(raw, GegenpolTable(), CGegenpol{"ST RO 30", 5});
        InsertPresent(raw, MessmethodeTable(), CMessmethode{"Nivellement", 2});
        CBauleistung lot = Lot(0);
        // Each sheet takes the device type of its lot. Sheet 0 gets 3 from lot 0, and sheet 1,
        // whose lot 99 does not exist, gets 0.
        lot.Geraetetyp_ID = 3;
        InsertPresent(raw, BauleistungTable(), lot);
        InsertPresent(raw, AufmassblattTable(), Sheet(0, 0, 1));
        InsertPresent(raw, AufmassblattTable(), Sheet(1, 99, 1)); // its lot is gone
    });
    ASSERT_TRUE(Open());
    std::vector<std::pair<int, std::string>> poles;
    for (const auto& pole : Rows(GegenpolTable()))
        poles.emplace_back(pole.Gegenpol_ID, pole.Gegenpol);
    EXPECT_THAT(poles,
                ElementsAre(Pair(0, "<leer>"), Pair(1, "AL 30x60"), Pair(5, "ST RO 30"),
                            Pair(6, "AL 30x50"), Pair(7, "AL 30x70"), Pair(8, "AL 30x100"),
                            Pair(9, "AL 33x33"), Pair(10, "AL 16,5x16,5"), Pair(11, "AL RO 07"),
                            Pair(12, "AL RO 12"), Pair(13, "AL RO 30")));
    EXPECT_THAT(Methods(), ElementsAre(Pair(2, "Nivellement")));
    const auto sheets = Rows(AufmassblattTable());
    EXPECT_EQ(sheets[0].GeraeteTyp_ID, 3);
    EXPECT_EQ(sheets[1].GeraeteTyp_ID, 0);
}

// With no rows in the lists, numbering starts at 1, not at 0, and all 10 supplied poles are added.
TEST_F(UpgradeDataStepsTest, Version40KeysStartAtOneInEmptyLists) {
    Create("3.9");
    ASSERT_TRUE(Open());
    const auto poles = Rows(GegenpolTable());
    ASSERT_EQ(poles.size(), 10u);
    EXPECT_EQ(poles.front().Gegenpol_ID, 1);
    EXPECT_EQ(poles.front().Gegenpol, "AL 30x50");
    EXPECT_THAT(Methods(), ElementsAre(Pair(1, "Nivellement")));
}

// 4.1 withdraws key 7 only when it holds StB 07 / 13. Here key 7 holds an own edition with another
// name, so the edition and its lot stay on 7.
TEST_F(UpgradeDataStepsTest, Version41KeepsLotsOfAnotherEditionUnderKey7) {
    Create("4.0", [](SqliteConnection& raw) {
        ZTVA_Data own = Edition(7, "Eigene 7", 1, -1);
        // The -1 in AD_KL_DE3 is turned into 0, while AD_KL_DE4 keeps its 12. So the step changes
        // only that unset marker and not a value the user set.
        own.AD_KL_DE3 = -1;
        own.AD_KL_DE4 = 12;
        InsertPresent(raw, ZTVAsphaltTable(), own);
        CBauleistung lot = Lot(0);
        lot.ZTV_Asphalt_ID = 7;
        InsertPresent(raw, BauleistungTable(), lot);
    });
    ASSERT_TRUE(Open());
    auto editions = EditionsByKey();
    ASSERT_TRUE(editions.count(7));
    EXPECT_EQ(editions[7].AD_KL_DE3, 0.0f);
    EXPECT_EQ(editions[7].AD_KL_DE4, 12.0f);
    EXPECT_EQ(LotsByKey()[0].ZTV_Asphalt_ID, 7);
}

// Teil 1 lies under 2 and 5, and Teil 2 under 6 and 7. In both pairs the lower key survives, and
// references to the higher key move to it.
TEST_F(UpgradeDataStepsTest, Version42MergesDuplicatesOfTheNewEditions) {
    const std::string teil1 = "ZTV Asphalt - StB 26, Teil 1";
    const std::string teil2 = "ZTV Asphalt - StB 26, Teil 2";
    Create("4.1", [&](SqliteConnection& raw) {
        // The copy under 5 is marked as own and has a different ED_DE, yet it is still merged into
        // key 2, so the merge goes by name alone.
        ZTVA_Data ownCopy = Keyed(SuppliedAsphaltEdition(teil1), 5);
        ownCopy.eigene_Def = 1;
        ownCopy.ED_DE = 20;
        for (const auto& edition :
             {Edition(0, "ZTV Asphalt - StB 01"), Keyed(SuppliedAsphaltEdition(teil1), 2), ownCopy,
              Keyed(SuppliedAsphaltEdition(teil2), 6), Keyed(SuppliedAsphaltEdition(teil2), 7)})
            InsertPresent(raw, ZTVAsphaltTable(), edition);
        // Lot 0 refers to the duplicate under 5, lot 1 to the duplicate under 7, and lot 2 already
        // to the survivor under 2.
        for (auto [id, edition] : {std::pair{0, 5}, std::pair{1, 7}, std::pair{2, 2}}) {
            CBauleistung lot = Lot(id);
            lot.ZTV_Asphalt_ID = static_cast<int16_t>(edition);
            InsertPresent(raw, BauleistungTable(), lot);
        }
        raw.Execute("UPDATE Standard SET ZTVA_ID = 5");
    });
    ASSERT_TRUE(Open());
    std::vector<int> keys;
    for (const auto& [key, edition] : EditionsByKey())
        keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre(0, 2, 6));
    auto lots = LotsByKey();
    EXPECT_EQ(lots[0].ZTV_Asphalt_ID, 2);
    EXPECT_EQ(lots[1].ZTV_Asphalt_ID, 6);
    EXPECT_EQ(lots[2].ZTV_Asphalt_ID, 2);
    EXPECT_EQ(Rows(StandardTable())[0].ZTVA_ID, 2);
}

// The editions that the chain adds and corrects end with the values of new databases.
TEST_F(UpgradeDataStepsTest, UpgradedEditionsHaveTheValuesOfNewDatabases) {
    // The chain starts at 1.5 with only the supplied base courses. Every edition that the steps
    // create and correct must then match, column by column, what SuppliedAsphaltEdition gives for
    // its name.
    Create("1.5", [](SqliteConnection& raw) {
        for (const auto& edition : SuppliedBaseCourseEditions())
            InsertPresent(raw, ZTVTTable(), edition);
    });
    ASSERT_TRUE(Open());
    std::vector<std::string> names;
    for (const auto& edition : Rows(ZTVAsphaltTable())) {
        // Names the edition in any failure message, because the column loop below reports only the
        // column.
        SCOPED_TRACE(edition.Vorschrift);
        names.push_back(edition.Vorschrift);
        const ZTVA_Data supplied = SuppliedAsphaltEdition(edition.Vorschrift);
        for (const auto& column : ZTVAsphaltTable().columns) {
            // The key is skipped because the upgrade assigns keys by the order of insertion, not
            // from the supplied record.
            if (column.name != "ZTV_Asphalt_ID") {
                EXPECT_TRUE(table_access::Equal(column, edition, supplied)) << column.name;
            }
        }
    }
    // Without an edition under key 7 nothing is withdrawn.
    std::vector<std::string> supplied;
    for (const auto& edition : SuppliedAsphaltEditions())
        supplied.push_back(edition.Vorschrift);
    EXPECT_EQ(names, supplied);
}
