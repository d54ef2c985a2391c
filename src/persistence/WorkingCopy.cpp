#include "persistence/WorkingCopy.h"

#include "base/Files.h"
#include "persistence/Sqlite.h"

std::string DatabasePath(const std::string& directory) {
    return JoinPath(directory, "Stratana.mdb");
}

std::string WorkingCopyPath(const std::string& directory) {
    return JoinPath(directory, "temp.mdb");
}

std::string BackupPath(const std::string& directory) {
    return JoinPath(directory, "old.mdb");
}

bool CanOpenExclusively(const std::string& path) {
    if (!FileExists(path))
        return false;
    try {
        SqliteConnection probe;
        probe.Open(path, SqliteConnection::Mode::ReadWrite);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

WorkingCopyStart PrepareWorkingCopy(const std::string& directory, Prompter& prompter) {
    const std::string working = WorkingCopyPath(directory);
    const std::string database = DatabasePath(directory);
    if (CanOpenExclusively(working))
        return {true, true};
    if (CopyFileNoOverwrite(database, working))
        return {true, false};
    if (!FileExists(database)) {
        prompter.Show("Es konnte keine temporäre Datenbank angelegt werden!\n"
                      "Die Anwendung wird geschlossen !!!\n"
                      "Existiert " +
                          database + "?",
                      MessageIcon::Error);
    } else {
        prompter.Show("Auf die Datenbank:\n" + database +
                          "\ngreift zurzeit ein anderer Benutzer zu\n\n"
                          "Die Anwendung kann deshalb nicht geöffnet werden !\n"
                          "Versuchen Sie es bitte zu einem späteren Zeitpunkt erneut !\n",
                      MessageIcon::Error);
    }
    return {false, false};
}

bool OpenWorkingCopy(CDb& db, const std::string& directory, bool leftOver) {
    if (!db.Open(WorkingCopyPath(directory))) {
        db.prompter().Show("Die Datenbank konnte nicht geöffnet werden!\n"
                           "Die Anwendung wird daher geschlossen!",
                           MessageIcon::Error);
        return false;
    }
    if (leftOver)
        db.SetModified();
    return true;
}

bool SaveDatabase(CDb& db, const std::string& directory, Prompter& prompter,
                  const std::function<void()>& persistSelection) {
    const std::string backup = BackupPath(directory);
    const std::string database = DatabasePath(directory);
    const std::string working = WorkingCopyPath(directory);

    // After a save whose copy back failed, the database file is missing and the backup is
    // the only copy of the last saved state: it must survive until a copy back succeeds.
    if (FileExists(database))
        RemoveFile(backup); // a missing backup is no error
    if (!RenameFile(database, backup))
        prompter.Show("Datei " + database + " kann nicht umbenannt werden!", MessageIcon::Error);
    db.Close();
    const bool copied = CopyFileAtomically(working, database);
    if (!copied)
        prompter.Show("Die Datenbank konnte nicht gespeichert werden!\n", MessageIcon::Error);
    db.Open(working);
    if (persistSelection)
        persistSelection();
    // Only a completed copy makes the work safe; otherwise the end must still ask to save.
    db.SetModified(!copied);
    return copied;
}

bool RemoveWorkingCopy(CDb& db, const std::string& directory, Prompter& prompter) {
    db.Close();
    const std::string working = WorkingCopyPath(directory);
    if (!RemoveFile(working)) {
        prompter.Show("Datei " + working + " konnte nicht gelöscht werden!", MessageIcon::Warning);
        return false;
    }
    return true;
}
