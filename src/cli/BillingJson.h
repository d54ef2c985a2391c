#pragma once

class CAuswertung;
class CAusgleichsberechnung;
class JsonWriter;
struct DeductionResult;

// The "compensate" object of `stratana-cli evaluate --json`: the five layers, the two free
// rows, the remark lines in use and the remarks of the minimum-thickness test.
void WriteCompensateJson(JsonWriter& json, const CAusgleichsberechnung& compensation);
// The "deduct" object: unit prices, the six items with the points deducted by single values,
// the total deduction and the single-value compensation lines of TS, TS2 and BS.
void WriteDeductJson(JsonWriter& json, const DeductionResult& result,
                     const CAuswertung& evaluation);
