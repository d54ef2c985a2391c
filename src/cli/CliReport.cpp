/*
 * The report command writes a lot, a sheet or an evaluation as a PDF file, and the profile
 * optionally as an SVG file. ReportKinds is a table of kinds, and CommandReport picks one by its
 * positional name and checks every flag and option against it. It then opens the database
 * read-only and builds the print setup from the stored defaults, the installation settings and the
 * flags. The kind's build function makes the document that is written out. The evaluation-based
 * kinds share LoadEvaluationReport, which selects the lot on the database and loads evaluation and
 * compensation into one EvaluationReport.
 */
#include "CliCommands.h"

#include "base/Files.h"
#include "base/Localise.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/DeductionResult.h"
#include "evaluation/EvaluationLoad.h"
#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "reports/BillingDocuments.h"
#include "reports/LotDataDocument.h"
#include "reports/PrintSetup.h"
#include "reports/ProfileReport.h"
#include "reports/SheetDocument.h"

#ifdef STRATANA_CLI_PDF
#include "reports/qt/ReportOutput.h"
#endif

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>

namespace {

// Usage prints this after every usage error; each alternative lists the options its row in
// ReportKinds accepts.
constexpr const char* kUsage =
    "report sheets --lot ID --pdf FILE [--without-header] [--without-agan] | "
    "report sheet --sheet ID --pdf FILE [--without-header] [--without-agan] | "
    "report lot --lot ID --pdf FILE | "
    "report evaluation --lot ID [--range ABRBER_ID] --pdf FILE [--mark] [--without-an] "
    "[--without-ag] [--profile] | "
    "report profile --lot ID [--range ABRBER_ID] --pdf FILE | --svg FILE | "
    "report compensation --lot ID --pdf FILE [--without-an] [--without-ag] | "
    "report deduction --lot ID --pdf FILE [--without-an] [--without-ag]";

using DocumentPtr = std::unique_ptr<ReportDocument>;

// One kind of report: the options it takes and how it is built from the open database.
// Building shows its own messages and returns nullptr on failure.
struct ReportKind {
    // Matched against the single positional argument of the command.
    const char* name;
    // The required option whose integer value reaches build as id.
    const char* idOption;
    // The valueless flags this kind accepts; any other flag is a usage error.
    std::vector<std::string> printOptions;
    // Options with a value besides the key and "--pdf".
    std::vector<std::string> valueOptions;
    // Gets the whole argument set besides the id, so it can read value options such as --range.
    DocumentPtr (*build)(CliContext& context, CDb& db, const PrintSetup& setup, long id,
                         const CommandArgs& args);
    // Written as an SVG file (its first page) with "--svg FILE" in place of "--pdf FILE".
    bool svg = false;
};

// Sets db.currentProject and db.currentLot from the lot's row, which later steps use; for example,
// BuildSheets lists the sheets of db.currentLot. An unknown lot prints a message and gives false.
bool SelectLot(CliContext& context, CDb& db, long lotId) {
    CBauleistung lot;
    if (!GetLot(db, static_cast<int32_t>(lotId), lot)) {
        context.err << "Bauleistung " << lotId << " existiert nicht.\n";
        return false;
    }
    db.currentProject = lot.Baumassnahme_ID;
    db.currentLot = lot.Bauleistung_ID;
    return true;
}

DocumentPtr BuildSheets(CliContext& context, CDb& db, const PrintSetup& setup, long lotId,
                        const CommandArgs&) {
    if (!SelectLot(context, db, lotId))
        return nullptr;
    auto document = std::make_unique<SheetDocument>(db, setup);
    // A lot without sheets is an error, not an empty document.
    const auto sheets = SheetsInPrintOrder(db, db.currentLot);
    if (sheets.empty()) {
        context.err << "Die Bauleistung " << lotId << " hat keine Aufmaßblätter.\n";
        return nullptr;
    }
    // A sheet that cannot be added drops the whole document.
    for (int32_t sheet : sheets)
        if (!document->AddSheet(sheet))
            return nullptr;
    return document;
}

DocumentPtr BuildSheet(CliContext& context, CDb& db, const PrintSetup& setup, long sheetId,
                       const CommandArgs&) {
    CAufmassblatt sheet;
    if (!GetSheet(db, static_cast<int32_t>(sheetId), sheet)) {
        context.err << "Aufmaßblatt " << sheetId << " existiert nicht.\n";
        return nullptr;
    }
    // The lot comes from the sheet's row, so --sheet alone is enough to select project and lot.
    if (!SelectLot(context, db, sheet.Bauleistung_ID))
        return nullptr;
    auto document = std::make_unique<SheetDocument>(db, setup);
    if (!document->AddSheet(sheet.Aufmassblatt_ID))
        return nullptr;
    return document;
}

// Uses no print setup; the lot data document is made from the loaded data alone.
DocumentPtr BuildLot(CliContext& context, CDb& db, const PrintSetup&, long lotId,
                     const CommandArgs&) {
    LotDataSheetData data;
    if (!LoadLotDataSheet(db, static_cast<int32_t>(lotId), data)) {
        context.err << "Bauleistung " << lotId << " existiert nicht.\n";
        return nullptr;
    }
    return std::make_unique<LotDataDocument>(std::move(data));
}

// The evaluation of a lot as the evaluation view holds it after opening, owned together
// with the report that prints it.
class EvaluationReport : public ReportDocument {
public:
    // The evaluation is bound to db, the compensation starts default-constructed and report stays
    // empty until a builder sets it.
    explicit EvaluationReport(CDb& db) : evaluation(db) {}
    // The forwarding methods dereference report; each builder that returns an EvaluationReport
    // sets it before returning.
    std::string Title() const override { return report->Title(); }
    int PageCount() const override { return report->PageCount(); }
    void DrawPage(Surface& surface, int page) override { report->DrawPage(surface, page); }

    CAuswertung evaluation;
    CAusgleichsberechnung compensation;
    // Declared last, so it is destroyed before the evaluation and compensation that were passed to
    // it.
    DocumentPtr report;
};

std::unique_ptr<EvaluationReport> LoadEvaluationReport(CliContext& context, CDb& db, long lotId) {
    // SelectLot narrows the id to int32_t, so values outside that range are refused before the
    // cast.
    if (lotId < std::numeric_limits<int32_t>::min() ||
        lotId > std::numeric_limits<int32_t>::max() || !SelectLot(context, db, lotId))
        return nullptr;
    auto document = std::make_unique<EvaluationReport>(db);
    // Loads both the evaluation and the compensation of db.currentLot, the lot SelectLot has just
    // set.
    if (!LoadEvaluation(document->evaluation, document->compensation, db.currentLot)) {
        context.err << "Bauleistung " << lotId << " existiert nicht.\n";
        return nullptr;
    }
    return document;
}

// The evaluation with the billing range of "--range" chosen (the whole lot without it).
std::unique_ptr<EvaluationReport> LoadEvaluationOfRange(CliContext& context, CDb& db, long lotId,
                                                        const CommandArgs& args) {
    // CommandReport has already checked that a given --range is an integer from 0 to 32767. That
    // check makes this dereference and the int16_t cast below hold. Without --range, -1 selects
    // the whole lot.
    const long range = args.Option("--range") ? *args.IntOption("--range") : -1;
    auto document = LoadEvaluationReport(context, db, lotId);
    if (!document)
        return nullptr;
    // For example, a --range key that belongs to another lot prints this message and the report
    // ends with exit code 1.
    if (!document->evaluation.SelectBillingRange(static_cast<int16_t>(range))) {
        context.err << "Abrechnungsbereich " << range << " gehört nicht zur Bauleistung " << lotId
                    << ".\n";
        return nullptr;
    }
    return document;
}

DocumentPtr BuildEvaluation(CliContext& context, CDb& db, const PrintSetup& setup, long lotId,
                            const CommandArgs& args) {
    auto document = LoadEvaluationOfRange(context, db, lotId, args);
    if (document)
        document->report = std::make_unique<EvaluationDocument>(db, setup, document->evaluation);
    return document;
}

DocumentPtr BuildProfile(CliContext& context, CDb& db, const PrintSetup& setup, long lotId,
                         const CommandArgs& args) {
    auto document = LoadEvaluationOfRange(context, db, lotId, args);
    if (document)
        document->report = std::make_unique<ProfileDocument>(db, setup, document->evaluation);
    return document;
}

DocumentPtr BuildCompensation(CliContext& context, CDb& db, const PrintSetup& setup, long lotId,
                              const CommandArgs&) {
    auto document = LoadEvaluationReport(context, db, lotId);
    if (!document)
        return nullptr;
    document->report = std::make_unique<CompensationDocument>(db, setup, document->evaluation,
                                                              document->compensation);
    return document;
}

// The deduction as the wizard leaves it: the billing thicknesses of the compensation, the
// deduction list of the point compensation and the stored settings and partial areas.
DocumentPtr BuildDeduction(CliContext& context, CDb& db, const PrintSetup& setup, long lotId,
                           const CommandArgs&) {
    auto document = LoadEvaluationReport(context, db, lotId);
    if (!document)
        return nullptr;
    // Runs before the document is made, so DeductionDocument gets the evaluation in its prepared
    // state.
    PrepareStoredDeduction(document->evaluation, document->compensation);
    document->report = std::make_unique<DeductionDocument>(db, setup, document->evaluation);
    return document;
}

// Further reports join this table.
const std::vector<ReportKind>& ReportKinds() {
    // Built once on first call; profile is the only kind with svg set.
    static const std::vector<ReportKind> kinds = {
        {"sheets", "--lot", {"--without-header", "--without-agan"}, {}, BuildSheets},
        {"sheet", "--sheet", {"--without-header", "--without-agan"}, {}, BuildSheet},
        {"lot", "--lot", {}, {}, BuildLot},
        {"evaluation",
         "--lot",
         {"--mark", "--without-an", "--without-ag", "--profile"},
         {"--range"},
         BuildEvaluation},
        {"profile", "--lot", {}, {"--range"}, BuildProfile, true},
        {"compensation", "--lot", {"--without-an", "--without-ag"}, {}, BuildCompensation},
        {"deduction", "--lot", {"--without-an", "--without-ag"}, {}, BuildDeduction},
    };
    return kinds;
}

// The print options start from the default settings; the flags switch them on.
void ApplyPrintFlags(const CommandArgs& args, PrintOptions& options) {
    // With |= a flag can only switch a setting on; a missing flag never switches a default off.
    // CommandReport has already refused flags that a kind does not take.
    options.sheetWithoutHeader |= args.HasFlag("--without-header");
    options.sheetWithoutSignatures |= args.HasFlag("--without-agan");
    options.withoutPreparedByContractor |= args.HasFlag("--without-an");
    options.withoutCheckedByClient |= args.HasFlag("--without-ag");
    options.markProblems |= args.HasFlag("--mark");
    options.printProfile |= args.HasFlag("--profile");
}

// An empty problem prints only the usage text; the exit code is always 2.
int Usage(CliContext& context, const std::string& problem) {
    if (!problem.empty())
        context.err << problem << "\n";
    context.err << "usage: " << kUsage << "\n";
    return 2;
}

} // namespace

int CommandReport(CliContext& context, const CommandArgs& args) {
    if (args.positional.size() != 1)
        return Usage(context, "");
    const ReportKind* kind = nullptr;
    // An unknown name is a usage error that names it.
    for (const auto& candidate : ReportKinds())
        if (args.positional[0] == candidate.name)
            kind = &candidate;
    if (!kind)
        return Usage(context, "Unbekannter Bericht: " + args.positional[0]);
    // Each flag must be one of the kind's print options; for example, --mark is refused for report
    // sheets.
    for (const auto& flag : args.flags) {
        bool known = false;
        for (const auto& option : kind->printOptions)
            known = known || option == flag;
        if (!known)
            return Usage(context, "Option " + flag + " gilt nicht für report " + kind->name);
    }
    for (const auto& [option, value] : args.options) {
        // Accepted keys are the kind's id option, --pdf, --svg only for SVG kinds, and the kind's
        // value options.
        const bool known = option == kind->idOption || option == "--pdf" ||
                           (kind->svg && option == "--svg") ||
                           std::find(kind->valueOptions.begin(), kind->valueOptions.end(),
                                     option) != kind->valueOptions.end();
        if (!known)
            return Usage(context, "Option " + option + " gilt nicht für report " + kind->name);
    }
    if (args.Option("--range")) {
        const auto range = args.IntOption("--range");
        // A non-number or a value outside 0..32767 is refused here, before any database work.
        if (!range || *range < 0 || *range > std::numeric_limits<int16_t>::max())
            return Usage(context, "--range braucht den Schlüssel eines Abrechnungsbereichs");
    }
    const auto id = args.IntOption(kind->idOption);
    if (!id)
        return Usage(context,
                     std::string("report ") + kind->name + " braucht " + kind->idOption + " ID");
    const auto pdf = args.Option("--pdf");
    const auto svg = args.Option("--svg");
    // Both outputs together are a usage error. --svg was already refused for kinds without SVG, so
    // for those the output is the --pdf value.
    if (pdf && svg)
        return Usage(context, std::string("report ") + kind->name +
                                  " schreibt entweder --pdf FILE oder --svg FILE");
    const std::optional<std::string> output = pdf ? pdf : svg;
    if (!output || output->empty())
        return Usage(context, std::string("report ") + kind->name + " braucht " +
                                  (kind->svg ? "--pdf FILE oder --svg FILE" : "--pdf FILE"));

#ifndef STRATANA_CLI_PDF
    // All argument checks have run by now, so this build still reports usage errors with exit code
    // 2.
    context.err << "Dieses stratana-cli wurde ohne Qt gebaut und schreibt keine PDF-Dateien.\n";
    return 1;
#else
    // Both calls come before the database is opened and any document is built.
    EnsurePaintingApplication();
    SetDecimalSeparator(SystemDecimalSeparator());
    return WithReadOnlyDatabase(context, [&](CDb& db) {
        const std::string programDirectory = ExecutableDirectory();
        // Starts from the database's default row and the installation settings read beside the
        // executable; ApplyPrintFlags then adjusts its options.
        PrintSetup setup = MakePrintSetup(
            db.defaults.row, ReadInstallationSettings(programDirectory), programDirectory);
        ApplyPrintFlags(args, setup.options);
        // A null result ends with exit code 1 and no file written.
        const DocumentPtr document = kind->build(context, db, setup, *id, args);
        if (!document)
            return 1;
        std::string error;
        const bool written = svg ? WriteReportSvg(*document, *output, error)
                                 : WriteReportPdf(*document, *output, error);
        if (!written) {
            context.err << error << "\n";
            return 1;
        }
        // An SVG holds only the first page, so it reports one page. A 3-page PDF prints "out.pdf:
        // 3 Seiten", and a single page prints "Seite".
        const int pages = svg ? 1 : document->PageCount();
        context.out << *output << ": " << pages << (pages == 1 ? " Seite" : " Seiten") << "\n";
        return 0;
    });
#endif
}
