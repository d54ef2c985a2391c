#pragma once

#include "capture/SheetGrid.h"
#include "persistence/ValueListRecords.h"
#include "records/LotRecords.h"
#include "records/MeasuringSystems.h"
#include "records/SheetRecords.h"

#include <map>
#include <string>
#include <vector>

class CDb;

// Opening and saving a measurement sheet in the editor, and the rules of its header fields.

inline constexpr const char* kNoFreeStationsMessage = "Keine Stationsnummern mehr frei";
inline constexpr const char* kSheetNotSavedMessage =
    "Das Aufmaßblatt konnte nicht bearbeitet werden!";
inline constexpr const char* kLeaveUnsavedQuestion =
    "Das Aufmaßblatt wird verlassen ohne zu speichern.\nEvtl. vorgenommene Änderungen gehen "
    "verloren!\n";
inline constexpr const char* kUnreadableValueNotice = "Kein gültiger Messwert – als 0 gespeichert";

struct StationRange {
    float start = 0;
    float end = 0;
};

// The range of a new sheet: from one step after the end of the last sheet (key order) to
// the lot's end; when that leaves nothing, the first gap between the sheets from the lot's
// start. False when no station is free.
bool NewSheetRange(const CBauleistung& lot, const std::vector<CAufmassblatt>& sheetsByKey,
                   double step, StationRange& range);
// The stations an existing sheet may cover: up to its neighbours in station order (one step
// away from them), else the lot's ends; never narrower than the sheet's own range.
StationRange AllowedRange(const CAufmassblatt& sheet, const CBauleistung& lot,
                          const std::vector<CAufmassblatt>& sheetsOfLot, double step);

// Everything the editor works on while a sheet is open.
struct SheetSession {
    bool isNew = true;
    CAufmassblatt sheet;
    StationRange allowed;
    SheetGridLot lot;
    std::vector<CMessung> storedRows;            // by LfdNr
    std::map<float, CMesspunktRow> storedPoints; // the points of the stored rows, by LfdNr
    int lotPointCount = 0;
    std::vector<CGeraetetyp> deviceTypes;
    std::vector<CGegenpol> counterPoles;
};

// The grid of an opened session, filled from its stored rows.
SheetGrid FilledGrid(const SheetSession& session);

enum class SheetOpenOutcome { Opened, NoFreeStations, Failed };

// Loads the lot of the store's current selection and the sheet `sheetId`, or prepares a new
// sheet when it is -1. Shows "Keine Stationsnummern mehr frei" when a new sheet has no room.
SheetOpenOutcome OpenSheetSession(CDb& db, int32_t lotId, int32_t sheetId, SheetSession& session);

// Stores the sheet (numbered by station order when new) and the grid's measurement rows with
// their measuring points, in one transaction; numbers of the sheet no longer used are
// deleted. On failure shows "Das Aufmaßblatt konnte nicht bearbeitet werden!" (when the sheet
// itself could not be written) and changes nothing. The sheet key of a new sheet is set.
bool SaveSheetSession(CDb& db, SheetSession& session, const SheetGrid& grid);

// Header rules.
// Whether input column 1..5 (DS, BS, TS2, TS, FS) has its layer in the lot.
bool InputColumnEnabled(const CBauleistung& lot, int column);
// "nicht gemessen" and every system whose layers the lot has and that no other column has
// chosen, in table order; the column's own mask is always among them.
std::vector<MeasuringSystem> MeasuringSystemOffers(const CBauleistung& lot,
                                                   const CAufmassblatt& sheet, int column);
// "Gerätetyp, Gerätename, letzte Kalibrierung" of an entry of the device-type list.
std::string DeviceTypeText(const CGeraetetyp& device);
// The label below the grid, with the regional rule's star text for SH and LSA.
std::string SheetHintText(const CBauleistung& lot);
// "Vorgabe \"Station\"" is offered (and starts checked) for a lot with a step or profile
// numbers.
bool StationPresetAvailable(const CBauleistung& lot);
// A typed start or end station, held inside the allowed range.
float ClampStart(float start, const StationRange& allowed);
float ClampEnd(float end, const StationRange& allowed);
