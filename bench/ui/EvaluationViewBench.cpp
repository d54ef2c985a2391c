// The evaluation view on a generated lot of 100,000 points: loading the evaluation and the
// first paint of the window's rows (offscreen), next to `stratana-cli evaluate --json` on
// the same lot. The view should stay within twice the command's time.

#include "../GeneratedLot.h"

#include "Cli.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/EvaluationLoad.h"
#include "reports/EvaluationReport.h"
#include "reports/PrintSetup.h"
#include "reports/qt/QPainterSurface.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <sstream>

namespace {

constexpr int kPoints = 100000;

bench::GeneratedLot& Lot() {
    static bench::GeneratedLot lot(kPoints);
    return lot;
}

void BM_EvaluateJsonCommand(benchmark::State& state) {
    bench::GeneratedLot& lot = Lot();
    lot.db->Close(); // the command opens the file itself
    for (auto _ : state) {
        std::ostringstream out, err;
        const int status = RunCli({"--db-dir", lot.Directory(), "evaluate", "--lot",
                                   std::to_string(lot.lotId), "--json"},
                                  out, err);
        if (status != 0)
            state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_EvaluateJsonCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the view does when it opens: the evaluation with its compensation and deduction
// settings, then one window of rows painted.
void BM_ViewLoadAndFirstPaint(benchmark::State& state) {
    bench::GeneratedLot& lot = Lot();
    bench::SilentPrompter prompter;
    CDb db(prompter);
    if (!db.OpenReadOnly(DatabasePath(lot.Directory()))) {
        state.SkipWithError("cannot open the lot");
        return;
    }
    QImage image(1200, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        CAuswertung evaluation(db);
        CAusgleichsberechnung compensation;
        LoadEvaluation(evaluation, compensation, lot.lotId);
        image.fill(Qt::white);
        QPainter painter(&image);
        const double scale = 96 / 254.0;
        const QRectF area(8, 8, kEvaluationScreenWidth * scale,
                          EvaluationScreenLines(evaluation) * kEvaluationScreenLineHeight * scale);
        QPainterSurface surface(painter, area, 96, 96);
        const PrintSetup setup = ProgramPrintSetup(db.defaults.row);
        DrawEvaluationScreen(db, setup, surface, evaluation, 0,
                             static_cast<int>(800 / (kEvaluationScreenLineHeight * scale)) + 2);
    }
}
BENCHMARK(BM_ViewLoadAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
