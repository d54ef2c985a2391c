// Evaluation, compensation and deduction of generated lots of 1,000, 10,000 and 100,000
// measuring points, so that the cost of each step and its growth are visible.

#include "base/Prompter.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/DeductionResult.h"
#include "evaluation/EvaluationLoad.h"
#include "evaluation/PointCompensation.h"
#include "persistence/CDb.h"
#include "persistence/InitialDatabase.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/ValueListAccess.h"
#include "persistence/WorkingCopy.h"

#include "GeneratedLot.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

using bench::GeneratedLot;

// One generated lot per size for the whole run.
GeneratedLot& LotOf(int count) {
    // Lots live in a static map until the program ends, so each size is generated once, outside
    // any timed loop, and all three benchmarks share it; the destructors then remove the temporary
    // directories.
    static std::map<int, std::unique_ptr<GeneratedLot>> lots;
    auto& lot = lots[count];
    if (!lot)
        lot = std::make_unique<GeneratedLot>(count);
    return *lot;
}

void BM_Evaluation(benchmark::State& state) {
    GeneratedLot& lot = LotOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new evaluation in each iteration, so every run starts from an empty one.
        CAuswertung evaluation(*lot.db);
        benchmark::DoNotOptimize(evaluation.Run(lot.lotId));
    }
    // Passes the point count to Complexity(), which fits the growth from one size to the next.
    state.SetComplexityN(state.range(0));
}

void BM_Compensation(benchmark::State& state) {
    GeneratedLot& lot = LotOf(static_cast<int>(state.range(0)));
    CAuswertung evaluation(*lot.db);
    // The evaluation runs once, outside the loop; each iteration then fills the compensation and
    // compensates the same evaluation again.
    evaluation.Run(lot.lotId);
    CAusgleichsberechnung compensation;
    for (auto _ : state) {
        compensation.Fill(evaluation);
        CompensatePoints(evaluation);
        benchmark::DoNotOptimize(evaluation.deductionList.size());
    }
    // The counters show the list sizes left by the last iteration.
    state.counters["compensated"] = static_cast<double>(evaluation.compensationList.size());
    state.counters["below"] = static_cast<double>(evaluation.deductionList.size());
    state.SetComplexityN(state.range(0));
}

void BM_Deduction(benchmark::State& state) {
    GeneratedLot& lot = LotOf(static_cast<int>(state.range(0)));
    CAuswertung evaluation(*lot.db);
    CAusgleichsberechnung compensation;
    // Loading and compensating happen once, so only opening and computing the deduction result are
    // timed.
    LoadEvaluation(evaluation, compensation, lot.lotId);
    CompensatePoints(evaluation);
    std::string total;
    for (auto _ : state) {
        OpenDeductionResult(evaluation);
        total = ComputeDeductionResult(evaluation).total;
        benchmark::DoNotOptimize(total);
    }
    // The label shows the total kept from the last iteration.
    state.SetLabel("total " + total);
    state.SetComplexityN(state.range(0));
}

} // namespace

// Each benchmark runs at all three sizes, reports milliseconds and fits a complexity curve.
BENCHMARK(BM_Evaluation)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_Compensation)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_Deduction)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
