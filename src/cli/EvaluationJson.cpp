/*
 * Serialises an evaluation into one JSON object through JsonWriter. It writes the header fields,
 * one object per column block with its count, and one object per line of the selected range.
 * WriteEvaluateJson sets the order, and each helper writes one complete object or array, so the
 * writer's nesting stays balanced.
 */
#include "EvaluationJson.h"

#include "JsonWriter.h"
#include "evaluation/Auswertung.h"

namespace {

// Any iterable of integer-convertible flags becomes a keyed integer array; for example, {1,0,1}
// under "below" gives "below":[1,0,1].
template <class Array> void WriteFlags(JsonWriter& json, const char* key, const Array& flags) {
    json.Key(key).BeginArray();
    for (const auto flag : flags)
        json.Int(flag);
    json.EndArray();
}

void WriteColumn(JsonWriter& json, const ColumnBlock& block, int count) {
    json.BeginObject();
    json.Key("sd").String(block.sd);
    json.Key("limit").String(block.limit);
    json.Key("times").String(block.times);
    json.Key("minus").String(block.minus);
    json.Key("billing").String(block.billing);
    json.Key("mean_limit").String(block.meanLimit);
    json.Key("sum").String(block.sum);
    json.Key("mean").String(block.mean);
    json.Key("mean_formula").String(block.meanFormula);
    json.Key("rule_bits").Int(block.ruleBits);
    // The count belongs to the evaluation, not to the block, so it is passed in.
    json.Key("count").Int(count);
    json.EndObject();
}

void WriteLine(JsonWriter& json, const CAuswertungszeile& line) {
    json.BeginObject();
    // Any nonzero object marker is written as true.
    json.Key("object").Bool(line.object != 0);
    json.Key("object_name").String(line.objectName);
    json.Key("number").String(line.number);
    json.Key("station").String(line.station);
    // Narrowed to float, so the shortest float text is written, or null when the value is not
    // finite.
    json.Key("station_value").Float(static_cast<float>(line.stationValue));
    json.Key("lateral").String(line.lateral);
    json.Key("remark").String(line.remark);
    json.Key("values").BeginArray();
    for (const auto& text : line.valueTexts)
        json.String(text);
    json.EndArray();
    WriteFlags(json, "below", line.below);
    WriteFlags(json, "missing", line.missing);
    WriteFlags(json, "zero", line.zero);
    WriteFlags(json, "na", line.notApplicable);
    json.EndObject();
}

} // namespace

void WriteEvaluateJson(JsonWriter& json, const CAuswertung& evaluation) {
    json.BeginObject();
    json.Key("title").String(evaluation.Title());
    json.Key("combination").Int(evaluation.CombinationCode());
    json.Key("range").String(evaluation.RangeText());
    json.Key("length").String(evaluation.LengthText());
    json.Key("points").Int(evaluation.PointCount());
    json.Key("columns").BeginArray();
    for (int column = 0; column < kEvaluationColumns; ++column)
        WriteColumn(json, evaluation.Column(column), evaluation.Count(column));
    json.EndArray();
    json.Key("lines").BeginArray();
    // Inclusive range FirstLine..LastLine. With the reset values 0 and -1 no line is written and
    // the array stays empty.
    for (int i = evaluation.FirstLine(); i <= evaluation.LastLine(); ++i)
        WriteLine(json, evaluation.Line(i));
    json.EndArray();
    json.EndObject();
}
