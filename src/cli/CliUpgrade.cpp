#include "CliCommands.h"

#include "persistence/CDb.h"
#include "persistence/VersionCheck.h"

#include <ostream>

// Opening the working copy runs the version check and, with --yes, the upgrade; the
// working-copy protocol then saves the upgraded database.
int CommandUpgrade(CliContext& context, const CommandArgs&) {
    return WithWorkingCopy(context, [&](CDb& db) {
        return db.Guard(
            [&] {
                const VersionState state = ReadVersionState(db.Connection());
                context.out << "version: " << state.versNr << "\n";
                return state.standing == VersionStanding::Current ? 0 : 1;
            },
            1);
    });
}
