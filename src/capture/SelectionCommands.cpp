/*
 * Reads and changes the current project, lot and sheet held by CDb. Choosing compares the new
 * value with the current one and marks the store modified only on a change. Each delete asks its
 * question through the store's prompter and runs the removal only on Yes. The removal clears the
 * selection only after the store reports success, so a refused delete leaves the selection as it
 * was.
 */
#include "capture/SelectionCommands.h"

#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetDeletion.h"

namespace {

// Asks with Yes/No/Cancel; Yes runs `remove`.
template <class Remove> DeleteOutcome AskAndDelete(CDb& db, const char* question, Remove remove) {
    // Every answer other than Yes and No, such as Cancel, yields Cancelled.
    switch (db.prompter().Show(question, MessageIcon::Question, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        return remove() ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
    case MessageAnswer::No:
        return DeleteOutcome::Declined;
    default:
        return DeleteOutcome::Cancelled;
    }
}

} // namespace

int32_t LotToSelect(const std::vector<CBauleistung>& lots, int32_t currentLot) {
    for (const auto& lot : lots)
        if (lot.Bauleistung_ID == currentLot)
            return currentLot;
    // Example: lots with keys 7 and 9 and current lot 9 give 9; current lot 4 gives 7; no lots
    // give -1.
    return lots.empty() ? -1 : lots.front().Bauleistung_ID;
}

bool ChooseProject(CDb& db, int32_t projectId) {
    if (projectId == db.currentProject)
        return false;
    db.currentProject = projectId;
    db.currentLot = -1;
    db.SetModified();
    return true;
}

bool ChooseLot(CDb& db, int32_t lotId) {
    if (lotId == db.currentLot)
        return false;
    db.currentLot = lotId;
    db.SetModified();
    return true;
}

DeleteOutcome DeleteCurrentProject(CDb& db) {
    return AskAndDelete(db, "Soll die Baumaßnahme wirklich gelöscht werden?", [&] {
        if (!DeleteProjectWithDependents(db, db.currentProject))
            return false;
        db.currentProject = db.currentLot = db.currentSheet = -1;
        return true;
    });
}

DeleteOutcome DeleteCurrentLot(CDb& db) {
    return AskAndDelete(db, "Soll die Bauleistung wirklich gelöscht werden?", [&] {
        if (!DeleteLotWithDependents(db, db.currentLot))
            return false;
        db.currentLot = db.currentSheet = -1;
        return true;
    });
}

DeleteOutcome DeleteSheetAfterQuestion(CDb& db, int32_t sheetId) {
    // The sheet becomes current before the question and stays current on No, Cancel or a failed
    // delete.
    db.currentSheet = sheetId;
    return AskAndDelete(db, "Soll das Aufmaßblatt wirklich gelöscht werden?", [&] {
        if (!DeleteSheetWithRows(db, sheetId))
            return false;
        db.currentSheet = -1;
        return true;
    });
}
