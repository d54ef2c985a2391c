#include "CliCommands.h"

#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "reports/Localise.h"
#include "reports/LotDataDocument.h"
#include "reports/PrintSetup.h"
#include "reports/SheetDocument.h"

#ifdef STRATANA_CLI_PDF
#include "reports/qt/ReportOutput.h"
#endif

#include <memory>
#include <ostream>

namespace {

constexpr const char* kUsage =
    "report sheets --lot ID --pdf FILE [--without-header] [--without-agan] | "
    "report sheet --sheet ID --pdf FILE [--without-header] [--without-agan] | "
    "report lot --lot ID --pdf FILE";

using DocumentPtr = std::unique_ptr<ReportDocument>;

// One kind of report: the options it takes and how it is built from the open database.
// Building shows its own messages and returns nullptr on failure.
struct ReportKind {
    const char* name;
    const char* idOption;
    std::vector<std::string> printOptions;
    DocumentPtr (*build)(CliContext& context, CDb& db, const PrintSetup& setup, long id);
};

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

DocumentPtr BuildSheets(CliContext& context, CDb& db, const PrintSetup& setup, long lotId) {
    if (!SelectLot(context, db, lotId))
        return nullptr;
    auto document = std::make_unique<SheetDocument>(db, setup);
    const auto sheets = SheetsInPrintOrder(db, db.currentLot);
    if (sheets.empty()) {
        context.err << "Die Bauleistung " << lotId << " hat keine Aufmaßblätter.\n";
        return nullptr;
    }
    for (int32_t sheet : sheets)
        if (!document->AddSheet(sheet))
            return nullptr;
    return document;
}

DocumentPtr BuildSheet(CliContext& context, CDb& db, const PrintSetup& setup, long sheetId) {
    CAufmassblatt sheet;
    if (!GetSheet(db, static_cast<int32_t>(sheetId), sheet)) {
        context.err << "Aufmaßblatt " << sheetId << " existiert nicht.\n";
        return nullptr;
    }
    if (!SelectLot(context, db, sheet.Bauleistung_ID))
        return nullptr;
    auto document = std::make_unique<SheetDocument>(db, setup);
    if (!document->AddSheet(sheet.Aufmassblatt_ID))
        return nullptr;
    return document;
}

DocumentPtr BuildLot(CliContext& context, CDb& db, const PrintSetup&, long lotId) {
    LotDataSheetData data;
    if (!LoadLotDataSheet(db, static_cast<int32_t>(lotId), data)) {
        context.err << "Bauleistung " << lotId << " existiert nicht.\n";
        return nullptr;
    }
    return std::make_unique<LotDataDocument>(std::move(data));
}

// Further reports join this table.
const std::vector<ReportKind>& ReportKinds() {
    static const std::vector<ReportKind> kinds = {
        {"sheets", "--lot", {"--without-header", "--without-agan"}, BuildSheets},
        {"sheet", "--sheet", {"--without-header", "--without-agan"}, BuildSheet},
        {"lot", "--lot", {}, BuildLot},
    };
    return kinds;
}

// The print options start from the default settings; the flags switch them on.
void ApplyPrintFlags(const CommandArgs& args, PrintOptions& options) {
    options.sheetWithoutHeader |= args.HasFlag("--without-header");
    options.sheetWithoutSignatures |= args.HasFlag("--without-agan");
    options.withoutPreparedByContractor |= args.HasFlag("--without-an");
    options.withoutCheckedByClient |= args.HasFlag("--without-ag");
    options.markProblems |= args.HasFlag("--mark");
}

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
    for (const auto& candidate : ReportKinds())
        if (args.positional[0] == candidate.name)
            kind = &candidate;
    if (!kind)
        return Usage(context, "Unbekannter Bericht: " + args.positional[0]);
    for (const auto& flag : args.flags) {
        bool known = false;
        for (const auto& option : kind->printOptions)
            known = known || option == flag;
        if (!known)
            return Usage(context, "Option " + flag + " gilt nicht für report " + kind->name);
    }
    const auto id = args.IntOption(kind->idOption);
    if (!id)
        return Usage(context,
                     std::string("report ") + kind->name + " braucht " + kind->idOption + " ID");
    const auto pdf = args.Option("--pdf");
    if (!pdf || pdf->empty())
        return Usage(context, std::string("report ") + kind->name + " braucht --pdf FILE");

#ifndef STRATANA_CLI_PDF
    context.err << "Dieses stratana-cli wurde ohne Qt gebaut und schreibt keine PDF-Dateien.\n";
    return 1;
#else
    EnsurePaintingApplication();
    SetDecimalSeparator(SystemDecimalSeparator());
    return WithReadOnlyDatabase(context, [&](CDb& db) {
        const std::string programDirectory = ExecutableDirectory();
        PrintSetup setup = MakePrintSetup(
            db.defaults.row, ReadInstallationSettings(programDirectory), programDirectory);
        ApplyPrintFlags(args, setup.options);
        const DocumentPtr document = kind->build(context, db, setup, *id);
        if (!document)
            return 1;
        std::string error;
        if (!WriteReportPdf(*document, *pdf, error)) {
            context.err << error << "\n";
            return 1;
        }
        const int pages = document->PageCount();
        context.out << *pdf << ": " << pages << (pages == 1 ? " Seite" : " Seiten") << "\n";
        return 0;
    });
#endif
}
