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

struct FixtureRow {
    float lfdNr = 0;
    float station = 0;
    std::string lza;
    std::array<float, 5> values{};
    std::string remark;
};

// A sheet numbered `number` over [start, end] with the given rows (and their measuring
// points); returns its key.
int32_t AddReportSheet(CDb& db, int32_t lotId, int16_t number, float start, float end,
                       const std::vector<FixtureRow>& rows);

// `count` measurement rows numbered from `firstNumber`, 20 m apart from `firstStation`,
// with plausible cumulative depths.
std::vector<FixtureRow> RegularRows(int count, float firstNumber, float firstStation);
