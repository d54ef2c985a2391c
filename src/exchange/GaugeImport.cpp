/*
 * Turns selected gauge readings into measurement sheets of a lot, inside one all-or-nothing
 * database write. ImportGaugeFile tests and reads the file and can narrow the selection to one
 * place. ImportGaugeReadings checks the readings, loads the lot and runs GaugeImport, which makes
 * one sheet per place and appends its numbered rows. GaugeImport also widens the lot's stationing
 * when a sheet reaches beyond it. The result lists the sheets made. It stays empty with `ok` unset
 * when any step fails, and it carries a stationing message when the lot was widened.
 */
#include "exchange/GaugeImport.h"

#include "base/Printf.h"
#include "exchange/GaugePlaces.h"
#include "exchange/GaugeRows.h"
#include "persistence/CDb.h"
#include "persistence/ImportTransaction.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"
#include "records/Stationing.h"

#include <algorithm>
#include <unordered_map>

const char* const kGaugeWrongFormatMessage =
    "Die ausgewählte Datei hat nicht das richtige Format!\n"
    "Die Messwerte können nicht importiert werden!";
const char* const kGaugeNoPlaceMessage =
    "Keinen Ort ausgewählt !!!\nzunächst nur über Vorschau und Auswahl!";

namespace {

// A bit of the lot's Flags; when it is set, rows are ordered for descending stationing.
constexpr int32_t kDescendingStationing = 16;

class GaugeImport {
public:
    // The lot's terms are loaded once and used to order the rows of every place.
    GaugeImport(CDb& db, CBauleistung& lot, std::vector<CMITPunkt>& readings)
        : db_(db), lot_(lot), readings_(readings), terms_(LzaTerms(db, lot.LZA_ID)) {}

    // Places in the order of their first selected reading.
    bool Run(GaugeImportResult& result) {
        // The pointers point into `readings_`, which is not resized while Run lasts.
        std::unordered_map<std::string, std::vector<CMITPunkt*>> selectedOf;
        std::vector<std::string> places;
        for (auto& reading : readings_) {
            if (!reading.selected)
                continue;
            // An empty list means this is the place's first selected reading, so places keep the
            // order of first appearance.
            auto& ofPlace = selectedOf[reading.place];
            if (ofPlace.empty())
                places.push_back(reading.place);
            ofPlace.push_back(&reading);
        }
        // The first failing place stops the run, and WriteAllOrNothing in the caller takes back
        // the places already written.
        for (const auto& place : places)
            if (!ImportPlace(place, selectedOf[place], result))
                return false;
        // The lot is stored only when a sheet widened its stationing.
        return !stationingMoved_ || ChangeLot(db_, lot_);
    }

    bool StationingMoved() const { return stationingMoved_; }

private:
    bool ImportPlace(const std::string& place, const std::vector<CMITPunkt*>& selected,
                     GaugeImportResult& result) {
        std::vector<const CMITPunkt*> ofPlace;
        for (auto* reading : selected) {
            ofPlace.push_back(reading);
            // Every reading of the place is used up by this sheet.
            reading->selected = false;
        }
        CAufmassblatt sheet;
        // Masks for columns 1 to 5 are derived from the place's readings. The lot's
        // Binderschicht_ID being non-zero is passed in as a flag.
        const auto masks = GaugeColumnMasks(ofPlace, lot_.Binderschicht_ID != 0);
        for (int column = 1; column <= 5; ++column)
            sheet.SetMessType(column, masks[static_cast<size_t>(column - 1)]);
        sheet.Bemerkungen = GaugeSheetRemark(place, ofPlace);
        // `ofPlace` holds at least one reading, because a place enters `places` only with a
        // reading, so the extremes can be dereferenced.
        const auto [lowest, highest] =
            std::minmax_element(ofPlace.begin(), ofPlace.end(), [](const auto* a, const auto* b) {
                return a->station < b->station;
            });
        sheet.Station_Anfang = (*lowest)->station;
        sheet.Station_Ende = (*highest)->station;
        WidenStationing(sheet.Station_Anfang, sheet.Station_Ende);

        // A negative count means the query failed. Three existing sheets give LfdNr 4.
        const int count = CountSheets(db_, lot_.Bauleistung_ID);
        if (count < 0)
            return false;
        sheet.Bauleistung_ID = lot_.Bauleistung_ID;
        sheet.LfdNr = static_cast<int16_t>(count + 1);
        sheet.Ort = place;
        sheet.aufgestellt_am = sheet.LastKalDate = db_.Now();
        if (!AddSheet(db_, sheet))
            return false;

        auto rows = BuildGaugeRows(ofPlace, sheet);
        OrderGaugeRows(rows, terms_, (lot_.Flags & kDescendingStationing) != 0);
        if (!StoreRows(sheet, rows))
            return false;
        result.sheets.push_back(
            {sheet.Aufmassblatt_ID, sheet.LfdNr, place, static_cast<int>(rows.size())});
        return true;
    }

    // The range only grows: a lot at 1.0 to 2.0 and a sheet at 0.8 to 1.5 leave the lot at 0.8 to
    // 2.0.
    void WidenStationing(float lowest, float highest) {
        if (lowest < lot_.Station_Anfang) {
            lot_.Station_Anfang = lowest;
            stationingMoved_ = true;
        }
        if (highest > lot_.Station_Ende) {
            lot_.Station_Ende = highest;
            stationingMoved_ = true;
        }
    }

    bool StoreRows(const CAufmassblatt& sheet, std::vector<CMessung>& rows) {
        const float first = FirstNumberForSheet(db_, lot_.Bauleistung_ID, sheet.Aufmassblatt_ID);
        // A new sheet follows the lot's last point; making room only moves numbers when
        // points without rows stand in the way.
        if (first < 0 || MakeRoomForRows(db_, lot_.Bauleistung_ID, sheet.Aufmassblatt_ID, first,
                                         static_cast<int>(rows.size())) < 0)
            return false;
        RowWriter writer(db_, lot_.Bauleistung_ID);
        // Row numbers follow on from `first`: with `first` at 12, three rows get 12, 13 and 14.
        float number = first;
        for (auto& row : rows) {
            row.LfdNr = number++;
            CMesspunktRow point;
            point.Station = row.Station;
            point.LZA = row.LZA;
            bool written = false;
            // Only Store's result counts; `written` is not looked at.
            if (!writer.Store(row, point, written))
                return false;
        }
        return true;
    }

    CDb& db_;
    CBauleistung& lot_;
    std::vector<CMITPunkt>& readings_;
    std::vector<std::string> terms_;
    bool stationingMoved_ = false;
};

} // namespace

GaugeImportResult ImportGaugeReadings(CDb& db, int32_t lotId, std::vector<CMITPunkt> readings) {
    GaugeImportResult result;
    // Masks are recomputed from the codes, so masks set by the caller are ignored.
    for (auto& reading : readings)
        reading.mask = GaugeLayerMask(reading.layerCode);
    // When no reading is selected, every reading is selected.
    if (std::none_of(readings.begin(), readings.end(),
                     [](const CMITPunkt& reading) { return reading.selected; }))
        for (auto& reading : readings)
            reading.selected = true;
    // This is reached only with no readings at all, since any reading is now selected.
    if (readings.empty()) {
        db.prompter().Show(kGaugeNoPlaceMessage, MessageIcon::Warning);
        return result;
    }
    // The station texts of sheets and lots show stations below 10,000 km only; the lot
    // dialog refuses anything else, and so does the import.
    if (std::any_of(readings.begin(), readings.end(), [](const CMITPunkt& reading) {
            return reading.selected && !GaugeStationWithinLimit(reading.station);
        })) {
        db.prompter().Show(kStationLimitMessage, MessageIcon::Warning);
        return result;
    }
    CBauleistung lot;
    // When the lot cannot be read, the result comes back not ok, and no message is shown here.
    if (!GetLot(db, lotId, lot))
        return result;

    GaugeImport import(db, lot, readings);
    if (!WriteAllOrNothing(db, [&] { return import.Run(result); })) {
        // The transaction took the sheets back, so the list no longer names them.
        result.sheets.clear();
        return result;
    }
    result.ok = true;
    if (import.StationingMoved()) {
        // The message gives the widened range in the lot's own station format.
        const StationFormat format = StationFormatOf(lot);
        result.stationingMessage =
            Printf("Die Stationierung der Bauleistung wurde auf %s - %s angepasst\n",
                   FormatStation(lot.Station_Anfang, format).c_str(),
                   FormatStation(lot.Station_Ende, format).c_str());
    }
    return result;
}

GaugeImportResult ImportGaugeFile(CDb& db, int32_t lotId, const std::string& bytes,
                                  const std::string* place) {
    if (!IsGaugeFile(bytes)) {
        db.prompter().Show(kGaugeWrongFormatMessage, MessageIcon::Warning);
        return {};
    }
    auto readings = ReadGaugeReadings(bytes);
    if (place) {
        const auto entries = GaugePlaceEntries(readings);
        // The search starts at entry 1, so entry 0 is never chosen by name. An unknown place
        // returns an empty result without a message.
        const auto found = std::find(entries.begin() + 1, entries.end(), *place);
        // Selecting nothing would import every place.
        if (found == entries.end())
            return {};
        SelectGaugePlace(readings, static_cast<size_t>(found - entries.begin()));
    }
    return ImportGaugeReadings(db, lotId, std::move(readings));
}

// One sheet gives "MIT-Daten importiert: Aufmaßblatt 4 (Ort A, 1 Zeile)", and further sheets
// follow after ", ". With no sheets only the opening text remains.
std::string GaugeImportSummary(const GaugeImportResult& result) {
    std::string text = "MIT-Daten importiert:";
    const char* separator = " ";
    for (const GaugeSheetMade& sheet : result.sheets) {
        text += separator + Printf("Aufmaßblatt %d (%s, %d %s)", sheet.lfdNr, sheet.place.c_str(),
                                   sheet.rows, sheet.rows == 1 ? "Zeile" : "Zeilen");
        separator = ", ";
    }
    return text;
}
