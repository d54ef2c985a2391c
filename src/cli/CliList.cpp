/*
 * The list command prints, tab-separated, one of three things: the projects, the lots of one
 * project or the sheets of one lot. Each is read from a database opened read-only for that call.
 * CommandList checks the single positional word and the integer option that word requires, then
 * hands the matching helper to WithReadOnlyDatabase. Exit code 2 marks wrong usage, 1 an unknown
 * lot and 0 success.
 */
#include "CliCommands.h"

#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "records/Stationing.h"

#include <ostream>

namespace {

int ListProjectsCommand(CliContext& context, CDb& db) {
    for (const auto& project : ListProjects(db))
        context.out << project.Baumassnahme_ID << "\t" << project.Name << "\n";
    return 0;
}

// The id comes in as long and is narrowed to the int32_t key type before the lookup.
int ListLotsCommand(CliContext& context, CDb& db, long projectId) {
    for (const auto& lot : ListLots(db, static_cast<int32_t>(projectId)))
        context.out << lot.Bauleistung_ID << "\t" << lot.Name << "\n";
    return 0;
}

int ListSheetsCommand(CliContext& context, CDb& db, long lotId) {
    CBauleistung lot;
    // The lot is read first. An unknown id ends with exit code 1 before any sheet is listed, and a
    // found lot supplies the station format for each sheet's start and end station.
    if (!GetLot(db, static_cast<int32_t>(lotId), lot)) {
        context.err << "Bauleistung " << lotId << " existiert nicht.\n";
        return 1;
    }
    const StationFormat format = StationFormatOf(lot);
    for (const auto& sheet : ListSheets(db, lot.Bauleistung_ID))
        context.out << sheet.Aufmassblatt_ID << "\t" << sheet.LfdNr << "\t"
                    << FormatStation(sheet.Station_Anfang, format) << "\t"
                    << FormatStation(sheet.Station_Ende, format) << "\n";
    return 0;
}

} // namespace

int CommandList(CliContext& context, const CommandArgs& args) {
    if (args.positional.size() != 1) {
        context.err << "usage: list projects | list lots --project ID | list sheets --lot ID\n";
        return 2;
    }
    const std::string& what = args.positional[0];
    if (what == "projects")
        return WithReadOnlyDatabase(context,
                                    [&](CDb& db) { return ListProjectsCommand(context, db); });
    if (what == "lots") {
        // An empty result gives exit code 2 before the database is opened.
        const auto project = args.IntOption("--project");
        if (!project) {
            context.err << "list lots braucht --project ID\n";
            return 2;
        }
        return WithReadOnlyDatabase(
            context, [&](CDb& db) { return ListLotsCommand(context, db, *project); });
    }
    if (what == "sheets") {
        const auto lot = args.IntOption("--lot");
        if (!lot) {
            context.err << "list sheets braucht --lot ID\n";
            return 2;
        }
        return WithReadOnlyDatabase(context,
                                    [&](CDb& db) { return ListSheetsCommand(context, db, *lot); });
    }
    // Any other word falls through to the usage text.
    context.err << "usage: list projects | list lots --project ID | list sheets --lot ID\n";
    return 2;
}
