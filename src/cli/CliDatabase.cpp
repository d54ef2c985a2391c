#include "CliCommands.h"

#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/WorkingCopy.h"

#include <ostream>

const std::vector<CliCommand>& CliCommands() {
    static const std::vector<CliCommand> commands = {
        {"init", "init", CommandInit},
        {"info", "info", CommandInfo},
        {"list", "list projects | list lots --project ID | list sheets --lot ID", CommandList},
        {"evaluate", "evaluate --lot ID [--range ABRBER_ID] (--csv FILE | --json)",
         CommandEvaluate},
        {"import-gauge", "import-gauge --lot ID [--place NAME] FILE.mit", CommandImportGauge},
        {"import-levelling",
         "import-levelling --lot ID [--codes C0,C1,...,C7] FILE.d66 [FILE.d66 ...]",
         CommandImportLevelling},
        {"report",
         "report sheets --lot ID | report sheet --sheet ID | report lot --lot ID "
         "(each --pdf FILE)",
         CommandReport},
        {"upgrade", "upgrade", CommandUpgrade},
        {"export-project", "export-project --project ID --out FILE [--force]",
         CommandExportProject},
        {"import-project", "import-project FILE [--rename NAME | --replace]", CommandImportProject},
    };
    return commands;
}

int WithReadOnlyDatabase(CliContext& context, const std::function<int(CDb&)>& work) {
    const std::string path = DatabasePath(context.dbDirectory);
    if (!FileExists(path)) {
        context.err << "Die Datenbank " << path << " existiert nicht.\n";
        return 1;
    }
    CDb db(context.prompter);
    if (!db.OpenReadOnly(path)) {
        if (db.OpenRefusedAsOutdated())
            context.err << "Ein schreibender Befehl mit --yes (etwa \"stratana-cli --yes "
                           "upgrade\") bringt sie auf den aktuellen Stand.\n";
        return 1;
    }
    return work(db);
}

int WithWorkingCopy(CliContext& context, const std::function<int(CDb&)>& work) {
    const std::string working = WorkingCopyPath(context.dbDirectory);
    if (FileExists(working)) {
        // Either another program holds the directory, or a program run ended without saving:
        // that unsaved work belongs to the program, which offers to save it at its next start.
        if (!CanOpenExclusively(working)) {
            context.prompter.Show("Auf die Datenbank:\n" + DatabasePath(context.dbDirectory) +
                                      "\ngreift zurzeit ein anderer Benutzer zu\n",
                                  MessageIcon::Error);
        } else {
            context.prompter.Show("Im Datenbankverzeichnis liegt eine nicht gespeicherte "
                                  "Arbeitskopie:\n" +
                                      working +
                                      "\nBitte zuerst das Programm starten und die Änderungen "
                                      "speichern oder verwerfen.\n",
                                  MessageIcon::Error);
        }
        return 1;
    }
    const auto start = PrepareWorkingCopy(context.dbDirectory, context.prompter);
    if (!start.ok)
        return 1;
    CDb db(context.prompter);
    db.SetProgressCallback([&](const std::string& text) { context.err << text << "\n"; });
    if (!OpenWorkingCopy(db, context.dbDirectory, false)) {
        // Nothing was changed: the copy goes, so the next start does not see unsaved work.
        db.Close();
        RemoveFile(working);
        return 1;
    }
    int result = work(db);
    if (result == 0 && db.IsModified()) {
        if (!SaveDatabase(db, context.dbDirectory, context.prompter)) {
            // The working copy keeps the only copy of the work; it stays for the program.
            db.Close();
            return 1;
        }
    }
    RemoveWorkingCopy(db, context.dbDirectory, context.prompter);
    return result;
}
