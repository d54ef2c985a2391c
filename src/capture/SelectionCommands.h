#pragma once

#include "persistence/CDb.h"
#include "records/LotRecords.h"

#include <cstdint>
#include <vector>

// The decisions of the selection view on the store's current selection: choosing a project
// or a lot, and deleting with the question first.

// The lot to select after the lots were reloaded: the current one when listed, otherwise
// the first one, -1 when there is none.
int32_t LotToSelect(const std::vector<CBauleistung>& lots, int32_t currentLot);

// A project (lot) that differs from the current one becomes current and marks the store
// modified; choosing a project clears the current lot. True when the selection changed.
bool ChooseProject(CDb& db, int32_t projectId);
bool ChooseLot(CDb& db, int32_t lotId);

enum class DeleteOutcome {
    Deleted,   // Yes, and the deletion succeeded
    Declined,  // No
    Cancelled, // Cancel
    Failed,    // Yes, but the store refused (its message was shown)
};

// "Soll die Baumaßnahme wirklich gelöscht werden?": Yes deletes the current project with
// everything below it and clears the current project, lot and sheet.
DeleteOutcome DeleteCurrentProject(CDb& db);
// "Soll die Bauleistung wirklich gelöscht werden?": Yes deletes the current lot with
// everything below it and clears the current lot and sheet.
DeleteOutcome DeleteCurrentLot(CDb& db);
// Makes the sheet current, then "Soll das Aufmaßblatt wirklich gelöscht werden?": Yes
// deletes it with its rows and points, renumbers the lot's higher sheets and clears the
// current sheet.
DeleteOutcome DeleteSheetAfterQuestion(CDb& db, int32_t sheetId);
