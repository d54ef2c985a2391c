/*
 * Prepares, edits and stores one measurement sheet of a lot. OpenSheetSession fills a SheetSession
 * with the lot, its terms, objects, point count and value lists. It adds either a new sheet with a
 * free station range or the stored sheet with its rows and points. FilledGrid builds the editor
 * grid from that session. SaveSheetSession writes a copy of the sheet and the grid's rows in one
 * WriteAllOrNothing call, and only then takes the written state into the session.
 */
#include "capture/SheetEditing.h"

#include "evaluation/Regulations.h"
#include "evaluation/SheetOrder.h"
#include "evaluation/SheetPreparation.h"
#include "persistence/CDb.h"
#include "persistence/ImportTransaction.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/PointListLoading.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

float Rounded(double station, double step) {
    // Stations are shown to the metre (or as whole profile numbers).
    const double unit = step >= 1 ? 1.0 : 1000.0;
    return static_cast<float>(std::round(station * unit) / unit);
}

template <class R> std::vector<R> AllEntries(CDb& db, const ValueList<R>& list) {
    return db.Guard([&] { return list.All(db.Connection()); }, std::vector<R>{});
}

} // namespace

bool NewSheetRange(const CBauleistung& lot, const std::vector<CAufmassblatt>& sheetsByKey,
                   double step, StationRange& range) {
    range = {lot.Station_Anfang, lot.Station_Ende};
    // Without sheets the whole lot is free; only a lot whose start lies above its end has no room.
    if (sheetsByKey.empty())
        return range.start <= range.end;
    range.start = Rounded(static_cast<double>(sheetsByKey.back().Station_Ende) + step, step);
    // Example with step 0.1, lot 0 to 1.0, and sheets 0–0.3 and 0.5–1.0 in key order. The start
    // after the last sheet is 1.1, past the lot's end, so the scan runs. running moves from 0 to
    // 0.4, and the second sheet starts above it, giving the range 0.4 to 0.4.
    if (range.start >= lot.Station_Ende) {
        double running = lot.Station_Anfang;
        range.end = lot.Station_Ende;
        bool gap = false;
        for (const auto& sheet : sheetsByKey) {
            if (sheet.Station_Anfang > running) {
                range.start = static_cast<float>(running);
                range.end = Rounded(static_cast<double>(sheet.Station_Anfang) - step, step);
                gap = true;
                break;
            }
            running = Rounded(static_cast<double>(sheet.Station_Ende) + step, step);
        }
        // Without a gap the range starts one step past the last scanned sheet and keeps the lot's
        // end, which gives false when that start lies beyond it.
        if (!gap)
            range.start = static_cast<float>(running);
    }
    return range.start <= range.end;
}

StationRange AllowedRange(const CAufmassblatt& sheet, const CBauleistung& lot,
                          const std::vector<CAufmassblatt>& sheetsOfLot, double step) {
    StationRange allowed{lot.Station_Anfang, lot.Station_Ende};
    for (const auto& other : sheetsOfLot) {
        if (other.Aufmassblatt_ID == sheet.Aufmassblatt_ID)
            continue;
        // Only sheets wholly below or wholly above this one narrow the range; a sheet overlapping
        // it narrows neither end.
        if (other.Station_Ende < sheet.Station_Anfang)
            allowed.start = std::max(allowed.start,
                                     Rounded(static_cast<double>(other.Station_Ende) + step, step));
        else if (other.Station_Anfang > sheet.Station_Ende)
            allowed.end = std::min(allowed.end,
                                   Rounded(static_cast<double>(other.Station_Anfang) - step, step));
    }
    // Example with step 0.1 in a lot 0 to 2: a sheet 0.5–0.8 with neighbours 0–0.3 and 1.2–2 may
    // cover 0.4 to 1.1. These two lines keep the sheet's own stations inside the range.
    allowed.start = std::min(allowed.start, sheet.Station_Anfang);
    allowed.end = std::max(allowed.end, sheet.Station_Ende);
    return allowed;
}

SheetGrid FilledGrid(const SheetSession& session) {
    SheetGrid grid(session.lot);
    grid.SetSheet(session.sheet);
    grid.Fill(session.storedRows, grid.GridRowCount(session.lotPointCount,
                                                    static_cast<int>(session.storedRows.size())));
    return grid;
}

SheetOpenOutcome OpenSheetSession(CDb& db, int32_t lotId, int32_t sheetId, SheetSession& session) {
    // Resetting first means a Failed return never leaves data of an earlier sheet in the session.
    session = SheetSession{};
    CBauleistung lot;
    if (!GetLot(db, lotId, lot))
        return SheetOpenOutcome::Failed;
    session.lot.lot = lot;
    session.lot.positions = LzaTerms(db, lot.LZA_ID);
    BLObjektList objects;
    LoadLotObjects(db, lotId, objects);
    session.lot.objects = objects.Items();
    const auto lotPoints = ListPoints(db, lotId);
    session.lotPointCount = static_cast<int>(lotPoints.size());
    session.deviceTypes = AllEntries(db, GeraetetypList());
    session.counterPoles = AllEntries(db, GegenpolList());

    std::vector<CAufmassblatt> sheets;
    if (!ReadSheetsOfLot(db, lotId, sheets))
        return SheetOpenOutcome::Failed;
    // NewSheetRange reads the last element as the sheet with the highest key, so the list is
    // ordered by key here.
    std::stable_sort(sheets.begin(), sheets.end(), [](const auto& a, const auto& b) {
        return a.Aufmassblatt_ID < b.Aufmassblatt_ID;
    });
    const double step = SheetGrid(session.lot).Step();

    if (sheetId == -1) {
        session.isNew = true;
        PrepareSheetForLot(session.sheet, lot);
        session.sheet.Aufmassblatt_ID = -1;
        StationRange range;
        if (!NewSheetRange(lot, sheets, step, range)) {
            db.prompter().Show(kNoFreeStationsMessage, MessageIcon::Warning);
            return SheetOpenOutcome::NoFreeStations;
        }
        session.sheet.Station_Anfang = range.start;
        session.sheet.Station_Ende = range.end;
        session.allowed = range;
        session.sheet.Ort = DefaultEvaluationPlace(db);
        session.sheet.aufgestellt_am = db.Now();
        return SheetOpenOutcome::Opened;
    }

    session.isNew = false;
    if (!GetSheet(db, sheetId, session.sheet))
        return SheetOpenOutcome::Failed;
    session.allowed = AllowedRange(session.sheet, lot, sheets, step);
    session.storedRows = ListMeasurements(db, lotId, sheetId);
    // std::map::emplace keeps the first point of each LfdNr, so a later point with the same number
    // is ignored.
    for (const auto& point : lotPoints)
        session.storedPoints.emplace(point.LfdNr, point);
    return SheetOpenOutcome::Opened;
}

bool SaveSheetSession(CDb& db, SheetSession& session, const SheetGrid& grid) {
    // The session's sheet stays untouched until the write succeeds; the copy loses the masks of
    // layers the lot lacks before it is stored.
    CAufmassblatt sheet = session.sheet;
    sheet.ClearMasksOfAbsentLayers(session.lot.lot);
    const int32_t lotId = session.lot.lot.Bauleistung_ID;
    const auto rows = grid.MeasurementRows();
    std::vector<SheetRowWrite> writes;
    // Tells whether a failure came after the sheet row was written; only a failure before that
    // shows kSheetNotSavedMessage here.
    bool sheetWritten = false;
    const bool saved = WriteAllOrNothing(db, [&] {
        if (session.isNew) {
            sheet.Aufmassblatt_ID = -1;
            if (!NumberNewSheet(db, sheet) || !AddSheet(db, sheet))
                return false;
        } else if (!ChangeSheet(db, sheet)) {
            return false;
        }
        sheetWritten = true;
        const int32_t sheetId = sheet.Aufmassblatt_ID;
        const float first = FirstNumberForSheet(db, lotId, sheetId);
        if (first < 0 ||
            MakeRoomForRows(db, lotId, sheetId, first, static_cast<int>(rows.size())) < 0)
            return false;
        writes.clear();
        std::set<float> used;
        // Rows get consecutive numbers from first in grid order, e.g. first 12 and three rows give
        // 12, 13 and 14.
        float number = first;
        for (const CMessung& measured : rows) {
            SheetRowWrite write{measured, {}};
            // A row keeps its stored point only when its LfdNr is non-negative and found among the
            // stored points; any other row gets a fresh point.
            if (const auto old = session.storedPoints.find(measured.LfdNr);
                measured.LfdNr >= 0 && old != session.storedPoints.end())
                write.point = old->second;
            write.row.Aufmassblatt_ID = sheetId;
            write.row.LfdNr = number;
            write.point.Bauleistung_ID = lotId;
            write.point.LfdNr = number;
            write.point.Station = measured.Station;
            write.point.LZA = measured.LZA;
            writes.push_back(std::move(write));
            used.insert(number);
            number += 1;
        }
        std::vector<float> obsolete;
        // Stored numbers not given out again are passed on for deletion, e.g. stored rows 12 to 15
        // and three grid rows numbered from 12 leave 15.
        for (const auto& old : session.storedRows)
            if (!used.count(old.LfdNr))
                obsolete.push_back(old.LfdNr);
        return WriteSheetRows(db, lotId, sheetId, writes, obsolete);
    });
    if (!saved) {
        if (!sheetWritten)
            db.prompter().Show(kSheetNotSavedMessage, MessageIcon::Warning);
        return false;
    }
    session.sheet = sheet;
    session.isNew = false;
    // What was written is what the store now holds for this sheet.
    session.storedRows.clear();
    session.storedPoints.clear();
    for (auto& write : writes) {
        // The rows taken into the session get the station and term of their point, so storedRows
        // matches what was written.
        write.row.Station = write.point.Station;
        write.row.LZA = write.point.LZA;
        session.storedRows.push_back(write.row);
        session.storedPoints.emplace(write.point.LfdNr, write.point);
    }
    db.currentSheet = sheet.Aufmassblatt_ID;
    return true;
}

bool InputColumnEnabled(const CBauleistung& lot, int column) {
    return HasLayer(lot, LayerOfInputColumn(column));
}

std::vector<MeasuringSystem> MeasuringSystemOffers(const CBauleistung& lot,
                                                   const CAufmassblatt& sheet, int column) {
    const uint8_t own = sheet.MessType(column);
    std::vector<MeasuringSystem> offers;
    for (const auto& system : MeasuringSystems()) {
        bool layersPresent = true;
        for (unsigned layer : {DS, BS, TS, TS2, FS})
            if ((system.mask & layer) && !HasLayer(lot, layer))
                layersPresent = false;
        bool chosenElsewhere = false;
        for (int other = 1; other <= 5; ++other)
            if (other != column && system.mask != 0 && sheet.MessType(other) == system.mask)
                chosenElsewhere = true;
        // "nicht gemessen" (mask 0) and the column's own system are always offered. Any other
        // system needs all of its layers in the lot and must not be chosen by another of the
        // columns 1 to 5. For example, a system chosen in column 2 is not offered to column 3
        // unless column 3 holds it too.
        if (system.mask == 0 || system.mask == own || (layersPresent && !chosenElsewhere))
            offers.push_back(system);
    }
    return offers;
}

std::string DeviceTypeText(const CGeraetetyp& device) {
    std::string text = device.Geraetetyp;
    if (!device.Geraetename.empty())
        text += ", " + device.Geraetename;
    if (!device.Lastcalib.empty())
        text += ", " + device.Lastcalib;
    return text;
}

std::string SheetHintText(const CBauleistung& lot) {
    std::string text = "Bitte '#' für fehlende Messwerte eintragen";
    if (lot.SpAuswertung == kRegionalSH || lot.SpAuswertung == kRegionalLSA)
        text += ", '*' = " + RegionalRuleFootnote(lot.SpAuswertung);
    return text;
}

bool StationPresetAvailable(const CBauleistung& lot) {
    return lot.Station_Abstand > 0 || lot.ProfilNr != 0;
}

// Only the lower bound applies to a start and only the upper bound to an end, so a start above
// allowed.end is returned unchanged.
float ClampStart(float start, const StationRange& allowed) {
    return std::max(start, allowed.start);
}

float ClampEnd(float end, const StationRange& allowed) {
    return std::min(end, allowed.end);
}
