#pragma once

#include "persistence/CDb.h"
#include "persistence/ProjectRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The name conflict of an import: an existing project has exactly the name of the imported
// one. The program asks through its conflict dialog; the command line decides by its options.

enum class NameConflictChoice {
    Rename,   // import under `newName` ("Import umbenennen")
    Replace,  // delete the existing project first ("Baumaßnahme ersetzen")
    Abort,    // end the import, nothing written ("Import abbrechen")
    KeepName, // the dialog was closed otherwise: import under the same name
};

struct NameConflictDecision {
    NameConflictChoice choice = NameConflictChoice::KeepName;
    std::string newName;
};

// Asked for every existing project with the imported name (`importName`). Without a handler
// the name is kept.
using NameConflictHandler = std::function<NameConflictDecision(const CBaumassnahme& existing,
                                                               const std::string& importName)>;

// The texts of the conflict dialog, its rename dialog and its replace question.
extern const char* const kNameConflictTitle;
extern const char* const kNameConflictLines[7];
extern const char* const kNameConflictRenameButton;
extern const char* const kNameConflictReplaceButton;
extern const char* const kNameConflictAbortButton;
extern const char* const kRenameTitle;
extern const char* const kRenameExistingLabel;
extern const char* const kRenameImportLabel;
extern const char* const kRenameSameNameMessage;
extern const char* const kReplaceQuestion;
// The conflict dialog's text: its lines joined with line breaks.
std::string NameConflictText();

// The rename dialog's check on OK: the message when the new name equals the existing one,
// otherwise empty.
std::string CheckImportRename(const std::string& existingName, const std::string& newName);

struct ProjectPlacement {
    enum class Outcome { Place, Aborted, Failed } outcome = Outcome::Failed;
    int32_t key = -1;                   // the smallest key not in use (after a replacement)
    std::string name;                   // the name to import under
    std::optional<int32_t> replacedKey; // the project deleted by "replace"
};

// Scans the projects in key order for the name and the new key. "Replace" deletes the
// existing project with everything below it at once (the caller's transaction keeps that
// undoable). A rename to the conflicting name itself is refused with its message and ends
// the import.
ProjectPlacement PlaceImportedProject(CDb& db, const std::string& importName,
                                      const NameConflictHandler& onConflict);
