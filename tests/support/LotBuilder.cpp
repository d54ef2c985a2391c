/*
 * Builds test databases through the data access layer. ZeroEdition and SetUpBillingCase only fill
 * records in memory. LotBuilder writes a project, a lot, and the lot's sheets, rows, points,
 * objects, ranges and deduction settings. LotBuilder keeps the lot record and the project key
 * between calls. AddLot must therefore come before AddSheet, AddPoint, AddObject, AddRange and
 * SetDeduction, because each of them copies lot.Bauleistung_ID, which AddLot fills. Each write is
 * wrapped in a gtest EXPECT, so a refused write marks the test failed while the builder carries
 * on.
 */
#include "support/LotBuilder.h"

#include "persistence/CDb.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/ValueListAccess.h"

#include <gtest/gtest.h>

// Sets eigene_Def to 1 and the listed limit fields to 0. Any field not assigned here keeps what
// ZTVA_Data's own initialisation gives it.
ZTVA_Data ZeroEdition(const std::string& vorschrift, const std::string& fassung) {
    ZTVA_Data edition;
    edition.Vorschrift = vorschrift;
    edition.Fassung = fassung;
    edition.eigene_Def = 1;
    edition.ED_DS_PA = edition.AD_GR_DE = edition.AD_GR_DS_PA = edition.AD_GR_TS = 0;
    edition.AD_GR_TDS2 = edition.AD_KL_DE3 = edition.AD_KL_DE4 = 0;
    edition.AD_KL_DS_PA = edition.AD_KL_TS = 0;
    return edition;
}

// Writes the layer types and target thicknesses into the caller's lot in place, and returns the
// matching edition and deduction settings. Those lot fields reach the database only if the lot is
// added or changed afterwards.
BillingCase SetUpBillingCase(CBauleistung& lot) {
    // Starts from a zero edition, so only the limits set below are non-zero. The settings begin as
    // a value-initialised CAbzugsberechnung.
    BillingCase billing{ZeroEdition("Test-ZTV", "26"), {}};
    ZTVA_Data& edition = billing.edition;
    edition.ED_DE = 15;
    edition.ED_DEBI = 15;
    edition.ED_TS = 10;
    edition.ED_DEBIATS = 10;
    edition.AD_KL_DE = 10;
    edition.AD_GR_TS = 5;
    lot.Deckschicht_ID = 23; // AC 16 D S
    lot.Binderschicht_ID = 3;
    lot.Tragschicht_ID = 3; // AC 32 T S
    lot.Soll_Deckschicht = 4;
    lot.Soll_Abi1 = 8;
    lot.Soll_Tragschicht = 10;
    lot.PlusNotation = 1;
    lot.autom_Berechnung = 1;
    lot.Ausgleich_nur1Schicht = 0;
    CAbzugsberechnung& settings = billing.settings;
    settings.AEP_TS = 20;
    settings.AEP_BS = 15;
    settings.AEP_DS = 10;
    settings.Einzel = {1, 1, 1, 1, 1, 1};
    // Only entries 0 and 2 of Mittel are set; the other entries keep their value-initialised
    // values.
    settings.Mittel[0] = 1;
    settings.Mittel[2] = 1;
    settings.Flaeche_TS = 1000;
    settings.Flaeche_DS = 1000;
    settings.Waehrungs_ID = 1;
    return billing;
}

// Holds db_ by reference, so the CDb must outlive the builder. projectId_ starts at -1, so the
// first AddLot creates the project.
LotBuilder::LotBuilder(CDb& db) : db_(db) {
    lot.Name = "Los 1";
    lot.Station_Anfang = 0;
    lot.Station_Ende = 1;
    lot.ZTV_Asphalt_ID = -1;
    lot.ZTVT_ID = 1;
}

// Asks FirstFreeKey, inside db_.Guard, for the smallest unused ZTV_Asphalt_ID. -1 is passed as
// Guard's second argument, and EXPECT_GE fails the test on any negative key.
int16_t LotBuilder::AddAsphaltEdition(ZTVA_Data edition) {
    const auto key = db_.Guard(
        [&] {
            return table_access::FirstFreeKey(db_.Connection(), "ZTV_Asphalt", "ZTV_Asphalt_ID");
        },
        int64_t{-1});
    EXPECT_GE(key, 0);
    // Overwrites the edition's own key, so whatever key the caller put there is ignored.
    edition.ZTV_Asphalt_ID = static_cast<int16_t>(key);
    EXPECT_TRUE(ZTVAsphaltList().Add(db_, edition));
    return edition.ZTV_Asphalt_ID;
}

// Same steps as AddAsphaltEdition, applied to the ZTVT table and its ZTVT_ID key.
int16_t LotBuilder::AddBaseEdition(ZTVT_Data edition) {
    const auto key =
        db_.Guard([&] { return table_access::FirstFreeKey(db_.Connection(), "ZTVT", "ZTVT_ID"); },
                  int64_t{-1});
    EXPECT_GE(key, 0);
    edition.ZTVT_ID = static_cast<int16_t>(key);
    EXPECT_TRUE(ZTVTList().Add(db_, edition));
    return edition.ZTVT_ID;
}

// Creates the project only on the first call and reuses its key afterwards, so repeated calls put
// several lots under one project.
int32_t LotBuilder::AddLot() {
    if (projectId_ < 0) {
        CBaumassnahme project;
        project.Name = "Projekt";
        EXPECT_TRUE(AddProject(db_, project));
        projectId_ = project.Baumassnahme_ID;
    }
    lot.Baumassnahme_ID = projectId_;
    // Resets the key to -1 before every insert, the same next-free-key convention AddSheet
    // documents, so a second AddLot does not reuse the earlier lot's key. The key returned
    // afterwards is what later Add calls copy.
    lot.Bauleistung_ID = -1;
    EXPECT_TRUE(::AddLot(db_, lot));
    return lot.Bauleistung_ID;
}

// Copies the lot's key and station range into the sheet, so it belongs after AddLot.
int32_t LotBuilder::AddSheet(std::array<uint8_t, 5> masks, int32_t key) {
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = key;
    sheet.Bauleistung_ID = lot.Bauleistung_ID;
    sheet.Station_Anfang = lot.Station_Anfang;
    sheet.Station_Ende = lot.Station_Ende;
    // Input columns are numbered 1 to 5 and the array from 0, hence column - 1.
    for (int column = 1; column <= 5; ++column)
        sheet.SetMessType(column, masks[static_cast<size_t>(column - 1)]);
    EXPECT_TRUE(::AddSheet(db_, sheet));
    return sheet.Aufmassblatt_ID;
}

// Writes two records under the same LfdNr: a measurement row on the sheet and a measuring point on
// the lot. Each failure message names the row number, so a bad row in a long series can be found.
void LotBuilder::AddPoint(int32_t sheetId, const PointRow& pointRow) {
    CMessung row;
    row.Aufmassblatt_ID = sheetId;
    row.LfdNr = pointRow.lfdNr;
    row.Bemerkungen = pointRow.remark;
    for (int column = 1; column <= 5; ++column)
        row.SetValue(column, pointRow.values[static_cast<size_t>(column - 1)]);
    row.Hoehe3 = pointRow.heights[0];
    row.HoeheDeckbuch = pointRow.heights[1];
    row.HoeheDecke = pointRow.heights[2];
    row.Hoehe4 = pointRow.heights[3];
    row.Hoehe5 = pointRow.heights[4];
    row.LageZurAchse = pointRow.lageZurAchse;
    EXPECT_TRUE(AddMeasurement(db_, row)) << "row " << pointRow.lfdNr;

    CMesspunktRow point;
    point.Bauleistung_ID = lot.Bauleistung_ID;
    point.LfdNr = pointRow.lfdNr;
    point.Station = pointRow.station;
    point.LZA = pointRow.lateral;
    point.Flaeche_TS = pointRow.areas[0];
    point.Flaeche_BS = pointRow.areas[1];
    point.Flaeche_DS = pointRow.areas[2];
    point.Flaeche_Decke = pointRow.areas[3];
    point.Flaeche_Gesamt = pointRow.areas[4];
    point.Flaeche_TS2 = pointRow.areas[5];
    EXPECT_TRUE(::AddPoint(db_, point)) << "point " << pointRow.lfdNr;
}

// Example: count 3, firstNumber 1, firstStation 0.1 and step 0.02 give rows 1, 2, 3 at stations
// 0.1, 0.12 and 0.14. Every other PointRow field keeps its default: no remark, zero areas and
// heights, unset lageZurAchse.
void LotBuilder::AddPoints(int32_t sheetId, int count, float firstNumber, float firstStation,
                           float step, std::array<float, 5> values) {
    for (int i = 0; i < count; ++i) {
        PointRow pointRow;
        pointRow.lfdNr = firstNumber + static_cast<float>(i);
        pointRow.station = firstStation + step * static_cast<float>(i);
        pointRow.values = values;
        AddPoint(sheetId, pointRow);
    }
}

// The object belongs to the current lot; measured is stored as 1 or 0.
void LotBuilder::AddObject(const std::string& name, float start, float end, bool measured,
                           int16_t number) {
    CBLObjekt object;
    object.Bauleistung_ID = lot.Bauleistung_ID;
    object.LfdNr = number;
    object.Station_Anfang = start;
    object.Station_Ende = end;
    object.Messwerte_erfassen = measured ? 1 : 0;
    object.Name = name;
    EXPECT_TRUE(::AddObject(db_, object));
}

// Returns range.AbrBer_ID as the access layer leaves it after the insert.
int16_t LotBuilder::AddRange(float fromNumber, float toNumber, float startStation,
                             float endStation) {
    CAbrBereich range;
    range.Bauleistung_ID = lot.Bauleistung_ID;
    range.LfdNr_von = fromNumber;
    range.LfdNr_bis = toNumber;
    range.Station_Anfang = startStation;
    range.Station_Ende = endStation;
    EXPECT_TRUE(::AddRange(db_, range));
    return range.AbrBer_ID;
}

// Takes settings by value and stamps them with the lot's key. It updates when the lot already has
// a deduction record and inserts otherwise, so a second call replaces the first settings. existing
// is read only to test whether a record exists.
void LotBuilder::SetDeduction(CAbzugsberechnung settings) {
    settings.Bauleistung_ID = lot.Bauleistung_ID;
    CAbzugsberechnung existing;
    if (GetDeduction(db_, lot.Bauleistung_ID, existing))
        EXPECT_TRUE(ChangeDeduction(db_, settings));
    else
        EXPECT_TRUE(AddDeduction(db_, settings));
}
