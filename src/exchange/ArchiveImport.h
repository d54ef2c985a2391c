#pragma once

#include "exchange/ArchiveNameConflict.h"
#include "exchange/ArchiveRecords.h"
#include "persistence/CDb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Import of a project archive as a new project.

enum class ImportStatus {
    Imported,
    NotAnArchive, // refused with its message, nothing changed
    Aborted,      // the name conflict ended the import, nothing changed
    Failed,       // an operation failed: everything was rolled back
};

struct ImportResult {
    ImportStatus status = ImportStatus::Failed;
    int32_t projectId = -1;
    std::string projectName;
    // Keys of the exporting database and the keys the import gave, in file order.
    std::vector<std::pair<int32_t, int32_t>> lotKeys;
    std::vector<std::pair<int32_t, int32_t>> sheetKeys;
};

// Reads `content` (the bytes of an archive) into the database. Questions (the lateral
// positions of a lot) go through the store's prompter, the name conflict to `onConflict`.
// Everything the import writes, including the deletion of a replaced project, happens in one
// transaction: when an operation fails, the database is left exactly as it was and
// "Beim Import ist ein Fehler aufgetreten. ..." is shown.
ImportResult ImportProject(CDb& db, std::string_view content,
                           const NameConflictHandler& onConflict);
// The same for a file; a file that cannot be read is not an archive.
ImportResult ImportProjectFile(CDb& db, const std::string& path,
                               const NameConflictHandler& onConflict);

extern const char* const kImportFailedMessage;

// Writes an archive that has been read (the import without the file check).
ImportResult ImportProjectArchive(CDb& db, ProjectArchive archive,
                                  const NameConflictHandler& onConflict);
