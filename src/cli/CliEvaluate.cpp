#include "BillingJson.h"
#include "CliCommands.h"
#include "EvaluationJson.h"
#include "JsonWriter.h"

#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/DeductionResult.h"
#include "evaluation/EvaluationLoad.h"
#include "evaluation/PointCompensation.h"
#include "exchange/EvaluationTable.h"
#include "persistence/CDb.h"

#include <limits>
#include <ostream>

namespace {

constexpr const char* kUsage = "evaluate --lot ID [--range ABRBER_ID] (--csv FILE | --json)";

int Evaluate(CliContext& context, CDb& db, int32_t lotId, int16_t rangeId,
             const std::optional<std::string>& csvPath) {
    CAuswertung evaluation(db);
    CAusgleichsberechnung compensation;
    if (!LoadEvaluation(evaluation, compensation, lotId)) {
        context.err << "Bauleistung " << lotId << " existiert nicht.\n";
        return 1;
    }
    if (!evaluation.SelectBillingRange(rangeId)) {
        context.err << "Abrechnungsbereich " << rangeId << " gehört nicht zur Bauleistung " << lotId
                    << ".\n";
        return 1;
    }
    if (csvPath) {
        const EvaluationTable table = BuildEvaluationTable(evaluation, evaluation.Lot());
        return WriteEvaluationCsv(*csvPath, table, context.prompter) ? 0 : 1;
    }
    JsonWriter json;
    json.BeginObject();
    json.Key("evaluate");
    WriteEvaluateJson(json, evaluation);
    json.Key("compensate");
    WriteCompensateJson(json, compensation);
    // The deduction wizard's result page, after its partial-area page built the deduction
    // list by the point compensation; the stored settings and areas are used as they are.
    compensation.WriteBillingThicknesses(evaluation);
    CompensatePoints(evaluation);
    OpenDeductionResult(evaluation);
    const DeductionResult deduction = ComputeDeductionResult(evaluation);
    json.Key("deduct");
    WriteDeductJson(json, deduction, evaluation);
    json.EndObject();
    context.out << json.Text() << "\n";
    return 0;
}

} // namespace

int CommandEvaluate(CliContext& context, const CommandArgs& args) {
    const auto lot = args.IntOption("--lot");
    const auto csv = args.Option("--csv");
    const bool json = args.HasFlag("--json");
    long range = -1;
    if (args.Option("--range")) {
        const auto value = args.IntOption("--range");
        if (!value || *value < std::numeric_limits<int16_t>::min() ||
            *value > std::numeric_limits<int16_t>::max()) {
            context.err << "usage: " << kUsage << "\n";
            return 2;
        }
        range = *value;
    }
    if (!lot || *lot < std::numeric_limits<int32_t>::min() ||
        *lot > std::numeric_limits<int32_t>::max() || csv.has_value() == json ||
        (csv && csv->empty()) || !args.positional.empty()) {
        context.err << "usage: " << kUsage << "\n";
        return 2;
    }
    return WithReadOnlyDatabase(context, [&](CDb& db) {
        return Evaluate(context, db, static_cast<int32_t>(*lot), static_cast<int16_t>(range), csv);
    });
}
