/*
 * Reads a lot's objects and builds the lot's point list from its sheets, their measurement rows
 * and the lot's stored measuring points. BuildPointList reads the lot and all of its points once,
 * into a map keyed by LfdNr. It then walks the sheets in key order and each sheet's rows in LfdNr
 * order. Each row is paired with the point of the same number, which supplies station, lateral
 * text and areas, and the layer values are derived from the row, its sheet and the lot.
 */
#include "persistence/PointListLoading.h"

#include "persistence/CDb.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "records/LayerValue.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The rows of a sheet by LfdNr, without the per-row lookup of their measuring points (the
// caller has the lot's points at hand).
std::vector<CMessung> ListSheetRows(CDb& db, int32_t sheetId) {
    // Reads only the rows of one sheet, in ascending LfdNr. The second argument of Guard is the
    // result when the guarded work fails, which here is an empty list.
    return db.Guard(
        [&] {
            CMessung probe;
            probe.Aufmassblatt_ID = sheetId;
            return table_access::Select(db.Connection(), MessungTable(), {"Aufmassblatt_ID"}, probe,
                                        {{"LfdNr"}});
        },
        std::vector<CMessung>{});
}

} // namespace

bool LoadLotObjects(CDb& db, int32_t lotId, BLObjektList& list) {
    // Always returns true, because a read error shows up only as an empty list from ListObjects.
    list.AssignSorted(ListObjects(db, lotId));
    return true;
}

bool BuildPointList(CDb& db, int32_t lotId, MesspunktList& list, int32_t skipSheetId) {
    // The list is cleared first, so a lot that cannot be read returns false with an empty list.
    list.Clear();
    CBauleistung lot;
    if (!GetLot(db, lotId, lot))
        return false;
    // One map lookup per row replaces one query per row. If a number appears twice, emplace keeps
    // the first point read.
    std::map<float, CMesspunktRow> pointsByNumber;
    for (auto& point : ListPoints(db, lotId))
        pointsByNumber.emplace(point.LfdNr, point);
    // Sheets in key order, the order of the table's primary key; the order of the lines and
    // of every sum depends on it.
    auto sheets = ListSheets(db, lotId);
    std::stable_sort(sheets.begin(), sheets.end(), [](const auto& a, const auto& b) {
        return a.Aufmassblatt_ID < b.Aufmassblatt_ID;
    });
    for (const auto& sheet : sheets) {
        if (sheet.Aufmassblatt_ID == skipSheetId)
            continue;
        for (const auto& row : ListSheetRows(db, sheet.Aufmassblatt_ID)) {
            const auto found = pointsByNumber.find(row.LfdNr);
            const CMesspunktRow* stored = found != pointsByNumber.end() ? &found->second : nullptr;
            CMesspunkt point;
            point.Bauleistung_ID = lotId;
            point.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            point.LfdNr = row.LfdNr;
            // A row without a measuring point has station 0 and no lateral text.
            point.Station = stored ? stored->Station : 0.0f;
            point.LZA = stored ? stored->LZA : std::string();
            bool capped = false;
            // SurfaceCourseValue also receives the lot and reports through `capped` whether it
            // capped the value; the flag is stored as 0 or 1.
            point.DS = SurfaceCourseValue(row, sheet, lot, capped);
            point.DSCapped = capped ? 1 : 0;
            point.BS = LayerValue(row, sheet, BS);
            point.TS = LayerValue(row, sheet, TS);
            point.TS2 = LayerValue(row, sheet, TS2);
            point.FS = LayerValue(row, sheet, FS);
            point.Bemerkungen = row.Bemerkungen;
            // Without a stored point, the six areas keep the defaults of a fresh CMesspunkt.
            if (stored) {
                point.Flaeche_TS = stored->Flaeche_TS;
                point.Flaeche_BS = stored->Flaeche_BS;
                point.Flaeche_DS = stored->Flaeche_DS;
                point.Flaeche_Decke = stored->Flaeche_Decke;
                point.Flaeche_Gesamt = stored->Flaeche_Gesamt;
                point.Flaeche_TS2 = stored->Flaeche_TS2;
            }
            point.Hoehe3 = row.Hoehe3;
            point.HoeheDeckbuch = row.HoeheDeckbuch;
            point.HoeheDecke = row.HoeheDecke;
            point.Hoehe4 = row.Hoehe4;
            point.Hoehe5 = row.Hoehe5;
            point.LageZurAchse = row.LageZurAchse;
            list.Add(std::move(point));
        }
    }
    return true;
}
