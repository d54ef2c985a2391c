#pragma once

#include "base/Prompter.h"
#include "capture/Refusal.h"
#include "persistence/ProjectRecord.h"
#include "persistence/StandardRecord.h"

#include <optional>
#include <string>
#include <vector>

class CDb;

enum class ProjectField { Name, Contractor, Client };

// What the project dialog shows; a key of -1 is a drop-down without choice.
struct ProjectEntries {
    std::string name;
    int contractorId = -1;
    int clientId = -1;
    std::string remarks;
    std::string costCentre;
};

// A new project starts with the client and the contractor of the defaults.
CBaumassnahme NewProject(const CStandard& defaults);
ProjectEntries ProjectEntriesOf(const CBaumassnahme& project);

// The OK checks in their order; nothing when they pass. `projects` are all stored projects;
// `original` is the project as it was opened.
std::optional<Refusal<ProjectField>> CheckProject(const ProjectEntries& entries,
                                                  const CBaumassnahme& original, bool isNew,
                                                  const std::vector<CBaumassnahme>& projects);

// Takes the entries over and adds or updates the project; a new project becomes the current
// one (with no lot and sheet chosen). A failed write is reported through `prompter`; the
// result tells whether the row was written.
bool SaveProject(CDb& db, CBaumassnahme& project, bool isNew, const ProjectEntries& entries,
                 Prompter& prompter);
