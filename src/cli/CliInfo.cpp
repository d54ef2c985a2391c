/*
 * Two commands work on the database directory of the context. init creates a fresh database there
 * and prints the directory. info opens it read-only and prints the directory, the stored version
 * and the row count of every table. Both return 0 on success and 1 on failure.
 */
#include "CliCommands.h"

#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/InitialDatabase.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/WorkingCopy.h"

#include <ostream>

int CommandInit(CliContext& context, const CommandArgs&) {
    std::string error;
    if (!CreateInitialDatabaseIn(context.dbDirectory, error)) {
        context.err << error << "\n";
        return 1;
    }
    context.out << context.dbDirectory << "\n";
    return 0;
}

int CommandInfo(CliContext& context, const CommandArgs&) {
    return WithReadOnlyDatabase(context, [&](CDb& db) {
        return db.Guard(
            [&] {
                auto& connection = db.Connection();
                // An empty version table prints an empty version instead of failing.
                const auto version = table_access::SelectAll(connection, VersionTable());
                context.out << "directory: " << context.dbDirectory << "\n";
                context.out << "version: " << (version.empty() ? "" : version.front().VersNr)
                            << "\n";
                for (const auto& table : AllTables())
                    context.out << table.name << ": "
                                << table_access::CountRows(connection, table.name) << "\n";
                return 0;
            },
            1);
    });
}
