#pragma once

class CAuswertung;
class JsonWriter;

// The "evaluate" object of `stratana-cli evaluate --json`: title, combination code, range
// texts, point count, the eight column blocks with their counts, and the lines of the
// current range.
void WriteEvaluateJson(JsonWriter& json, const CAuswertung& evaluation);
