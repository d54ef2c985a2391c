/*
 * Checks the Version row of a freshly opened database and, on request, upgrades an older one. Run
 * reads the version state: Missing and Conflict set the error flag and cancel, Current passes, and
 * Older keeps the number and asks the user. On Yes, Upgrade opens one transaction, tests that the
 * version row can be written, and runs the structural pass over UpgradeEntries from StartEntry.
 * Unless that pass set the error flag, it then runs the data pass and writes the version row the
 * data pass collected. RunUpdateDialog returns both the result and the error flag.
 */
#include "persistence/DialogUpdate.h"

#include "base/DateText.h"
#include "persistence/UpgradeSteps.h"
#include "persistence/VersionCheck.h"

namespace {

// Limits each Version statement to the row with the lowest rowid.
const char* const kFirstRow = " WHERE rowid = (SELECT MIN(rowid) FROM \"Version\")";

// Whether a failing step of an entry stops the passes, and whether it sets the error flag.
bool StructureFailureSetsErrorFlag(const UpgradeEntry& entry) {
    return entry.first <= 12;
}
bool StructureFailureIsChecked(const UpgradeEntry& entry) {
    // Example: an entry with first 14 is neither up to 12 nor from 17 on, so its failing structure
    // step is ignored. An entry with first 17 is checked, and its failure stops the pass without
    // setting the error flag.
    return entry.first <= 12 || entry.first >= 17;
}
bool DataFailureIsChecked(const UpgradeEntry& entry) {
    // Data failures of entries after 17 never stop the pass.
    return entry.first <= 17;
}

} // namespace

CDialogUpdate::Result CDialogUpdate::Run() {
    try {
        const VersionState state = ReadVersionState(db_.Connection());
        switch (state.standing) {
        case VersionStanding::Missing:
            db_.prompter().Show("Versions-Informationen konnten nicht gelesen werden!",
                                MessageIcon::Warning);
            errorFlag_ = true;
            return Result::Cancel;
        case VersionStanding::Conflict:
            db_.prompter().Show(kVersionConflictText, MessageIcon::Warning);
            errorFlag_ = true;
            return Result::Cancel;
        case VersionStanding::Current:
            return Result::OK;
        case VersionStanding::Older:
            versionNumber_ = state.number;
            break;
        }
    } catch (const DbError& error) {
        db_.ShowOperationError(error);
        errorFlag_ = true;
        return Result::Cancel;
    }
    // Only the Older case reaches this question.
    const auto answer = db_.prompter().Show("Die Datenbank ist veraltet!\n"
                                            "Soll ein Update durchgeführt werden?",
                                            MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return Result::Cancel;
    return Upgrade();
}

// The whole upgrade runs in one transaction on the working copy: it is kept when the chain
// completed; a failure that sets the error flag, and any engine error, leave the working
// copy as it was, so that a later open starts the chain from the same version again.
CDialogUpdate::Result CDialogUpdate::Upgrade() {
    ShowProgress("Update läuft. Bitte etwas Geduld...");
    try {
        SqliteConnection& connection = db_.Connection();
        SqliteTransaction transaction(connection);
        // A no-op write proves the Version row exists and can be written before any step changes
        // the database.
        if (!VersionRowEditable()) {
            db_.prompter().Show("Version konnte nicht aktualisiert werden!", MessageIcon::Warning);
            errorFlag_ = true;
        } else {
            UpgradeContext context(connection, db_.prompter());
            RunStructuralPass(context);
            // The data pass is skipped once a structural failure has set the error flag.
            if (!errorFlag_)
                RunDataPass(context);
        }
        if (errorFlag_) {
            db_.prompter().Show("Update fehlgeschlagen!", MessageIcon::Warning);
        } else {
            WriteVersionRow();
            transaction.Commit();
        }
    } catch (const DbError& error) {
        db_.ShowOperationError(error);
        errorFlag_ = true;
        return Result::Cancel;
    }
    // This point is also reached after "Update fehlgeschlagen!", returning OK; the caller gets the
    // error flag separately through RunUpdateDialog.
    db_.SetModified();
    return Result::OK;
}

void CDialogUpdate::RunStructuralPass(UpgradeContext& context) {
    const auto& entries = UpgradeEntries();
    const int start = StartEntry(versionNumber_);
    // A negative start means no entry applies to this version, and the pass does nothing.
    if (start < 0)
        return;
    for (size_t i = static_cast<size_t>(start); i < entries.size(); ++i) {
        const UpgradeEntry& entry = entries[i];
        // Example: at version 20, an entry with structureUpTo 18 is skipped, as is any entry
        // without a structure step.
        if (!entry.structure || versionNumber_ > entry.structureUpTo)
            continue;
        if (entry.structure(context) || !StructureFailureIsChecked(entry))
            continue;
        if (StructureFailureSetsErrorFlag(entry))
            errorFlag_ = true;
        // Any checked failure ends the pass, whether or not it set the error flag.
        return;
    }
}

void CDialogUpdate::RunDataPass(UpgradeContext& context) {
    const auto& entries = UpgradeEntries();
    const int start = StartEntry(versionNumber_);
    if (start < 0)
        return;
    for (size_t i = static_cast<size_t>(start); i < entries.size(); ++i) {
        const UpgradeEntry& entry = entries[i];
        ShowProgress(EntryLabel(entry));
        // Only entries from 15 on carry a new version. If every applied entry is older, newDatum_
        // stays empty and WriteVersionRow leaves the row alone.
        if (entry.first >= 15) {
            newVersNr_ = entry.version;
            newDatum_ = IsoDateTime(entry.year, entry.month, entry.day);
        }
        // The version fields are taken before the data step runs, so an entry whose failure is
        // ignored still advances the version that gets written.
        if (!entry.data || entry.data(context) || !DataFailureIsChecked(entry))
            continue;
        errorFlag_ = true;
        return;
    }
}

bool CDialogUpdate::VersionRowEditable() {
    try {
        db_.Connection().Execute(std::string("UPDATE \"Version\" SET VersNr = VersNr") + kFirstRow);
        // Exactly one changed row shows the first Version row exists and accepted the write.
        return db_.Connection().Changes() == 1;
    } catch (const DbError&) {
        return false;
    }
}

void CDialogUpdate::WriteVersionRow() {
    if (newDatum_.empty())
        return; // no entry set a new version (1.3 has none): the row stays as it is
    auto statement = db_.Connection().Prepare(
        std::string("UPDATE \"Version\" SET VersNr = ?, Datum = ?") + kFirstRow);
    statement.BindText(1, newVersNr_);
    statement.BindText(2, newDatum_);
    statement.Step();
}

void CDialogUpdate::ShowProgress(const std::string& text) {
    label_ = text;
    db_.ShowProgress(text);
}

VersionCheckResult RunUpdateDialog(CDb& db) {
    CDialogUpdate dialog(db);
    const bool ok = dialog.Run() == CDialogUpdate::Result::OK;
    return {ok, dialog.ErrorFlag()};
}
