/*
 * Connects the project export and import to their file dialogs. Each dialog runs through
 * file_chooser, so tests can script the choice, and the chosen path becomes a local file name. The
 * work then runs under a wait cursor. An empty choice or a declined overwrite ends the command
 * before anything is written.
 */
#include "exchange/ui/ArchiveCommands.h"

#include "base/ui/StatusMessage.h"
#include "base/ui/WaitCursor.h"
#include "exchange/ArchiveExport.h"
#include "exchange/ui/ArchiveFileDialogs.h"
#include "exchange/ui/FileChooser.h"
#include "exchange/ui/NameConflictDialogs.h"
#include "persistence/ProjectLotAccess.h"

#include <QFile>

namespace {

std::string LocalPath(const QString& path) {
    // encodeName gives the path in the file system's local 8-bit encoding.
    return QFile::encodeName(path).toStdString();
}

} // namespace

bool ExportProjectWithDialogs(CDb& db, int32_t projectId, QWidget* parent) {
    CBaumassnahme project;
    if (!GetProject(db, projectId, project))
        return false;
    CArchiveSaveDialog dialog(project.Name, parent);
    const QString chosen = file_chooser::Choose(dialog);
    if (chosen.isEmpty())
        return false;
    const std::string path = LocalPath(chosen);
    if (!ConfirmArchiveOverwrite(db.prompter(), path))
        return false;
    bool written = false;
    {
        WaitCursor wait;
        written = ExportProject(db, projectId, path);
    }
    if (written)
        ShowStatusMessage(parent, QString::fromStdString(ArchiveExportSummary(project.Name, path)));
    return written;
}

std::optional<ImportResult> ImportProjectWithDialogs(CDb& db, QWidget* parent) {
    CArchiveOpenDialog dialog(parent);
    const QString chosen = file_chooser::Choose(dialog);
    if (chosen.isEmpty())
        return std::nullopt;
    WaitCursor wait;
    return ImportProjectFile(db, LocalPath(chosen), NameConflictDialogs(parent, db.prompter()));
}
