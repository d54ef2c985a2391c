// The data steps of the chain, each run from the version before it (and on to the end).
#include "UpgradeFixture.h"

#include "persistence/UpgradeEditionValues.h"

#include <map>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

CBauleistung Lot(int32_t id) {
    CBauleistung lot;
    lot.Bauleistung_ID = id;
    return lot;
}

CAufmassblatt Sheet(int32_t id, int32_t lot, int16_t number) {
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = id;
    sheet.Bauleistung_ID = lot;
    sheet.LfdNr = number;
    return sheet;
}

CMessung Row(int32_t sheet, float number, float s1, float s2, float s3,
             const std::string& remark = "") {
    CMessung row;
    row.Aufmassblatt_ID = sheet;
    row.LfdNr = number;
    row.Schicht1 = s1;
    row.Schicht2 = s2;
    row.Schicht3 = s3;
    row.Bemerkungen = remark;
    return row;
}

ZTVA_Data Edition(int16_t key, const std::string& vorschrift, int32_t own = 0,
                  int16_t defZtvt = -1) {
    ZTVA_Data edition = UnsetEdition(vorschrift, "");
    edition.ZTV_Asphalt_ID = key;
    edition.eigene_Def = own;
    edition.def_ZTVT_ID = defZtvt;
    return edition;
}

class UpgradeDataStepsTest : public UpgradeTest {
protected:
    std::map<int, ZTVA_Data> EditionsByKey() {
        std::map<int, ZTVA_Data> editions;
        for (const auto& edition : Rows(ZTVAsphaltTable()))
            editions[edition.ZTV_Asphalt_ID] = edition;
        return editions;
    }
    std::map<int, CBauleistung> LotsByKey() {
        std::map<int, CBauleistung> lots;
        for (const auto& lot : Rows(BauleistungTable()))
            lots[lot.Bauleistung_ID] = lot;
        return lots;
    }
    std::vector<std::pair<int, std::string>> Methods() {
        std::vector<std::pair<int, std::string>> methods;
        for (const auto& method : Rows(MessmethodeTable()))
            methods.emplace_back(method.Messmethode_ID, method.Messmethode);
        return methods;
    }
};

} // namespace

TEST_F(UpgradeDataStepsTest, BillingRangesTakeTheStationsOfTheirPoints) {
    Create("1.1", [](SqliteConnection& raw) {
        for (auto [lot, number, station] :
             {std::tuple{0, 2.0f, 0.1f}, std::tuple{0, 3.5f, 0.35f}, std::tuple{1, 5.0f, 9.0f}}) {
            CMesspunktRow point;
            point.Bauleistung_ID = lot;
            point.LfdNr = number;
            point.Station = station;
            InsertPresent(raw, MesspunktTable(), point);
        }
        for (auto [id, lot, from, to] : {std::tuple{0, 0, 2.0f, 5.0f}, std::tuple{1, 0, 3.5f, 2.0f},
                                         std::tuple{2, 0, 4.0f, 5.0f}}) {
            CAbrBereich range;
            range.AbrBer_ID = static_cast<int16_t>(id);
            range.Bauleistung_ID = lot;
            range.LfdNr_von = from;
            range.LfdNr_bis = to;
            InsertPresent(raw, AbrechnungsbereichTable(), range);
        }
    });
    ASSERT_TRUE(Open());
    const auto ranges = Rows(AbrechnungsbereichTable());
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].Station_Anfang, 0.1f);
    EXPECT_EQ(ranges[0].Station_Ende, 0.0f); // point 5 belongs to another lot
    EXPECT_EQ(ranges[1].Station_Anfang, 0.35f);
    EXPECT_EQ(ranges[1].Station_Ende, 0.1f);
    EXPECT_EQ(ranges[2].Station_Anfang, 0.0f);
}

TEST_F(UpgradeDataStepsTest, EarlyStepsFillRegulationsMethodsPlacesAndDefaults) {
    Create("1.2", [](SqliteConnection& raw) {
        InsertPresent(raw, TPDTable(), CTPD{0, "TPD - StB 89", "89", 0});
        InsertPresent(raw, TPDTable(), CTPD{1, "TPD - StB 89", "90", 0});
        InsertPresent(raw, TPDTable(), CTPD{2, "Eigene", "89", 0});
        InsertPresent(raw, ZTVTTable(), ZTVT_Data{1, "98", "ZTVT - StB 95", 0, 2.5f, 10.0f});
        InsertPresent(raw, ZTVTTable(), ZTVT_Data{3, "90", "Eigene", 1, 1.0f, 5.0f});
        InsertPresent(raw, BauleistungTable(), Lot(0));
        raw.Execute("UPDATE Standard SET Waehrungs_ID = 2");
    });
    ASSERT_TRUE(Open());

    const auto tpd = Rows(TPDTable());
    ASSERT_EQ(tpd.size(), 4u);
    EXPECT_EQ(tpd[0].eigene_Def, 0);
    EXPECT_EQ(tpd[1].eigene_Def, 1);
    EXPECT_EQ(tpd[2].eigene_Def, 1);
    EXPECT_EQ(tpd[3].Vorschrift, "TP D-StB 12");
    EXPECT_EQ(tpd[3].TPD_ID, 3);

    // 1.4 adds the Asphaltoberbau edition after the highest key; 1.7 finds both editions.
    const auto ztvt = Rows(ZTVTTable());
    ASSERT_EQ(ztvt.size(), 3u);
    EXPECT_EQ(ztvt[2].ZTVT_ID, 4);
    EXPECT_EQ(ztvt[2].Vorschrift, "ZTVT - StB 95 (Asphaltoberbau)");
    EXPECT_EQ(ztvt[2].ED_ATS, 3.0f);
    const auto editions = Rows(ZTVAsphaltTable());
    ASSERT_GE(editions.size(), 2u);
    EXPECT_EQ(editions[0].Vorschrift, "ZTV Asphalt - StB 07");
    EXPECT_EQ(editions[0].def_ZTVT_ID, 1);
    EXPECT_EQ(editions[0].ED_DE, 25.0f);
    EXPECT_EQ(editions[1].Vorschrift, "ZTV Asphalt - StB 07 (Asphaltoberbau)");
    EXPECT_EQ(editions[1].def_ZTVT_ID, 4);

    EXPECT_THAT(Methods(),
                ElementsAre(Pair(0, "elektromagnetisch"), Pair(1, "Wirbelstromverfahren"),
                            Pair(2, "Puls-Induktionsverfahren"), Pair(3, "Nivellement")));
    EXPECT_EQ(LotsByKey()[0].Messmethode_ID, 0);
    EXPECT_EQ(LotsByKey()[0].BlOld, 1);
    const auto places = Rows(OrtTable());
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].Ort, "Kiel");
    EXPECT_EQ(Rows(StandardTable())[0].Waehrungs_ID, 1);
}

TEST_F(UpgradeDataStepsTest, OldPartialWorkKeysBecomeTextsAndMasks) {
    Create("2.0", [](SqliteConnection& raw) {
        const int16_t keys[][3] = {{1, 2, 1}, {0, 3, 9}, {5, 0, 2}, {6, 4, 0}};
        for (int32_t i = 0; i < 4; ++i) {
            CBauleistung lot = Lot(i);
            lot.Rautiefe = i == 0 ? 1.0f : 0.0f;
            InsertPresent(raw, BauleistungTable(), lot);
            CAufmassblatt sheet = Sheet(i, i, 1);
            sheet.Teilleistung1_ID = keys[i][0];
            sheet.Teilleistung2_ID = keys[i][1];
            sheet.Teilleistung3_ID = keys[i][2];
            InsertPresent(raw, AufmassblattTable(), sheet);
        }
        InsertPresent(raw, MessmethodeTable(), CMessmethode{"elektromagnetisch", 0});
        InsertPresent(raw, MessmethodeTable(), CMessmethode{"Wirbelstromverfahren", 3});
    });
    ASSERT_TRUE(Open());
    const auto sheets = Rows(AufmassblattTable());
    ASSERT_EQ(sheets.size(), 4u);
    auto texts = [](const CAufmassblatt& s) {
        return std::vector<std::string>{s.Teilleistung1, s.Teilleistung2, s.Teilleistung3};
    };
    auto masks = [](const CAufmassblatt& s) {
        return std::vector<int>{s.MessType1, s.MessType2, s.MessType3, s.MessType4, s.MessType5};
    };
    EXPECT_THAT(texts(sheets[0]), ElementsAre("AB", "Abi1", "ATS"));
    EXPECT_THAT(masks(sheets[0]), ElementsAre(1, 3, 11, 0, 0));
    EXPECT_THAT(texts(sheets[1]), ElementsAre("", "Abi", ""));
    EXPECT_THAT(masks(sheets[1]), ElementsAre(0, 2, 0, 0, 0));
    EXPECT_THAT(texts(sheets[2]), ElementsAre("Abi2", "", "TDS"));
    EXPECT_THAT(masks(sheets[2]), ElementsAre(1, 0, 9, 0, 0));
    EXPECT_THAT(texts(sheets[3]), ElementsAre("", "", ""));
    EXPECT_THAT(masks(sheets[3]), ElementsAre(0, 0, 0, 0, 0));

    auto lots = LotsByKey();
    EXPECT_EQ(lots[0].RautiefeOK, 1);
    EXPECT_EQ(lots[1].RautiefeOK, 0);
    EXPECT_EQ(lots[1].BlOld, 1);
    EXPECT_THAT(Methods(),
                ElementsAre(Pair(0, "elektromagnetisch"), Pair(3, "Wirbelstromverfahren"),
                            Pair(4, "Puls-Induktionsverfahren"), Pair(5, "Nivellement")));
}

TEST_F(UpgradeDataStepsTest, LayerModelChangeMergesTheRowsOfALot) {
    Create("2.2", [](SqliteConnection& raw) {
        CBauleistung lot = Lot(0);
        lot.Tragschicht_ID = 3;
        lot.AD_Tragschicht = 9.5f;
        lot.Soll_Tragschicht = 10;
        InsertPresent(raw, BauleistungTable(), lot);
        InsertPresent(raw, BauleistungTable(), Lot(1));

        // Before 2.3 a lot had one sheet per layer, each numbering the same points.
        CAufmassblatt surface = Sheet(10, 0, 1);
        surface.Teilleistung1 = "AB";
        surface.MessType1 = 1;
        surface.MessType2 = surface.MessType3 = 0;
        CAufmassblatt binder = Sheet(11, 0, 2);
        binder.Teilleistung2 = "Abi1";
        binder.MessType1 = binder.MessType3 = 0;
        binder.MessType2 = 2;
        CAufmassblatt base = Sheet(12, 0, 3);
        base.Teilleistung3 = "ATS";
        base.MessType1 = base.MessType2 = 0;
        base.MessType3 = 8;
        CAufmassblatt otherLot = Sheet(13, 1, 1);
        for (const auto& sheet : {surface, binder, base, otherLot})
            InsertPresent(raw, AufmassblattTable(), sheet);

        CMessung withHeights = Row(10, 1, 4.0f, 0, 0);
        withHeights.Schicht4 = 3.0f;
        for (const auto& row :
             {withHeights, Row(10, 2, 4.1f, 0, 0, "Riss"), Row(11, 1, 0, 8.0f, 0),
              Row(11, 2, 0, kMissingValue, 0, "Riss"), Row(12, 2, 0, 0, 20.0f, "Kante"),
              Row(12, 4, 0, 0, 21.0f), Row(13, 1, 5.0f, 0, 0)})
            InsertPresent(raw, MessungTable(), row);
    });
    ASSERT_TRUE(Open());

    const auto lot = LotsByKey()[0];
    EXPECT_EQ(lot.Tragschicht2_ID, 3);
    EXPECT_EQ(lot.AD_Tragschicht2, 9.5f);
    EXPECT_EQ(lot.Soll_Tragschicht2, 10.0f);
    EXPECT_EQ(lot.Tragschicht_ID, 0);
    EXPECT_EQ(lot.Soll_Tragschicht, 0.0f);

    std::vector<std::tuple<int, float, float, float, float, float, std::string>> rows;
    for (const auto& r : Rows(MessungTable()))
        rows.emplace_back(r.Aufmassblatt_ID, r.LfdNr, r.Schicht1, r.Schicht2, r.Schicht3,
                          r.Schicht4, r.Bemerkungen);
    EXPECT_THAT(rows,
                ElementsAre(std::tuple{10, 1.0f, 4.0f, 8.0f, 0.0f, 0.0f, ""},
                            std::tuple{10, 2.0f, 4.1f, kMissingValue, 20.0f, 0.0f, "Riss Kante"},
                            std::tuple{12, 4.0f, 0.0f, 0.0f, 21.0f, 0.0f, ""},
                            std::tuple{13, 1.0f, 5.0f, 0.0f, 0.0f, 0.0f, ""}));

    // The binder sheet lost all its rows and is gone; the base sheet keeps row 4.
    const auto sheets = Rows(AufmassblattTable());
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].Aufmassblatt_ID, 10);
    EXPECT_EQ(sheets[0].Teilleistung1, "AB");
    EXPECT_EQ(sheets[0].Teilleistung2, "Abi1");
    EXPECT_EQ(sheets[0].Teilleistung3, "ATS");
    EXPECT_EQ(sheets[0].MessType1, 1);
    EXPECT_EQ(sheets[0].MessType2, 2);
    EXPECT_EQ(sheets[0].MessType3, 8);
    EXPECT_EQ(sheets[1].Aufmassblatt_ID, 12);
    EXPECT_EQ(sheets[1].Teilleistung3, "");
    EXPECT_EQ(sheets[1].MessType3, 0);
    EXPECT_EQ(sheets[2].Aufmassblatt_ID, 13);
}

TEST_F(UpgradeDataStepsTest, EditionsFrom25OnAreAddedCorrectedAndWithdrawn) {
    Create("2.5", [](SqliteConnection& raw) {
        InsertPresent(raw, ZTVTTable(), ZTVT_Data{1, "98", "ZTVT - StB 95", 0, 2.5f, 10.0f});
        InsertPresent(raw, ZTVTTable(),
                      ZTVT_Data{4, "98", "ZTVT - StB 95 (Asphaltoberbau)", 0, 3.0f, 10.0f});
        for (const auto& edition :
             {Edition(0, "ZTV Asphalt - StB 01", 0, 1),
              Stb07Edition("ZTV Asphalt - StB 07", "07", 1),
              Stb07Edition("ZTV Asphalt - StB 07 (Asphaltoberbau)", "07", 4), Edition(3, "Eigene"),
              Edition(4, "ZTV LW 16", 1), Edition(5, "ZTV BEA", 1)}) {
            ZTVA_Data keyed = edition;
            if (keyed.Vorschrift == "ZTV Asphalt - StB 07")
                keyed.ZTV_Asphalt_ID = 1;
            if (keyed.Vorschrift == "ZTV Asphalt - StB 07 (Asphaltoberbau)")
                keyed.ZTV_Asphalt_ID = 2;
            InsertPresent(raw, ZTVAsphaltTable(), keyed);
        }
        // Lots referring to the editions that 2.6 adds under the keys 6, 7 and 8.
        for (auto [id, edition] :
             {std::pair{0, 0}, std::pair{1, 6}, std::pair{2, 7}, std::pair{3, 8}}) {
            CBauleistung lot = Lot(id);
            lot.ZTV_Asphalt_ID = static_cast<int16_t>(edition);
            lot.ZTVT_ID = 1;
            InsertPresent(raw, BauleistungTable(), lot);
        }
        raw.Execute("UPDATE Standard SET ZTVA_ID = 7");
    });
    ASSERT_TRUE(Open());

    auto editions = EditionsByKey();
    std::vector<std::pair<int, std::string>> names;
    for (const auto& [key, edition] : editions)
        names.emplace_back(key, edition.Vorschrift);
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
    EXPECT_EQ(editions[8].def_ZTVT_ID, 4);
    auto lots = LotsByKey();
    EXPECT_EQ(lots[1].ZTVT_ID, 4);
    EXPECT_EQ(lots[3].ZTVT_ID, 4);
    EXPECT_EQ(lots[0].ZTVT_ID, 1);
    // 4.1 withdraws StB 07 / 13 under key 7; its lots and the default fall back to 0.
    EXPECT_EQ(lots[2].ZTV_Asphalt_ID, 0);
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
    EXPECT_EQ(editions[3].AD_GR_TS, 0.0f);
    EXPECT_EQ(editions[3].AD_GR_TDS2, 25.0f);

    // 3.3 and 3.5 add the supplied editions beside the user's own of the same name.
    EXPECT_EQ(editions[9].eigene_Def, 0);
    EXPECT_EQ(editions[9].Fassung, "16");
    EXPECT_EQ(editions[9].ED_DE, 15.0f);
    EXPECT_EQ(editions[9].AD_KL_DE, 10.0f);
    EXPECT_EQ(editions[9].vergueteter_ME, 10.0f);
    EXPECT_EQ(editions[9].def_ZTVT_ID, 1);
    EXPECT_EQ(editions[10].Fassung, "09/13");
    EXPECT_EQ(editions[10].AD_GR_DE, 10.0f);
    EXPECT_EQ(editions[10].ED_DE, 0.0f);

    EXPECT_EQ(editions[11].OptZTVA_2026, 1);
    EXPECT_EQ(editions[11].def_ZTVT_ID, 1);
    EXPECT_EQ(editions[12].CM_KL_TS, 3.0f);
    EXPECT_EQ(editions[12].def_ZTVT_ID, 4);
    EXPECT_EQ(editions[12].Option1, 1);
    EXPECT_EQ(editions[13].def_ZTVT_ID, -1);
    EXPECT_EQ(editions[13].ED_DE, 0.0f);
    EXPECT_EQ(editions[13].AD_GR_DE, 10.0f);
}

TEST_F(UpgradeDataStepsTest, Version33CorrectsTheSuppliedLw16AndTakesTheRegionalRule) {
    Create("3.2", [](SqliteConnection& raw) {
        ZTVA_Data own = Edition(0, "ZTV LW 16", 1);
        own.ED_DE = 99;
        ZTVA_Data supplied = Edition(1, "ZTV LW 16", 0);
        supplied.ED_DE = 99;
        supplied.ED_DEBI = 7;
        for (const auto& edition : {own, supplied, Edition(2, "ZTV BEA", 0)})
            InsertPresent(raw, ZTVAsphaltTable(), edition);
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

TEST_F(UpgradeDataStepsTest, Version40AddsOnlyTheMissingCounterPoles) {
    Create("3.8", [](SqliteConnection& raw) {
        InsertPresent(raw, GegenpolTable(), CGegenpol{"<leer>", 0});
        InsertPresent(raw, GegenpolTable(), CGegenpol{"AL 30x60", 1});
        InsertPresent(raw, GegenpolTable(), CGegenpol{"ST RO 30", 5});
        InsertPresent(raw, MessmethodeTable(), CMessmethode{"Nivellement", 2});
        CBauleistung lot = Lot(0);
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

TEST_F(UpgradeDataStepsTest, Version40KeysStartAtOneInEmptyLists) {
    Create("3.9");
    ASSERT_TRUE(Open());
    const auto poles = Rows(GegenpolTable());
    ASSERT_EQ(poles.size(), 10u);
    EXPECT_EQ(poles.front().Gegenpol_ID, 1);
    EXPECT_EQ(poles.front().Gegenpol, "AL 30x50");
    EXPECT_THAT(Methods(), ElementsAre(Pair(1, "Nivellement")));
}

TEST_F(UpgradeDataStepsTest, Version41KeepsLotsOfAnotherEditionUnderKey7) {
    Create("4.0", [](SqliteConnection& raw) {
        ZTVA_Data own = Edition(7, "Eigene 7", 1, -1);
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

TEST_F(UpgradeDataStepsTest, Version42MergesDuplicatesOfTheNewEditions) {
    const std::string teil1 = "ZTV Asphalt - StB 26, Teil 1";
    const std::string teil2 = "ZTV Asphalt - StB 26, Teil 2";
    Create("4.1", [&](SqliteConnection& raw) {
        auto keyed = [](ZTVA_Data edition, int16_t key) {
            edition.ZTV_Asphalt_ID = key;
            return edition;
        };
        ZTVA_Data ownCopy = keyed(Stb26Edition(teil1), 5);
        ownCopy.eigene_Def = 1;
        ownCopy.ED_DE = 20;
        for (const auto& edition :
             {Edition(0, "ZTV Asphalt - StB 01"), keyed(Stb26Edition(teil1), 2), ownCopy,
              keyed(Stb26Edition(teil2), 6), keyed(Stb26Edition(teil2), 7)})
            InsertPresent(raw, ZTVAsphaltTable(), edition);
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
