/*
 * Serializes billing results into JSON through a JsonWriter. WriteCompensateJson writes one object
 * per compensation layer in the fixed order DS, BS, TS2, TS, FS, then the free rows and two remark
 * arrays. WriteDeductJson writes the unit prices, the deduction points of each item, the total and
 * the compensation lines of three items. Row numbers are formatted here as fixed-decimal strings,
 * while deduction and compensation-line fields arrive as strings and pass through unchanged.
 * Helpers that write an array or object open and close it themselves, so callers write only the
 * key first; WriteRowValues instead adds its keys to the object the caller has open.
 */
#include "BillingJson.h"

#include "JsonWriter.h"
#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/DeductionResult.h"
#include "evaluation/PointCompensation.h"

#include <string>
#include <vector>

namespace {

// Empty string unless the value is strictly positive: 1.234 gives "1.23", while 0, -0.5 and NaN
// all give "", so the JSON never carries a zero or negative figure here.
std::string PositiveTwoDecimals(double value) {
    return value > 0 ? Printf("%.2f", value) : std::string();
}

// Writes five keys into the object the caller already opened and opens none itself. SD gets one
// decimal, Ist and AD two, and Mehr and Minder go through PositiveTwoDecimals. It serves both the
// layers and the free rows.
void WriteRowValues(JsonWriter& json, const CAusgleichZeile& row) {
    json.Key("sd").String(Printf("%.1f", row.SD));
    json.Key("ist").String(Printf("%.2f", row.Ist));
    json.Key("mehr").String(PositiveTwoDecimals(row.Mehr));
    json.Key("minder").String(PositiveTwoDecimals(row.Minder));
    json.Key("ad").String(Printf("%.2f", row.AD));
}

void WriteStrings(JsonWriter& json, const std::vector<std::string>& texts) {
    json.BeginArray();
    for (const auto& text : texts)
        json.String(text);
    json.EndArray();
}

// One object per item; points is written as an array even when it is empty.
void WriteItem(JsonWriter& json, const ItemDeductionResult& item) {
    json.BeginObject();
    json.Key("enabled").Bool(item.enabled);
    json.Key("single_total").String(item.singleTotal);
    json.Key("mean").String(item.mean);
    json.Key("max").String(item.maximum);
    json.Key("points").BeginArray();
    for (const auto& point : item.points) {
        json.BeginObject();
        json.Key("number").String(point.number);
        json.Key("shortfall").String(point.shortfall);
        json.Key("sd").String(point.sd);
        json.Key("factor").String(point.factor);
        json.Key("ep").String(point.ep);
        json.Key("area").String(point.area);
        json.Key("deduction").String(point.deduction);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

// The lines are computed here by CompensationLines from the evaluation and the item index, not
// taken from the DeductionResult.
void WriteCompensationLines(JsonWriter& json, const CAuswertung& evaluation, int item) {
    json.BeginArray();
    for (const auto& line : CompensationLines(evaluation, item)) {
        json.BeginObject();
        json.Key("number").String(line.number);
        json.Key("before").String(line.before);
        json.Key("from_TS2").String(line.fromTS2);
        json.Key("from_BS").String(line.fromBS);
        json.Key("from_DS").String(line.fromDS);
        json.Key("after").String(line.after);
        json.Key("shortfall").String(line.shortfall);
        json.EndObject();
    }
    json.EndArray();
}

} // namespace

void WriteCompensateJson(JsonWriter& json, const CAusgleichsberechnung& compensation) {
    using Index = CAusgleichsberechnung::LayerIndex;
    // Fixed key order of the "layers" object; each key is the LayerIndex name without its k
    // prefix.
    const std::pair<const char*, Index> layers[] = {{"DS", Index::kDS},
                                                    {"BS", Index::kBS},
                                                    {"TS2", Index::kTS2},
                                                    {"TS", Index::kTS},
                                                    {"FS", Index::kFS}};
    json.BeginObject();
    json.Key("layers").BeginObject();
    for (const auto& [key, index] : layers) {
        const CAusgleichSchicht& layer = compensation.Layer(index);
        json.Key(key).BeginObject();
        json.Key("active").Bool(layer.active);
        WriteRowValues(json, layer);
        json.EndObject();
    }
    json.EndObject();
    json.Key("free_rows").BeginArray();
    // freeRowNames is read with the same index, so it needs at least as many entries as freeRows.
    for (size_t i = 0; i < compensation.freeRows.size(); ++i) {
        json.BeginObject();
        json.Key("name").String(compensation.freeRowNames[i]);
        WriteRowValues(json, compensation.freeRows[i]);
        json.EndObject();
    }
    json.EndArray();
    // The key is written first, then WriteStrings opens the array that becomes its value.
    json.Key("remarks");
    WriteStrings(json, compensation.RemarksInUse());
    json.Key("minimum_remarks");
    WriteStrings(json, compensation.MinimumThicknessRemarks());
    json.EndObject();
}

void WriteDeductJson(JsonWriter& json, const DeductionResult& result,
                     const CAuswertung& evaluation) {
    json.BeginObject();
    json.Key("unit_prices").BeginArray();
    for (const auto& price : result.unitPrices)
        json.String(price);
    json.EndArray();
    json.Key("items").BeginArray();
    for (const auto& item : result.items)
        WriteItem(json, item);
    json.EndArray();
    json.Key("total").String(result.total);
    // Only TS, TS2 and BS get compensation lines, keyed by name rather than by item index.
    json.Key("compensation_lines").BeginObject();
    json.Key("TS");
    WriteCompensationLines(json, evaluation, kItemTS);
    json.Key("TS2");
    WriteCompensationLines(json, evaluation, kItemTS2);
    json.Key("BS");
    WriteCompensationLines(json, evaluation, kItemBS);
    json.EndObject();
    json.EndObject();
}
