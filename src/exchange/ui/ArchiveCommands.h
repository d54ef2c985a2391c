#pragma once

#include "exchange/ArchiveImport.h"
#include "persistence/CDb.h"

#include <optional>

class QWidget;

// The archive commands of the selection view with their windows. Messages and questions go
// to the store's prompter.

// "Baumaßnahme e&xportieren...": the save dialog with the proposed name, the question
// before an existing file is replaced, then the export under the wait cursor. True when the
// archive was written.
bool ExportProjectWithDialogs(CDb& db, int32_t projectId, QWidget* parent);

// "Baumaßnahme &importieren...": the open dialog with its preview, then the import under
// the wait cursor, with the name-conflict dialogs. Nullopt when the dialog was cancelled.
std::optional<ImportResult> ImportProjectWithDialogs(CDb& db, QWidget* parent);
