/*
 * Fits a measurement sheet to its lot. It copies the lot's key, station range and device type,
 * then takes out of each of the five input columns' masks every layer the lot lacks.
 */
#include "evaluation/SheetPreparation.h"

#include "evaluation/Regulations.h"

unsigned LayerOfInputColumn(int column) {
    switch (column) {
    case 1:
        return DS;
    case 2:
        return BS;
    case 3:
        return TS2;
    case 4:
        return TS;
    case 5:
        return FS;
    default:
        // Columns outside 1 to 5 stand for no layer, so the test in ClearAbsentLayers never clears
        // their mask.
        return 0;
    }
}

void ClearAbsentLayers(CAufmassblatt& sheet, const CBauleistung& lot) {
    unsigned absent = 0;
    for (unsigned layer : {DS, BS, TS, TS2, FS})
        if (!HasLayer(lot, layer))
            absent |= layer;
    for (int column = 1; column <= 5; ++column) {
        unsigned mask = sheet.MessType(column);
        // A column whose own layer is absent loses its whole mask, not just the absent bits.
        if (absent & LayerOfInputColumn(column))
            mask = 0;
        sheet.SetMessType(column, static_cast<uint8_t>(mask & ~absent));
    }
}

void PrepareSheetForLot(CAufmassblatt& sheet, const CBauleistung& lot) {
    sheet.Bauleistung_ID = lot.Bauleistung_ID;
    sheet.Station_Anfang = lot.Station_Anfang;
    sheet.Station_Ende = lot.Station_Ende;
    sheet.GeraeteTyp_ID = lot.Geraetetyp_ID;
    ClearAbsentLayers(sheet, lot);
}
