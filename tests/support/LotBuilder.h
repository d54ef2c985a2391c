#pragma once

#include "records/DeductionRecord.h"
#include "records/LotRecords.h"
#include "records/RegulationRecords.h"
#include "records/SheetRecords.h"

#include <array>
#include <string>

class CDb;

// One measurement row together with its measuring point.
struct PointRow {
    float lfdNr = 0;
    float station = 0;
    // Schicht1 to Schicht5; -1 is a missing value.
    std::array<float, 5> values{};
    std::string lateral;
    std::string remark;
    // Flaeche_TS, Flaeche_BS, Flaeche_DS, Flaeche_Decke, Flaeche_Gesamt, Flaeche_TS2.
    std::array<float, 6> areas{};
    // Hoehe3, HoeheDeckbuch, HoeheDecke, Hoehe4, Hoehe5.
    std::array<double, 5> heights{};
    int32_t lageZurAchse = kUnsetLageZurAchse;
};

// An asphalt edition with every number 0 (the starting values of a new edition cleared),
// for tests that set exactly the parameters they need.
ZTVA_Data ZeroEdition(const std::string& vorschrift, const std::string& fassung);

// The small billing case of the evaluation and report tests: DS (SD 4.0, AC 16 D S), BS
// (SD 8.0) and TS (SD 10.0, AC 32 T S) under a zero edition with single-value limits 15/15/10
// % and the package limit 10 %, mean limits DS 10 % (small lots) and TS 5 % (large lots),
// automatic compensation over all layers above; offer prices TS 20, BS 15, DS 10, every item
// by single values, TS and DS by means on 1000 m², in EUR.
struct BillingCase {
    ZTVA_Data edition;
    CAbzugsberechnung settings;
};
BillingCase SetUpBillingCase(CBauleistung& lot);

// Puts a project, a lot and the lot's parts into a database through the data access layer.
// Every step fails the running test when the data access layer refuses it.
class LotBuilder {
public:
    explicit LotBuilder(CDb& db);

    // Adds an asphalt edition under the smallest free key and returns the key.
    int16_t AddAsphaltEdition(ZTVA_Data edition);
    // Adds a base-course edition under the smallest free key and returns the key.
    int16_t AddBaseEdition(ZTVT_Data edition);

    // The lot to be added; set its fields before AddLot. Starts as "Los 1", km 0 to 1, no
    // layers, asphalt edition -1 (none), base-course edition 1.
    CBauleistung lot;
    // Adds the project (once) and the lot; returns the lot's key.
    int32_t AddLot();

    // Adds a sheet of the lot with these input-column masks (key -1: the next free key);
    // returns its key.
    int32_t AddSheet(std::array<uint8_t, 5> masks = {1, 3, 11, 15, 31}, int32_t key = -1);
    // Adds a row to the sheet and the measuring point with the same number to the lot.
    void AddPoint(int32_t sheetId, const PointRow& point);
    // Rows with consecutive numbers from `firstNumber`, stations from `firstStation` by
    // `step` km, all with the same values.
    void AddPoints(int32_t sheetId, int count, float firstNumber, float firstStation, float step,
                   std::array<float, 5> values);
    void AddObject(const std::string& name, float start, float end, bool measured, int16_t number);
    // Adds a billing range of the lot; returns its key.
    int16_t AddRange(float fromNumber, float toNumber, float startStation, float endStation);
    void SetDeduction(CAbzugsberechnung settings);

private:
    CDb& db_;
    int32_t projectId_ = -1;
};
