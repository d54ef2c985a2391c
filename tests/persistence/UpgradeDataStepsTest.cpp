// The data steps of the chain up to 2.3, each run from the version before it (and on to
// the end).
#include "UpgradeFixture.h"

using ::testing::ElementsAre;
using ::testing::Pair;

// Starting from 1.1, billing range limits are point numbers. Each limit takes the station of the
// point with that number in the same lot, and a limit without such a point gets 0.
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
    // Range 0 runs from point 2, station 0.1, to point 5. Point 5 lies in lot 1, so the end stays
    // 0.
    const auto ranges = Rows(AbrechnungsbereichTable());
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].Station_Anfang, 0.1f);
    EXPECT_EQ(ranges[0].Station_Ende, 0.0f); // point 5 belongs to another lot
    // Range 1 runs backwards, from 3.5 to 2, and keeps that order: start 0.35, end 0.1.
    EXPECT_EQ(ranges[1].Station_Anfang, 0.35f);
    EXPECT_EQ(ranges[1].Station_Ende, 0.1f);
    // Lot 0 has no point 4, so range 2 starts at 0.
    EXPECT_EQ(ranges[2].Station_Anfang, 0.0f);
}

// Starting from 1.2, the early steps mark TPD rows, add TPD, ZTVT and ZTV Asphalt editions, fill
// the measuring methods, give the lot its method and BlOld, add a place and set the currency
// default to 1.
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
    // Only row 0, whose name and edition both match, stays 0. Row 1, with another edition, and row
    // 2, with another name, become own definitions.
    EXPECT_EQ(tpd[0].eigene_Def, 0);
    EXPECT_EQ(tpd[1].eigene_Def, 1);
    EXPECT_EQ(tpd[2].eigene_Def, 1);
    EXPECT_EQ(tpd[3].Vorschrift, "TP D-StB 12");
    // The added edition takes key 3, one past the highest key 2.
    EXPECT_EQ(tpd[3].TPD_ID, 3);

    // 1.4 adds the Asphaltoberbau edition after the highest key; 1.7 finds both editions.
    const auto ztvt = Rows(ZTVTTable());
    ASSERT_EQ(ztvt.size(), 3u);
    // Keys 1 and 3 exist, so the added edition gets 4.
    EXPECT_EQ(ztvt[2].ZTVT_ID, 4);
    EXPECT_EQ(ztvt[2].Vorschrift, "ZTVT - StB 95 (Asphaltoberbau)");
    EXPECT_EQ(ztvt[2].ED_ATS, 3.0f);
    const auto editions = Rows(ZTVAsphaltTable());
    ASSERT_GE(editions.size(), 2u);
    EXPECT_EQ(editions[0].Vorschrift, "ZTV Asphalt - StB 07");
    // The two ZTV Asphalt editions refer to ZTVT 1 and to the newly added 4.
    EXPECT_EQ(editions[0].def_ZTVT_ID, 1);
    EXPECT_EQ(editions[0].ED_DE, 25.0f);
    EXPECT_EQ(editions[1].Vorschrift, "ZTV Asphalt - StB 07 (Asphaltoberbau)");
    EXPECT_EQ(editions[1].def_ZTVT_ID, 4);

    // No methods existed before the upgrade, so the four get keys 0 to 3.
    EXPECT_THAT(Methods(),
                ElementsAre(Pair(0, "elektromagnetisch"), Pair(1, "Wirbelstromverfahren"),
                            Pair(2, "Puls-Induktionsverfahren"), Pair(3, "Nivellement")));
    EXPECT_EQ(LotsByKey()[0].Messmethode_ID, 0);
    EXPECT_EQ(LotsByKey()[0].BlOld, 1);
    const auto places = Rows(OrtTable());
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].Ort, "Kiel");
    // The currency 2 stored before the upgrade reads 1 afterwards.
    EXPECT_EQ(Rows(StandardTable())[0].Waehrungs_ID, 1);
}

// Starting from 2.0, each sheet's three partial work keys become texts and type masks, while
// MessType4 and MessType5 stay 0.
TEST_F(UpgradeDataStepsTest, OldPartialWorkKeysBecomeTextsAndMasks) {
    Create("2.0", [](SqliteConnection& raw) {
        const int16_t keys[][3] = {{1, 2, 1}, {0, 3, 9}, {5, 0, 2}, {6, 4, 0}};
        for (int32_t i = 0; i < 4; ++i) {
            CBauleistung lot = Lot(i);
            // Only lot 0 has a nonzero Rautiefe. It shows up afterwards as RautiefeOK 1, and the
            // other lots get 0.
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
    // A key maps by slot: 1 gives AB in the first slot but ATS in the third. Keys with no mapping
    // in their slot, such as 9 in the third or 6 and 4 in the first two, give an empty text and
    // mask 0, just like key 0.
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
    // The stored methods keep their keys 0 and 3, and the two added ones follow at 4 and 5.
    EXPECT_THAT(Methods(),
                ElementsAre(Pair(0, "elektromagnetisch"), Pair(3, "Wirbelstromverfahren"),
                            Pair(4, "Puls-Induktionsverfahren"), Pair(5, "Nivellement")));
}

// Starting from 2.2, the layer model change moves the lot's base course fields into the second
// base course fields. It also folds the rows of a lot's per-layer sheets into its first sheet by
// row number.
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

        // This row also carries a Schicht4 of 3.0, which ends as 0 after the merge.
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
    // Rows 1 and 2 of sheets 11 and 12 fold into sheet 10. Remarks are joined with equal ones kept
    // once: Riss, Riss and Kante become "Riss Kante". Row 4 of sheet 12 has no partner and stays
    // on sheet 12, and lot 1's row on sheet 13 is untouched.
    EXPECT_THAT(rows,
                ElementsAre(std::tuple{10, 1.0f, 4.0f, 8.0f, 0.0f, 0.0f, ""},
                            std::tuple{10, 2.0f, 4.1f, kMissingValue, 20.0f, 0.0f, "Riss Kante"},
                            std::tuple{12, 4.0f, 0.0f, 0.0f, 21.0f, 0.0f, ""},
                            std::tuple{13, 1.0f, 5.0f, 0.0f, 0.0f, 0.0f, ""}));

    // The binder sheet lost all its rows and is gone; the base sheet keeps row 4.
    const auto sheets = Rows(AufmassblattTable());
    ASSERT_EQ(sheets.size(), 3u);
    // Sheet 10 takes over the texts and masks of the binder and base sheets. Sheet 12 keeps its
    // key but loses its own text and mask.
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
