#include "evaluation/PointLists.h"

#include "evaluation/LayerValue.h"
#include "persistence/CDb.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The rows of a sheet by LfdNr, without the per-row lookup of their measuring points (the
// caller has the lot's points at hand).
std::vector<CMessung> ListSheetRows(CDb& db, int32_t sheetId) {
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

bool BLObjektList::Load(CDb& db, int32_t lotId) {
    items_ = ListObjects(db, lotId);
    // By Station_Anfang, equal stations keeping their order: a stable sort gives the order of
    // repeated adjacent swaps. A station that is not a number compares with nothing; only
    // the swaps themselves then say where it ends up.
    const bool allNumbers = std::none_of(items_.begin(), items_.end(), [](const CBLObjekt& o) {
        return std::isnan(o.Station_Anfang);
    });
    if (allNumbers) {
        std::stable_sort(items_.begin(), items_.end(), [](const CBLObjekt& a, const CBLObjekt& b) {
            return a.Station_Anfang < b.Station_Anfang;
        });
    } else {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (size_t i = 1; i < items_.size(); ++i) {
                if (items_[i - 1].Station_Anfang > items_[i].Station_Anfang) {
                    std::swap(items_[i - 1], items_[i]);
                    swapped = true;
                }
            }
        }
    }
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i].LfdNr = static_cast<int16_t>(i + 1);
    return true;
}

bool BLObjektList::Add(const CBLObjekt& object) {
    items_.push_back(object);
    return true;
}

int BLObjektList::Find(int16_t lfdNr) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].LfdNr == lfdNr)
            return static_cast<int>(i);
    return Count();
}

void MesspunktList::Clear() {
    items_.clear();
    largestStation_ = 0;
}

CMesspunkt MesspunktList::Get(int index) const {
    if (index < 0 || index >= Count())
        return CMesspunkt{};
    return items_[static_cast<size_t>(index)];
}

bool MesspunktList::Build(CDb& db, int32_t lotId, int32_t skipSheetId) {
    Clear();
    CBauleistung lot;
    if (!GetLot(db, lotId, lot))
        return false;
    std::map<float, CMesspunktRow> pointsByNumber;
    for (auto& point : ListPoints(db, lotId))
        pointsByNumber.emplace(point.LfdNr, point);
    // Sheets in key order, the order of the table's primary key; the order of the lines and
    // of every sum depends on it.
    auto sheets = ListSheets(db, lotId);
    std::stable_sort(sheets.begin(), sheets.end(), [](const auto& a, const auto& b) {
        return a.Aufmassblatt_ID < b.Aufmassblatt_ID;
    });
    bool first = true;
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
            point.DS = SurfaceCourseValue(row, sheet, lot, capped);
            point.DSCapped = capped ? 1 : 0;
            point.BS = LayerValue(row, sheet, BS);
            point.TS = LayerValue(row, sheet, TS);
            point.TS2 = LayerValue(row, sheet, TS2);
            point.FS = LayerValue(row, sheet, FS);
            point.Bemerkungen = row.Bemerkungen;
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
            if (first || point.Station > largestStation_)
                largestStation_ = point.Station;
            first = false;
            items_.push_back(std::move(point));
        }
    }
    return true;
}
