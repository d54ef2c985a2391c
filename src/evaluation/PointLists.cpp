#include "evaluation/PointLists.h"

#include "evaluation/LayerValue.h"
#include "persistence/CDb.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"

#include <map>

bool BLObjektList::Load(CDb& db, int32_t lotId) {
    items_ = ListObjects(db, lotId);
    // Adjacent swaps by Station_Anfang: equal stations keep their order.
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
    bool first = true;
    for (const auto& sheet : ListSheets(db, lotId)) {
        if (sheet.Aufmassblatt_ID == skipSheetId)
            continue;
        for (const auto& row : ListMeasurements(db, lotId, sheet.Aufmassblatt_ID)) {
            CMesspunkt point;
            point.Bauleistung_ID = lotId;
            point.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            point.LfdNr = row.LfdNr;
            point.Station = row.Station;
            point.LZA = row.LZA;
            bool capped = false;
            point.DS = SurfaceCourseValue(row, sheet, lot, capped);
            point.DSCapped = capped ? 1 : 0;
            point.BS = LayerValue(row, sheet, BS);
            point.TS = LayerValue(row, sheet, TS);
            point.TS2 = LayerValue(row, sheet, TS2);
            point.FS = LayerValue(row, sheet, FS);
            point.Bemerkungen = row.Bemerkungen;
            const auto found = pointsByNumber.find(row.LfdNr);
            if (found != pointsByNumber.end()) {
                const auto& areas = found->second;
                point.Flaeche_TS = areas.Flaeche_TS;
                point.Flaeche_BS = areas.Flaeche_BS;
                point.Flaeche_DS = areas.Flaeche_DS;
                point.Flaeche_Decke = areas.Flaeche_Decke;
                point.Flaeche_Gesamt = areas.Flaeche_Gesamt;
                point.Flaeche_TS2 = areas.Flaeche_TS2;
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
