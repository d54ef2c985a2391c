/*
 * Holds the German texts of the import name-conflict dialogs and works out the name and key an
 * imported project is stored under. PlaceImportedProject reads every project ordered by
 * Baumassnahme_ID. It asks the handler about each project that carries the current import name,
 * then aborts, renames and rescans, deletes the existing project, or keeps the name. The same pass
 * counts up the smallest unused key. The outcome stays Failed unless the pass finishes and the key
 * fits in 32 bits.
 */
#include "exchange/ArchiveNameConflict.h"

#include "persistence/ProjectLotAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"

#include <limits>
#include <vector>

const char* const kNameConflictTitle = "Namenskonflikt bei Import";
const char* const kNameConflictLines[7] = {
    "Eine vorhandene Baumaßnahme hat den gleichen Namen wie die Baumaßnahme, die importiert "
    "werden soll.",
    "Es gibt mehrere Möglichkeiten diesen Konflikt aufzulösen:",
    "- Die zu importierende Baumaßnahme wird umbenannt.",
    "- Die vorhandene Baumaßnahme wird durch die Import-Baumaßnahme ersetzt.",
    " (VORSICHT: Die vorhandene Baumaßnahme wird dabei kompett gelöscht!)",
    "- Der Import wird abgebrochen.",
    "Wie soll verfahren werden?"};
const char* const kNameConflictRenameButton = "Import umbenennen";
const char* const kNameConflictReplaceButton = "Baumaßnahme ersetzen";
const char* const kNameConflictAbortButton = "Import abbrechen";
const char* const kRenameTitle = "Baumaßnahme umbenennen";
const char* const kRenameExistingLabel = "Name der vorhandenen Baumaßnahme";
const char* const kRenameImportLabel = "Name der zu importierenden Baumaßnahme";
const char* const kRenameSameNameMessage = "Der Name der zu importierenden Baumaßnahme muss sich\n"
                                           "vom Namen der vorhandenen Baumaßnahme unterscheiden!";
const char* const kReplaceQuestion =
    "V O R S I C H T   ! ! !\n\n"
    "Vor dem Import der neuen Baumaßnahme wird die vorhandene\n"
    "Baumaßnahme komplett aus der Datenbank gelöscht!\n"
    "Alle Daten der vorhandenen Baumaßnahme gehen dabei verloren!\n\n"
    "Sind sie damit einverstanden?\n";

std::string NameConflictText() {
    std::string text;
    for (const char* line : kNameConflictLines)
        text += std::string(text.empty() ? "" : "\n") + line;
    return text;
}

std::string CheckImportRename(const std::string& existingName, const std::string& newName) {
    // The comparison is exact and case-sensitive, so "Strasse" and "strasse" count as different
    // names.
    return newName == existingName ? kRenameSameNameMessage : "";
}

ProjectPlacement PlaceImportedProject(CDb& db, const std::string& importName,
                                      const NameConflictHandler& onConflict) {
    using Outcome = ProjectPlacement::Outcome;
    ProjectPlacement placement;
    placement.name = importName;
    // Guard gives back the empty optional after an engine error, and the placement then returns
    // with its default Failed outcome.
    const auto projects = db.Guard(
        [&] {
            return std::optional(table_access::SelectAll(db.Connection(), BaumassnahmeTable(),
                                                         {{"Baumassnahme_ID"}}));
        },
        std::optional<std::vector<CBaumassnahme>>{});
    if (!projects)
        return placement;

    // The key counts up past every key in use; a rename restarts the scan with the new name
    // but keeps the count.
    int64_t key = 0;
    bool rescan = true;
    while (rescan) {
        rescan = false;
        for (const auto& project : *projects) {
            if (project.Name == placement.name) {
                const NameConflictDecision decision =
                    onConflict ? onConflict(project, placement.name) : NameConflictDecision{};
                if (decision.choice == NameConflictChoice::Abort) {
                    placement.outcome = Outcome::Aborted;
                    return placement;
                }
                if (decision.choice == NameConflictChoice::Rename) {
                    const std::string refusal = CheckImportRename(project.Name, decision.newName);
                    if (!refusal.empty()) {
                        db.prompter().Show(refusal, MessageIcon::Warning);
                        placement.outcome = Outcome::Aborted;
                        return placement;
                    }
                    placement.name = decision.newName;
                    // The count in `key` is not reset. Projects below it never equal it again, and
                    // the project that broke the pass is seen again and counted on the rescan.
                    rescan = true;
                    break;
                }
                if (decision.choice == NameConflictChoice::Replace) {
                    // A failed delete returns with the outcome still Failed.
                    if (!DeleteProjectWithDependents(db, project.Baumassnahme_ID))
                        return placement;
                    placement.replacedKey = project.Baumassnahme_ID;
                    // Stopping here still gives the smallest free key. Every lower key has been
                    // counted, and this project's key was not counted, so it is free now.
                    break;
                }
            }
            // With keys 0, 1 and 3, `key` goes 0 to 1 to 2 and stays at 2 on key 3, so 2 is
            // placed.
            if (project.Baumassnahme_ID == key)
                ++key;
        }
    }
    if (key > std::numeric_limits<int32_t>::max())
        return placement;
    placement.key = static_cast<int32_t>(key);
    placement.outcome = Outcome::Place;
    return placement;
}
