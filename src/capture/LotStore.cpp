/*
 * Creates lots, gathers what their OK checks need, and saves them with their objects through the
 * database store. NewLot seeds a lot from the project and the defaults. LoadLotCheckContext
 * collects the other lots' names, the measuring-point stations and the sorted objects for
 * CheckLot. SaveLot writes the lot and replaces its objects inside one WriteAllOrNothing call,
 * then reads the lot back and refreshes the store's objects if it is the current lot.
 */
#include "capture/LotStore.h"

#include "capture/ObjectRules.h"
#include "persistence/CDb.h"
#include "persistence/ImportTransaction.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/PointListLoading.h"
#include "persistence/ProjectLotAccess.h"
#include "records/PointLists.h"

#include <algorithm>

namespace {

bool SameObjects(const std::vector<CBLObjekt>& a, const std::vector<CBLObjekt>& b) {
    return std::ranges::equal(a, b, [](const CBLObjekt& x, const CBLObjekt& y) {
        // Only these fields are compared, element by element in order; lists of different lengths
        // are never equal.
        return x.Bauleistung_ID == y.Bauleistung_ID && x.LfdNr == y.LfdNr &&
               x.Station_Anfang == y.Station_Anfang && x.Station_Ende == y.Station_Ende &&
               x.LZA == y.LZA && x.Messwerte_erfassen == y.Messwerte_erfassen && x.Name == y.Name;
    });
}

bool ReplaceObjects(CDb& db, int32_t lotId, std::vector<CBLObjekt>& objects) {
    // Sorting renumbers LfdNr, and the lot id is set on each object so that a new lot's objects
    // get its freshly written key.
    SortObjects(objects);
    for (auto& object : objects)
        object.Bauleistung_ID = lotId;
    auto stored = ListObjects(db, lotId);
    std::ranges::sort(stored, {}, &CBLObjekt::LfdNr);
    // When nothing changed, no rows are deleted or added.
    if (SameObjects(stored, objects))
        return true;
    // All stored rows are deleted before any are added, and the first failing call ends the
    // replacement with false.
    for (const auto& object : stored)
        if (!DeleteObject(db, lotId, object.LfdNr))
            return false;
    return std::ranges::all_of(objects,
                               [&](const CBLObjekt& object) { return AddObject(db, object); });
}

} // namespace

CBauleistung NewLot(const CDb& db, const CBaumassnahme& project) {
    const CStandard& defaults = db.defaults.row;
    CBauleistung lot;
    lot.Baumassnahme_ID = project.Baumassnahme_ID;
    lot.Auftraggeber_ID = project.Auftraggeber_ID;
    lot.Auftragnehmer_ID = project.Auftragnehmer_ID;
    lot.ZTV_Asphalt_ID = defaults.ZTVA_ID;
    lot.ZTVT_ID = defaults.ZTVT_ID;
    lot.TPD_ID = defaults.TPD_ID;
    lot.Gegenpol_ID = defaults.Gegenpol_ID;
    lot.Geraetetyp_ID = defaults.Geraetetyp_ID;
    lot.Messmethode_ID = defaults.Messmethode_ID;
    // A default QS number held by the store, when it is 0 or more, overrides the one in the
    // default settings.
    lot.QSNr_ID = db.defaultQsNrId >= 0 ? db.defaultQsNrId : defaults.QSNr_ID;
    lot.Ausgleich_nur1Schicht = defaults.Ausgleich_nur1Schicht;
    lot.SpAuswertung = defaults.SpAuswertung;
    lot.GrossesBaulos = defaults.Grosses_Baulos;
    lot.BaulosTyp = defaults.BaulosTyp;
    lot.BaulosM2 = defaults.BaulosM2;
    lot.Flags = defaults.Flags;
    return lot;
}

LotCheckContext LoadLotCheckContext(CDb& db, const CBauleistung& lot, bool isNew,
                                    std::vector<CBLObjekt> objects) {
    LotCheckContext context;
    context.isNew = isNew;
    context.originalName = lot.Name;
    for (const auto& other : ListLots(db, lot.Baumassnahme_ID))
        if (isNew || other.Bauleistung_ID != lot.Bauleistung_ID)
            context.otherLotNames.push_back(other.Name);
    if (!isNew) {
        MesspunktList points;
        BuildPointList(db, lot.Bauleistung_ID, points);
        // Without measuring points, pointStations stays empty.
        if (points.Count() > 0) {
            const auto [lowest, highest] =
                std::ranges::minmax(points.Items(), {}, &CMesspunkt::Station);
            context.pointStations = std::pair{lowest.Station, highest.Station};
        }
    }
    SortObjects(objects);
    context.objects = std::move(objects);
    return context;
}

bool SaveLot(CDb& db, CBauleistung& lot, bool isNew, std::vector<CBLObjekt> objects) {
    // Writes go through a copy so `lot` stays unchanged when the save fails. A new lot's id is set
    // to -1 before AddLot writes it.
    CBauleistung written = lot;
    if (isNew)
        written.Bauleistung_ID = -1;
    const bool saved = WriteAllOrNothing(db, [&] {
        const bool lotWritten = isNew ? AddLot(db, written) : ChangeLot(db, written);
        // ReplaceObjects reads written.Bauleistung_ID after AddLot, so the objects are tied to the
        // key the new lot was given.
        return lotWritten && ReplaceObjects(db, written.Bauleistung_ID, objects);
    });
    if (!saved)
        return false;
    // If reading the lot back fails, `lot` takes the written values instead.
    if (!GetLot(db, written.Bauleistung_ID, lot))
        lot = written;
    if (db.currentLot == lot.Bauleistung_ID)
        LoadLotObjects(db, lot.Bauleistung_ID, db.objects);
    return true;
}
