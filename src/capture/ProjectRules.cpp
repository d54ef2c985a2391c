/*
 * Maps a project record to the project dialog's entries and back, checks those entries, and writes
 * them to the store. CheckProject returns the first rule that fails as a Refusal naming the field
 * to focus, or nothing when every rule passes. SaveProject copies the entries into the record
 * without checking them, then adds or changes the row. After an add it moves the store's current
 * selection to the new project.
 */
#include "capture/ProjectRules.h"

#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"

#include <algorithm>

CBaumassnahme NewProject(const CStandard& defaults) {
    CBaumassnahme project;
    project.Auftraggeber_ID = defaults.AG_ID;
    project.Auftragnehmer_ID = defaults.AN_ID;
    return project;
}

ProjectEntries ProjectEntriesOf(const CBaumassnahme& project) {
    return {project.Name, project.Auftragnehmer_ID, project.Auftraggeber_ID, project.Bemerkungen,
            project.Kostenstelle};
}

std::optional<Refusal<ProjectField>> CheckProject(const ProjectEntries& entries,
                                                  const CBaumassnahme& original, bool isNew,
                                                  const std::vector<CBaumassnahme>& projects) {
    if (entries.name.empty())
        return Refusal<ProjectField>{"Sie müssen der Baumaßnahme einen Namen geben!",
                                     ProjectField::Name};
    // The name is searched only for a new project or a changed name, so saving an existing project
    // under its own name never counts as a clash.
    if (isNew || entries.name != original.Name) {
        const bool taken = std::ranges::any_of(projects, [&](const CBaumassnahme& other) {
            // For an existing project its own row is skipped by key; for a new one every stored
            // row counts, so any equal name refuses.
            return (isNew || other.Baumassnahme_ID != original.Baumassnahme_ID) &&
                   other.Name == entries.name;
        });
        if (taken)
            return Refusal<ProjectField>{"Der Name der Baumaßnahme ist bereits\n"
                                         "für eine andere Baumaßnahme vergeben!\n\n"
                                         "Wählen Sie bitte einen anderen Namen aus.",
                                         ProjectField::Name};
    }
    // The contractor is checked before the client, so with neither chosen the contractor refusal
    // is returned.
    if (entries.contractorId < 0)
        return Refusal<ProjectField>{"Sie müssen einen Auftragnehmer wählen!",
                                     ProjectField::Contractor};
    if (entries.clientId < 0)
        return Refusal<ProjectField>{"Sie müssen einen Auftraggeber wählen!", ProjectField::Client};
    return std::nullopt;
}

bool SaveProject(CDb& db, CBaumassnahme& project, bool isNew, const ProjectEntries& entries,
                 Prompter& prompter) {
    project.Name = entries.name;
    project.Auftragnehmer_ID = static_cast<int16_t>(entries.contractorId);
    project.Auftraggeber_ID = static_cast<int16_t>(entries.clientId);
    project.Bemerkungen = entries.remarks;
    project.Kostenstelle = entries.costCentre;
    if (isNew) {
        project.Baumassnahme_ID = -1;
        if (!AddProject(db, project)) {
            prompter.Show("Die Baumaßnahme konnte nicht hinzugefügt werden!", MessageIcon::Warning);
            return false;
        }
        // The key that AddProject leaves in project becomes the current project; the lot and sheet
        // chosen before belong to another project, so both are reset to -1.
        db.currentProject = project.Baumassnahme_ID;
        db.currentLot = -1;
        db.currentSheet = -1;
        return true;
    }
    if (!ChangeProject(db, project)) {
        prompter.Show("Die Baumaßnahme konnte nicht aktualisiert werden!", MessageIcon::Warning);
        return false;
    }
    return true;
}
