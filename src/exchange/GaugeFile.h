#pragma once

#include "records/LotRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// One reading of an electromagnetic thickness gauge: a depth at a place, a station, a
// lateral position and a layer boundary.
struct CMITPunkt {
    double number = 0; // running number of the device
    std::string date;
    std::string time;
    std::string place;       // "Ort"
    std::string stationText; // as the device wrote it, "%d km%d m"
    float station = 0;       // km
    double depth = 0;        // cm (the file holds mm)
    std::string series;
    std::string layerCode; // "D", "DB", "DT", "DBT", "B", "BT", "T"
    std::string position;  // lateral position as written ("L", "M", "R", ...)
    uint8_t mask = 0;      // layer bits of the layer code, 0 for an unknown code
    bool selected = false;
};

// A gauge file has at least 9 fields (";"-separated, tabs removed) in its first line or,
// failing that, in its second.
bool IsGaugeFile(const std::string& bytes);

// The readings of a Windows-1252 gauge file, from the first line that passed the format
// test on. That line is the device's column header, not a reading, when its depth field
// holds no digit; lines with fewer than 9 fields are no readings either. Masks are set,
// nothing is selected. Empty when the file fails the format test.
std::vector<CMITPunkt> ReadGaugeReadings(const std::string& bytes);

// The lines that the preview shows for a gauge file (from the first line that passed the
// format test on, each followed by CR LF), or the "wrong format" text.
std::string GaugeFilePreviewText(const std::string& bytes);
extern const char* const kGaugeWrongFormatPreview;

// Layer bits of a layer code; 0 for any other code.
uint8_t GaugeLayerMask(const std::string& code);

// The station (km) of a station text "%d km%d m": km and m as whole numbers (m 0 when it
// cannot be read, both 0 when km cannot be read). Numbers beyond the int range saturate.
float GaugeStation(const std::string& stationText);

// Whether a station lies strictly between -10,000 and 10,000 km, what the station texts
// can show; NaN does not.
bool GaugeStationWithinLimit(float station);

// "L", "M" and "R" become the lot's "li", "mi" and "re" when the lot's scheme has that
// name; any other position text stays.
std::string MapGaugePosition(const std::string& position, const std::vector<std::string>& terms);
