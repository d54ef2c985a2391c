#pragma once

#include "persistence/CDb.h"

#include <array>
#include <string>
#include <vector>

// A construction lot as the reports see it in practice: client and contractor with
// three-line addresses, a device type, counter-poles, all five layers with their target
// thicknesses and item numbers, objects and a remark of several lines.
struct ReportLot {
    int32_t projectId = -1;
    int32_t lotId = -1;
};
ReportLot AddReportLot(CDb& db);
// Gives the report lot's project a name of 147 characters; returns it.
std::string GiveProjectALongName(CDb& db, const ReportLot& lot);

struct FixtureRow {
    float lfdNr = 0;
    float station = 0;
    std::string lza;
    std::array<float, 5> values{};
    std::string remark;
    // The partial area of the measuring point in every item (m²).
    float area = 0;
};

// A sheet numbered `number` over [start, end] with the given rows (and their measuring
// points); returns its key.
int32_t AddReportSheet(CDb& db, int32_t lotId, int16_t number, float start, float end,
                       const std::vector<FixtureRow>& rows);

// `count` measurement rows numbered from `firstNumber`, 20 m apart from `firstStation`,
// with plausible cumulative depths.
std::vector<FixtureRow> RegularRows(int count, float firstNumber, float firstStation);

// The report lot made ready for the reports of the evaluation view: the supplied editions
// ZTV Asphalt - StB 07 (Vollgeb. Oberbau) and ZTVT - StB 95, automatic compensation, place
// and date of the printouts, one sheet of `points` rows two to a station (values below
// their limits in every layer, a missing value, remarks; 100 m² each), deduction settings
// for every layer and a billing range over the points 11 to 40.
struct BillingLot {
    ReportLot lot;
    int32_t sheetId = -1;
    int16_t rangeId = -1;
};
BillingLot AddBillingLot(CDb& db, int points = 60);
