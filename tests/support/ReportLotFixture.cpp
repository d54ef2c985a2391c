/*
 * Builds the report test data: value lists, one project with one fully described lot and two
 * objects, and sheets of measurement rows. For billing tests it adds an edition choice, a
 * deduction record and a billing range. AddReportLot runs first, since the other functions take
 * its keys. AddReportSheet stores each row together with its measuring point through one
 * RowWriter. AddBillingLot combines both, with generated layer thicknesses in which some rows fall
 * below the rest. Every write is checked with a gtest EXPECT, and the functions carry on after a
 * failure.
 */
#include "support/ReportLotFixture.h"

#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"

#include <gtest/gtest.h>

// Adds value-list entries under fixed keys: client 3, contractor 4, QS number 2, device type 1,
// counter-poles 1 to 3. The project, lot and sheets below refer to these keys directly.
ReportLot AddReportLot(CDb& db) {
    EXPECT_TRUE(AuftraggeberList().Add(
        db, {3, "Landesbetrieb Straßenbau", "Niederlassung Süd", "Mühlenweg 5, 24103 Kiel"}));
    EXPECT_TRUE(AuftragnehmerList().Add(
        db, {4, "Müller Asphaltbau GmbH", "", "Industriestraße 12, 24537 Neumünster"}));
    // The fixture's own counter-poles in place of the supplied ones.
    db.Connection().Execute("DELETE FROM Gegenpol");
    EXPECT_TRUE(GegenpolList().Add(db, {"Alu-Folie", 1}));
    EXPECT_TRUE(GegenpolList().Add(db, {"Stahlplatte", 2}));
    // Key 3 has a one-space name, and AddReportSheet assigns it to Gegenpol5.
    EXPECT_TRUE(GegenpolList().Add(db, {" ", 3}));
    EXPECT_TRUE(GeraetetypList().Add(db, {"MIT-SCAN-T2", 1, "Gerät 7", "", ""}));
    EXPECT_TRUE(QSNrList().Add(db, {2, "QS-Nr. 17/2024"}));

    CBaumassnahme project;
    project.Name = "B 76 Ortsdurchfahrt Eckernförde";
    project.Auftraggeber_ID = 3;
    project.Auftragnehmer_ID = 4;
    EXPECT_TRUE(AddProject(db, project));

    CBauleistung lot;
    lot.Baumassnahme_ID = project.Baumassnahme_ID;
    lot.Name = "Los 2: Fahrbahnerneuerung Kieler Straße";
    lot.Auftraggeber_ID = 3;
    lot.Auftragnehmer_ID = 4;
    lot.Kostenstelle = "KST 4711-03";
    lot.OZ1 = "01.02.0010";
    lot.OZ2 = "01.02.0020";
    lot.OZ3 = "01.02.0030";
    lot.OZ4 = "01.02.0040";
    lot.OZ5 = "01.02.0050";
    lot.TPD_ID = 1;
    lot.LZA_ID = 0;
    lot.QSNr_ID = 2;
    lot.Messmethode_ID = 1;
    lot.Gegenpol_ID = 1;
    lot.Geraetetyp_ID = 1;
    lot.PlusNotation = 1;
    lot.Station_Anfang = 1.2f;
    lot.Station_Ende = 1.8f;
    lot.Deckschicht_ID = 5;   // AC 11 D S
    lot.Binderschicht_ID = 4; // AC 16 B S
    lot.Tragschicht2_ID = 4;  // AC 22 T S
    lot.Tragschicht_ID = 3;   // AC 32 T S
    lot.Fundschicht_ID = 2;   // HGT
    lot.Soll_Deckschicht = 4.0f;
    lot.Soll_Abi1 = 5.0f;
    lot.Soll_Tragschicht2 = 8.0f;
    lot.Soll_Tragschicht = 10.0f;
    lot.Soll_Fundschicht = 15.0f;
    lot.RautiefeOK = 1;
    lot.Rautiefe = 0.4f;
    // The remark holds a CRLF line break inside one text, followed by a long second part.
    lot.Bemerkungen = "Einbau im Hocheinbau unter Vollsperrung.\r\nÜbergänge an den Brücken "
                      "wurden gesondert abgerechnet, siehe Nachtragsangebot Nr. 3 vom 12.05.";
    EXPECT_TRUE(AddLot(db, lot));

    // Both objects lie inside the lot's stations 1.2 to 1.8.
    EXPECT_TRUE(AddObject(
        db, {lot.Bauleistung_ID, 1, 1.46f, 1.52f, "li ; re", 0, "Brücke über die Schwentine"}));
    EXPECT_TRUE(
        AddObject(db, {lot.Bauleistung_ID, 2, 1.31f, 1.33f, "", 1, "Einmündung Mühlenweg"}));
    return {project.Baumassnahme_ID, lot.Bauleistung_ID};
}

// Adds one sheet, then stores every row through one RowWriter for the lot. Each row's single area
// goes to all six area fields of its point. Only Store's return value is checked, not the written
// flag.
int32_t AddReportSheet(CDb& db, int32_t lotId, int16_t number, float start, float end,
                       const std::vector<FixtureRow>& rows) {
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = lotId;
    sheet.LfdNr = number;
    sheet.Station_Anfang = start;
    sheet.Station_Ende = end;
    sheet.Ort = "Eckernförde";
    sheet.aufgestellt_am = 1717236000; // 01.06.2024
    sheet.PruefOK = 1;
    sheet.GeraeteTyp_ID = 1;
    // These counter-pole keys are the ones AddReportLot puts into Gegenpol.
    sheet.Gegenpol1 = 1;
    sheet.Gegenpol2 = 1;
    sheet.Gegenpol3 = 2;
    sheet.Gegenpol4 = 2;
    sheet.Gegenpol5 = 3;
    EXPECT_TRUE(AddSheet(db, sheet));
    RowWriter writer(db, lotId);
    for (const auto& wanted : rows) {
        CMessung row;
        row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        row.LfdNr = wanted.lfdNr;
        for (int column = 1; column <= 5; ++column)
            row.SetValue(column, wanted.values[static_cast<size_t>(column - 1)]);
        row.Bemerkungen = wanted.remark;
        CMesspunktRow point;
        point.Station = wanted.station;
        point.LZA = wanted.lza;
        point.Flaeche_TS = point.Flaeche_BS = point.Flaeche_DS = wanted.area;
        point.Flaeche_Decke = point.Flaeche_Gesamt = point.Flaeche_TS2 = wanted.area;
        bool written = false;
        EXPECT_TRUE(writer.Store(row, point, written));
    }
    return sheet.Aufmassblatt_ID;
}

// Three consecutive rows share a station, cycling through li, mi and re, and the values rise by
// 0.1 over a cycle of four. Example: i = 5 gives firstStation + 0.02, side re and values 4.2, 9.4,
// 17.7, 28.0, 43.3.
std::vector<FixtureRow> RegularRows(int count, float firstNumber, float firstStation) {
    static const char* const sides[] = {"li", "mi", "re"};
    std::vector<FixtureRow> rows;
    for (int i = 0; i < count; ++i) {
        FixtureRow row;
        row.lfdNr = firstNumber + static_cast<float>(i);
        row.station = firstStation + 0.02f * static_cast<float>(i / 3);
        row.lza = sides[i % 3];
        const float wobble = 0.1f * static_cast<float>(i % 4);
        row.values = {4.1f + wobble, 9.3f + wobble, 17.6f + wobble, 27.9f + wobble, 43.2f + wobble};
        rows.push_back(row);
    }
    return rows;
}

// Reads the project back, replaces its name and returns the stored text, so a test can compare
// against exactly that text.
std::string GiveProjectALongName(CDb& db, const ReportLot& lot) {
    CBaumassnahme project;
    EXPECT_TRUE(GetProject(db, lot.projectId, project));
    project.Name =
        "B 76 Ortsdurchfahrt Eckernförde, grundhafte Erneuerung der Fahrbahn zwischen Kieler "
        "Straße und Schleswiger Straße mit Anschluss der Nebenflächen 24";
    EXPECT_TRUE(ChangeProject(db, project));
    return project.Name;
}

BillingLot AddBillingLot(CDb& db, int points) {
    BillingLot billing;
    billing.lot = AddReportLot(db);
    CBauleistung lot;
    EXPECT_TRUE(GetLot(db, billing.lot.lotId, lot));
    lot.ZTV_Asphalt_ID = 2; // ZTV Asphalt - StB 07 (Vollgeb. Oberbau)
    lot.ZTVT_ID = 1;        // ZTVT - StB 95
    lot.autom_Berechnung = 1;
    lot.Auswertungsort = "Kiel";
    lot.Auswertungsdatum = 1718532000; // 16.06.2024
    lot.AD_Ort = "Kiel";
    lot.AD_Datum = 1718532000;
    // Two points share each 0.01 km step. Example: 40 points end at 1.2 + 0.01 * 19 = 1.39, and
    // the lot then ends at 1.2 + 0.01 * 21 = 1.41.
    lot.Station_Ende = 1.2f + 0.01f * static_cast<float>(points / 2 + 1);
    EXPECT_TRUE(ChangeLot(db, lot));

    static const char* const sides[] = {"li", "re"};
    std::vector<FixtureRow> rows;
    for (int i = 0; i < points; ++i) {
        FixtureRow row;
        row.lfdNr = static_cast<float>(i + 1);
        row.station = 1.2f + 0.01f * static_cast<float>(i / 2);
        row.lza = sides[i % 2];
        row.area = 100;
        float ds = 4.1f + 0.1f * static_cast<float>(i % 4);
        float bs = 5.1f + 0.1f * static_cast<float>(i % 3);
        float ts2 = 6.6f + 0.2f * static_cast<float>(i % 5);
        float ts = 10.3f + 0.1f * static_cast<float>(i % 3);
        // Each layer has a base value with a small cycle, and one index pattern per layer swaps in
        // a lower value. DS drops at i = 5, 18, 31, BS at i = 1, 5, 9, TS2 at i = 9, 26, 43, and
        // TS at i = 7, 18, 29. Several layers can drop in one row, as DS and BS do at i = 5.
        if (i % 13 == 5)
            ds = 2.7f;
        if (i % 4 == 1)
            bs = 4.6f;
        if (i % 17 == 9)
            ts2 = 4.6f;
        if (i % 11 == 7)
            ts = 6.8f;
        // Values are cumulative depths: column 1 is DS, each later column adds the next layer, and
        // column 5 adds a fixed 15.2. Example: i = 0 gives 4.1, 9.2, 15.8, 26.1, 41.3.
        row.values = {ds, ds + bs, ds + bs + ts2, ds + bs + ts2 + ts, ds + bs + ts2 + ts + 15.2f};
        // -1 marks a missing value, here in column 3 of row 18.
        if (i == 17)
            row.values[2] = -1;
        if (i == 3)
            row.remark = "Riss in der Fahrbahnmitte";
        if (i == 8)
            row.remark = "Aufbruch der Deckschicht im Bereich der Schieberkappe, Nachmessung "
                         "durch den Auftraggeber am 12.06.2024 vereinbart";
        rows.push_back(row);
    }
    // The sheet ends at the lot's new end station, taken from the changed record.
    billing.sheetId = AddReportSheet(db, billing.lot.lotId, 1, 1.2f, lot.Station_Ende, rows);

    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = billing.lot.lotId;
    deduction.AEP_TS = 24.5f;
    deduction.AEP_TS2 = 21;
    deduction.AEP_BS = 17.8f;
    deduction.AEP_DS = 14.2f;
    deduction.Flaeche_GesamtesLos = 12000;
    deduction.Flaeche_TS = deduction.Flaeche_TS2 = deduction.Flaeche_BS = 12000;
    deduction.Flaeche_DS = deduction.Flaeche_Decke = 12000;
    deduction.Mittel = {1, 1, 1, 0, 0, 1};
    deduction.Einzel = {1, 1, 1, 1, 1, 1};
    deduction.Waehrungs_ID = 1;
    EXPECT_TRUE(AddDeduction(db, deduction));

    // With two rows per 0.01 km, row 11 sits at 1.25 and row 40 at 1.39. The range's stations
    // therefore match its rows when points is at least 40.
    CAbrBereich range;
    range.Bauleistung_ID = billing.lot.lotId;
    range.LfdNr_von = 11;
    range.LfdNr_bis = 40;
    range.Station_Anfang = 1.25f;
    range.Station_Ende = 1.39f;
    range.Auftraggeber_ID = 3;
    range.Kostenstelle = "KST 4711-04";
    EXPECT_TRUE(AddRange(db, range));
    // AbrBer_ID is read only after AddRange has filled it.
    billing.rangeId = range.AbrBer_ID;
    return billing;
}
