#pragma once

#include "persistence/CDb.h"
#include "records/DeductionRecord.h"
#include "records/LotRecords.h"

#include <vector>

// Objects, keyed by (Bauleistung_ID, LfdNr); the key is used as given.
bool GetObject(CDb& db, int32_t lotId, int16_t lfdNr, CBLObjekt& out);
bool AddObject(CDb& db, const CBLObjekt& object);
bool DeleteObject(CDb& db, int32_t lotId, int16_t lfdNr);
std::vector<CBLObjekt> ListObjects(CDb& db, int32_t lotId);

// Billing ranges, keyed by AbrBer_ID (-1 in an added record: assigned).
bool GetRange(CDb& db, int16_t rangeId, CAbrBereich& out);
bool AddRange(CDb& db, CAbrBereich& range);
bool ChangeRange(CDb& db, CAbrBereich& range);
bool DeleteRange(CDb& db, int16_t rangeId);
std::vector<CAbrBereich> ListRanges(CDb& db, int32_t lotId);

// Measuring points, keyed by (Bauleistung_ID, LfdNr).
bool GetPoint(CDb& db, int32_t lotId, float lfdNr, CMesspunktRow& out);
bool AddPoint(CDb& db, const CMesspunktRow& point);
// Compares station, lateral text, the six areas and the remark; writes all on a difference.
// `written` is set when something was written.
bool ChangePoint(CDb& db, const CMesspunktRow& point, bool* written = nullptr);
bool DeletePoint(CDb& db, int32_t lotId, float lfdNr);
std::vector<CMesspunktRow> ListPoints(CDb& db, int32_t lotId);

// Deduction settings, one row per lot.
bool GetDeduction(CDb& db, int32_t lotId, CAbzugsberechnung& out);
bool AddDeduction(CDb& db, const CAbzugsberechnung& deduction);
bool ChangeDeduction(CDb& db, const CAbzugsberechnung& deduction);
