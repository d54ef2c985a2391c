/*
 * Fills SheetPrintData for one sheet from the store: the sheet and its measurements, the lot's
 * objects and the table lines built from them, and the names of the parties, device,
 * counter-poles, measuring method and test regulation. `out` is reset first, so nothing from an
 * earlier call remains. Only a failed sheet read returns false. The results of the list lookups
 * are not checked, so their fields keep whatever the lookups leave.
 */
#include "base/Printf.h"
#include "base/Strings.h"
#include "persistence/CDb.h"
#include "persistence/PointListLoading.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"
#include "records/LayerValue.h"
#include "records/PointLists.h"
#include "reports/SheetReport.h"

bool LoadSheetPrintData(CDb& db, const CBauleistung& lot, int32_t sheetId, SheetPrintData& out) {
    out = SheetPrintData{};
    if (!GetSheet(db, sheetId, out.sheet))
        return false;
    out.rows = ListMeasurements(db, lot.Bauleistung_ID, sheetId);
    BLObjektList objects;
    LoadLotObjects(db, lot.Bauleistung_ID, objects);
    out.objects = objects.Items();
    // The table lines need both the rows and the objects. SheetPrintData::PageCount is derived
    // from these lines.
    out.tableLines = SheetTableLines(out.sheet, out.rows, out.objects);

    AuftragnehmerList().Get(db, lot.Auftragnehmer_ID, out.contractor);
    AuftraggeberList().Get(db, lot.Auftraggeber_ID, out.client);
    GeraetetypList().Get(db, out.sheet.GeraeteTyp_ID, out.device);
    // Input columns 1 to 5 are stored at indices 0 to 4.
    for (int column = 1; column <= 5; ++column)
        out.counterPoles[static_cast<size_t>(column - 1)] =
            GegenpolName(db, out.sheet.Gegenpol(column));
    out.lotCounterPole = GegenpolName(db, lot.Gegenpol_ID);
    out.measuringMethod = MessmethodeName(db, lot.Messmethode_ID);
    CTPD regulation;
    TPDList().Get(db, lot.TPD_ID, regulation);
    out.testRegulation = regulation.Vorschrift;
    // With Vorschrift V and Fassung F the text is "V (Fassung: F)". With an empty Fassung it is V
    // alone.
    if (!regulation.Fassung.empty())
        out.testRegulation += " (Fassung: " + regulation.Fassung + ")";
    out.layerTypes = LayerTypeNamesOf(lot);
    return true;
}
