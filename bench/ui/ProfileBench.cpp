// The thickness profile of a generated lot of 100,000 points written as a PDF page, next to
// the first page of the evaluation report of the same lot. The profile should stay within
// twice the time of that page.

#include "../GeneratedLot.h"

#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/EvaluationLoad.h"
#include "reports/BillingDocuments.h"
#include "reports/PrintSetup.h"
#include "reports/ProfileReport.h"
#include "reports/qt/PagedOutput.h"
#include "reports/qt/QPainterSurface.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kPoints = 100000;

// The lot opened once, evaluated as the view and the command line evaluate it.
struct LoadedLot {
    LoadedLot() : lot(kPoints), db(prompter), evaluation(db) {
        lot.db->Close(); // read as the reports read it
        if (!db.OpenReadOnly(DatabasePath(lot.Directory())) ||
            !LoadEvaluation(evaluation, compensation, lot.lotId))
            throw std::runtime_error("cannot load the generated lot");
        setup = ProgramPrintSetup(db.defaults.row);
    }
    bench::GeneratedLot lot;
    bench::SilentPrompter prompter;
    CDb db;
    CAuswertung evaluation;
    CAusgleichsberechnung compensation;
    PrintSetup setup;
};

LoadedLot& Loaded() {
    static LoadedLot loaded;
    return loaded;
}

// Draws one page of the document into a PDF in memory, as WriteReportPdf does.
size_t PdfOf(ReportDocument& document, int page) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(ReportPageLayout());
        QPainter painter(&writer);
        QPainterSurface surface = QPainterSurface::ForPagedDevice(painter, writer, 1200);
        document.DrawPage(surface, page);
    }
    return static_cast<size_t>(buffer.size());
}

void BM_EvaluationFirstPageToPdf(benchmark::State& state) {
    LoadedLot& loaded = Loaded();
    for (auto _ : state) {
        EvaluationDocument document(loaded.db, loaded.setup, loaded.evaluation);
        benchmark::DoNotOptimize(PdfOf(document, 1));
    }
}
BENCHMARK(BM_EvaluationFirstPageToPdf)->Unit(benchmark::kMillisecond)->MinTime(2);

// Reading the profile (the lot's objects with it) and drawing its page.
void BM_ProfileToPdf(benchmark::State& state) {
    LoadedLot& loaded = Loaded();
    for (auto _ : state) {
        ProfileDocument document(loaded.db, loaded.setup, loaded.evaluation);
        benchmark::DoNotOptimize(PdfOf(document, 1));
    }
}
BENCHMARK(BM_ProfileToPdf)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
