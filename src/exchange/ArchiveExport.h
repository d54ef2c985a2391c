#pragma once

#include "base/Prompter.h"
#include "exchange/ArchiveRecords.h"
#include "persistence/CDb.h"

#include <optional>
#include <string>

// Export of a project with everything below it into a project archive.

// Reads the project, its lots (by key) with their regulation blocks, deduction settings and
// value-list texts, and the objects, ranges, points, sheets and rows of those lots in the
// archive's order. Nullopt when the project does not exist, or after an engine error (shown).
std::optional<ProjectArchive> LoadProjectArchive(CDb& db, int32_t projectId);

// The file content: Windows-1252 text with CR LF line ends.
std::string FormatProjectArchive(const ProjectArchive& archive);

// Asks "Die Datei existiert bereits. ..." when `path` exists; false when the user declines.
bool ConfirmArchiveOverwrite(Prompter& prompter, const std::string& path);

// Reads the project and writes the archive to `path` (through a temporary file, so that an
// existing file is replaced only by a complete one). A file that cannot be written gives
// "Fehler beim Speichern der DB". False on any failure and for an unknown project.
bool ExportProject(CDb& db, int32_t projectId, const std::string& path);

// The status-bar line after an export: "Baumaßnahme \"NAME\" exportiert nach PATH".
std::string ArchiveExportSummary(const std::string& projectName, const std::string& path);
