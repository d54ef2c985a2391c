// export-project and import-project: the project archive on the command line.
#include "CliCommands.h"

#include "base/Files.h"
#include "exchange/ArchiveExport.h"
#include "exchange/ArchiveImport.h"
#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"

#include <ostream>

namespace {

// Usage texts printed on status 2; they match the usage strings of the command table.
const char* const kExportUsage = "usage: export-project --project ID --out FILE [--force]\n";
const char* const kImportUsage = "usage: import-project FILE [--rename NAME | --replace]\n";

// Without an option a name conflict ends the import; --rename and --replace answer the first
// conflict. A renamed project that meets another conflict ends the import too.
class CliConflictPolicy {
public:
    // The options are read once at construction. rename_ is set whenever --rename was given, even
    // with an empty value.
    CliConflictPolicy(CliContext& context, const CommandArgs& args)
        : context_(context), rename_(args.Option("--rename")), replace_(args.HasFlag("--replace")) {
    }

    // Only the first call can return Replace or Rename, with Replace checked first. answered_ is
    // set on every call, so any later conflict takes the abort branch and prints the message
    // whatever the options.
    NameConflictDecision operator()(const CBaumassnahme& existing, const std::string& importName) {
        const bool first = !answered_;
        answered_ = true;
        if (first && replace_)
            return {NameConflictChoice::Replace, {}};
        if (first && rename_)
            return {NameConflictChoice::Rename, *rename_};
        context_.err << NameConflictText() << "\n"
                     << "Baumaßnahme " << existing.Baumassnahme_ID << " heißt bereits \""
                     << importName << "\" (--rename NAME oder --replace).\n";
        return {NameConflictChoice::Abort, {}};
    }

private:
    CliContext& context_;
    std::optional<std::string> rename_;
    bool replace_;
    bool answered_ = false;
};

} // namespace

// Usage is checked before the database is touched: --project must be a whole number, --out must be
// non-empty and no positional arguments are allowed. An existing output file is refused without
// --force before the working copy is taken.
int CommandExportProject(CliContext& context, const CommandArgs& args) {
    const auto project = args.IntOption("--project");
    const auto out = args.Option("--out");
    if (!project || !out || out->empty() || !args.positional.empty()) {
        context.err << kExportUsage;
        return 2;
    }
    if (FileExists(*out) && !args.HasFlag("--force")) {
        context.err << "Die Datei " << *out << " existiert bereits (--force überschreibt sie).\n";
        return 1;
    }
    return WithWorkingCopy(context, [&](CDb& db) {
        CBaumassnahme existing;
        // The long from IntOption is range-checked before narrowing, so an ID beyond int32 is
        // reported as missing instead of wrapping to another ID.
        if (*project < INT32_MIN || *project > INT32_MAX ||
            !GetProject(db, static_cast<int32_t>(*project), existing)) {
            context.err << "Baumaßnahme " << *project << " existiert nicht.\n";
            return 1;
        }
        // On 0, WithWorkingCopy saves only if the database reports modifications; a failed export
        // returns 1.
        return ExportProject(db, existing.Baumassnahme_ID, *out) ? 0 : 1;
    });
}

int CommandImportProject(CliContext& context, const CommandArgs& args) {
    // Giving --rename and --replace together is a usage error, so the policy never has to choose
    // between them.
    if (args.positional.size() != 1 || (args.Option("--rename") && args.HasFlag("--replace"))) {
        context.err << kImportUsage;
        return 2;
    }
    const std::string& path = args.positional[0];
    return WithWorkingCopy(context, [&](CDb& db) {
        CliConflictPolicy policy(context, args);
        // std::ref hands over the policy by reference, so answered_ persists across all conflicts
        // of one import instead of living in a copy.
        const ImportResult result = ImportProjectFile(db, path, std::ref(policy));
        // Any status other than Imported returns 1, so WithWorkingCopy saves none of the import's
        // changes.
        if (result.status != ImportStatus::Imported)
            return 1;
        context.out << "project " << result.projectId << "\n";
        // One line per lot key, old then new; like the project line, it reaches stdout only after
        // the save.
        for (const auto& [oldKey, newKey] : result.lotKeys)
            context.out << "lot " << oldKey << " " << newKey << "\n";
        return 0;
    });
}
