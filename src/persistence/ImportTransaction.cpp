/*
 * Wraps one import's writes in a single transaction. Opening and committing both go through the
 * store's Guard, so an engine error turns into false.
 */
#include "persistence/ImportTransaction.h"

#include "persistence/CDb.h"

#include <optional>

bool WriteAllOrNothing(CDb& db, const std::function<bool()>& writes) {
    const bool wasModified = db.IsModified();
    std::optional<SqliteTransaction> transaction;
    if (!db.Guard(
            [&] {
                transaction.emplace(db.Connection());
                return true;
            },
            false))
        return false;
    const bool written = writes() && db.Guard(
                                         [&] {
                                             transaction->Commit();
                                             return true;
                                         },
                                         false);
    if (!written) {
        transaction.reset();
        // Resetting the optional destroys the uncommitted transaction before the modified flag is
        // restored to its value on entry.
        db.SetModified(wasModified);
    }
    return written;
}
