#pragma once

#include "exchange/GaugeFile.h"

#include <cstdint>
#include <string>
#include <vector>

class CDb;

extern const char* const kGaugeWrongFormatMessage;
extern const char* const kGaugeNoPlaceMessage;

struct GaugeSheetMade {
    int32_t sheetId = -1;
    int16_t lfdNr = 0;
    std::string place;
    int rows = 0;
};

struct GaugeImportResult {
    bool ok = false;
    std::vector<GaugeSheetMade> sheets;
    // "Die Stationierung der Bauleistung wurde auf %s - %s angepasst\n" when the lot's
    // stationing was widened; the caller shows it once the import is done.
    std::string stationingMessage;
};

// Imports the selected readings (all of them when none is selected) into new sheets of the
// stored lot: one sheet per place, rows by station and position, the lot's stationing
// widened to the readings. Everything is written in one transaction; on any failure nothing
// is written. Refusals and engine errors are shown through the store's prompter.
GaugeImportResult ImportGaugeReadings(CDb& db, int32_t lotId, std::vector<CMITPunkt> readings);

// The whole import of a gauge file's bytes: refused with kGaugeWrongFormatMessage when the
// file fails the format test (an unreadable file is empty and fails it too). With `place`
// set, only that place's readings are imported; a place that the file does not hold imports
// nothing (without a message: the caller offers only the file's places).
GaugeImportResult ImportGaugeFile(CDb& db, int32_t lotId, const std::string& bytes,
                                  const std::string* place = nullptr);

// The status-bar line after a successful import: what was written, for example
// "MIT-Daten importiert: Aufmaßblatt 4 (Kiel, 12 Zeilen), Aufmaßblatt 5 (Husum, 3 Zeilen)".
std::string GaugeImportSummary(const GaugeImportResult& result);
