/*
 * Implements the evaluate command. It checks the options, opens the database read-only and loads
 * the evaluation and stored compensation of one lot. Exactly one output is produced: a CSV table,
 * a workbook with the billing, or one JSON object on stdout with the evaluate, compensate and
 * deduct parts. The database is only read, through WithReadOnlyDatabase.
 */
#include "BillingJson.h"
#include "CliCommands.h"
#include "EvaluationJson.h"
#include "JsonWriter.h"

#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/DeductionResult.h"
#include "evaluation/EvaluationLoad.h"
#include "exchange/EvaluationTable.h"
#include "exchange/EvaluationWorkbook.h"
#include "persistence/CDb.h"
#include "reports/PrintOptions.h"

#include <limits>
#include <ostream>

namespace {

constexpr const char* kUsage =
    "evaluate --lot ID [--range ABRBER_ID] (--csv FILE | --xlsx FILE | --json)";

// Where the evaluation goes: a CSV file, a workbook or (neither) JSON on stdout.
struct EvaluateOutput {
    std::optional<std::string> csv;
    std::optional<std::string> xlsx;
};

// The workbook with the billing of the stored compensation and deduction, marked with the
// default brightness of the colour marking.
int WriteWorkbook(CliContext& context, CAuswertung& evaluation,
                  const CAusgleichsberechnung& compensation, const std::string& path) {
    // Same call as on the JSON path, so the workbook and --json report the deduction of the same
    // stored data.
    const DeductionResult deduction = StoredDeductionResult(evaluation, compensation);
    // A default-constructed PrintOptions supplies only the mark brightness; no other print setting
    // reaches the workbook.
    const EvaluationWorkbook workbook{evaluation, evaluation.Lot(), compensation, deduction,
                                      PrintOptions{}.markBrightness};
    return WriteEvaluationWorkbook(path, workbook, context.prompter) ? 0 : 1;
}

// rangeId arrives as -1 when --range was absent and is passed to SelectBillingRange unchanged.
int Evaluate(CliContext& context, CDb& db, int32_t lotId, int16_t rangeId,
             const EvaluateOutput& output) {
    CAuswertung evaluation(db);
    CAusgleichsberechnung compensation;
    if (!LoadEvaluation(evaluation, compensation, lotId)) {
        context.err << "Bauleistung " << lotId << " existiert nicht.\n";
        return 1;
    }
    // A range of another lot fails here with 1, after the lot itself has loaded.
    if (!evaluation.SelectBillingRange(rangeId)) {
        context.err << "Abrechnungsbereich " << rangeId << " gehört nicht zur Bauleistung " << lotId
                    << ".\n";
        return 1;
    }
    // CSV is checked before xlsx, but CommandEvaluate allows only one output, so at most one
    // branch runs.
    if (output.csv) {
        const EvaluationTable table = BuildEvaluationTable(evaluation, evaluation.Lot());
        return WriteEvaluationCsv(*output.csv, table, context.prompter) ? 0 : 1;
    }
    if (output.xlsx)
        return WriteWorkbook(context, evaluation, compensation, *output.xlsx);
    // The whole JSON is built in memory and printed only after all three parts were written, so an
    // exception part-way prints nothing to stdout.
    JsonWriter json;
    json.BeginObject();
    json.Key("evaluate");
    WriteEvaluateJson(json, evaluation);
    json.Key("compensate");
    WriteCompensateJson(json, compensation);
    // The deduction wizard's result page, after its partial-area page built the deduction
    // list by the point compensation; the stored settings and areas are used as they are.
    const DeductionResult deduction = StoredDeductionResult(evaluation, compensation);
    json.Key("deduct");
    WriteDeductJson(json, deduction, evaluation);
    json.EndObject();
    context.out << json.Text() << "\n";
    return 0;
}

} // namespace

int CommandEvaluate(CliContext& context, const CommandArgs& args) {
    const auto lot = args.IntOption("--lot");
    const EvaluateOutput output{args.Option("--csv"), args.Option("--xlsx")};
    const bool json = args.HasFlag("--json");
    // Counts the chosen outputs; exactly one is required, so --csv a.csv --json gives 2 and a
    // usage error.
    const int outputs = (output.csv ? 1 : 0) + (output.xlsx ? 1 : 0) + (json ? 1 : 0);
    // -1 means no --range and stays unless the option is given.
    long range = -1;
    if (args.Option("--range")) {
        const auto value = args.IntOption("--range");
        // A --range that is present but not a whole number or outside int16 is a usage error,
        // reported before the lot is checked.
        if (!value || *value < std::numeric_limits<int16_t>::min() ||
            *value > std::numeric_limits<int16_t>::max()) {
            context.err << "usage: " << kUsage << "\n";
            return 2;
        }
        range = *value;
    }
    // The lot must fit int32 so the later static_cast keeps its value, and empty file names for
    // --csv or --xlsx are refused.
    if (!lot || *lot < std::numeric_limits<int32_t>::min() ||
        *lot > std::numeric_limits<int32_t>::max() || outputs != 1 ||
        (output.csv && output.csv->empty()) || (output.xlsx && output.xlsx->empty()) ||
        !args.positional.empty()) {
        context.err << "usage: " << kUsage << "\n";
        return 2;
    }
    return WithReadOnlyDatabase(context, [&](CDb& db) {
        return Evaluate(context, db, static_cast<int32_t>(*lot), static_cast<int16_t>(range),
                        output);
    });
}
