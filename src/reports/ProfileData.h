#pragma once

// What the thickness profile shows: per evaluation column the measured thicknesses along the
// road with the column's target and limits, the lot's objects and the chosen billing range.
// Taken from an evaluation once; the drawing reads nothing else.

#include "records/LotRecords.h"

#include <optional>
#include <string>
#include <vector>

class CAuswertung;
class CDb;

struct ProfileValue {
    double station = 0;
    float thickness = 0;
    bool below = false; // below the column's single-value limit
};

// One panel: an evaluation column. A target or limit of 0 is not drawn.
struct ProfilePanel {
    int column = 0;
    std::string title;
    double target = 0;    // SD
    double limit = 0;     // single-value limit
    double meanLimit = 0; // limit of the mean
    double mean = 0;      // mean of the chosen range
    std::vector<ProfileValue> values;
    // Stations of the points whose value is missing (or zero).
    std::vector<double> missing;
};

// A stretch of the road: an object of the lot or the billing range.
struct ProfileBand {
    double from = 0;
    double to = 0;
    std::string name;
};

struct ProfileData {
    std::string lotName;
    std::string regulationTitle;
    std::string rangeText;  // "Bereich [km]" of the evaluation
    std::string lengthText; // "Gesamtlänge [m]"
    int pointCount = 0;
    // Station texts: 2 profile numbers, 0 plus notation, 1 decimal notation (km).
    int stationKind = 1;
    // The x axis runs from `first` on the left to `last` on the right; with descending
    // stationing `first` is the larger station.
    double first = 0;
    double last = 0;
    std::vector<ProfilePanel> panels;
    std::vector<ProfileBand> objects;
    // The billing range when one is chosen; the mean lines span it (else the whole axis).
    std::optional<ProfileBand> range;
};

// The panels in the order of the evaluation table: FS (only when measured), TS, TS2, BS, DS,
// Decke and the package, each when the lot has its target thickness or the column holds
// values. `objects` are the lot's objects, `range` the chosen billing range.
ProfileData BuildProfileData(const CAuswertung& evaluation, const std::vector<CBLObjekt>& objects,
                             const std::optional<CAbrBereich>& range);
// The same with the objects and the billing range read from the evaluation's store.
ProfileData LoadProfileData(CDb& db, const CAuswertung& evaluation);

// The station axis in whole units: metres for stations in km, profile numbers as they are.
double StationUnits(int stationKind);
