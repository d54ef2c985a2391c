/*
 * Holds the command table and the two ways commands reach the database. WithReadOnlyDatabase opens
 * the existing database read-only and hands it to the command. WithWorkingCopy takes the directory
 * lock, refuses when unsaved work is left over, and runs the command on a working copy. It saves
 * only a successful, modified run and holds back stdout until after the save. CommandRecover
 * settles a left-over working copy under the same lock, deleting it or saving it as the database.
 */
#include "CliCommands.h"

#include "base/Files.h"
#include "persistence/CDb.h"
#include "persistence/WorkingCopy.h"

#include <ostream>
#include <sstream>

const std::vector<CliCommand>& CliCommands() {
    // Function-local static: the table is built once on first use, and every later call returns
    // the same vector, whose order is also the order PrintUsage lists.
    static const std::vector<CliCommand> commands = {
        {"init", "init", CommandInit},
        {"info", "info", CommandInfo},
        {"list", "list projects | list lots --project ID | list sheets --lot ID", CommandList},
        {"evaluate", "evaluate --lot ID [--range ABRBER_ID] (--csv FILE | --xlsx FILE | --json)",
         CommandEvaluate},
        {"import-gauge", "import-gauge --lot ID [--place NAME] FILE.mit", CommandImportGauge},
        {"import-levelling",
         "import-levelling --lot ID [--codes C0,C1,...,C7] FILE.d66 [FILE.d66 ...]",
         CommandImportLevelling},
        {"report",
         "report sheets --lot ID | report sheet --sheet ID | report lot --lot ID | "
         "report evaluation --lot ID [--range ABRBER_ID] [--profile] | "
         "report profile --lot ID [--range ABRBER_ID] (also --svg FILE) | "
         "report compensation --lot ID | report deduction --lot ID (each --pdf FILE)",
         CommandReport},
        {"upgrade", "upgrade", CommandUpgrade},
        {"export-project", "export-project --project ID --out FILE [--force]",
         CommandExportProject},
        {"import-project", "import-project FILE [--rename NAME | --replace]", CommandImportProject},
        {"recover", "recover --keep | --discard", CommandRecover},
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
    // The upgrade hint is added only when the open was refused as outdated; any other refusal ends
    // with 1 and no text from here.
    if (!db.OpenReadOnly(path)) {
        if (db.OpenRefusedAsOutdated())
            context.err << "Ein schreibender Befehl mit --yes (etwa \"stratana-cli --yes "
                           "upgrade\") bringt sie auf den aktuellen Stand.\n";
        return 1;
    }
    return work(db);
}

namespace {

// Holds back what a command prints until its work is saved: a result line must not claim
// what a failed save did not keep.
class HeldOutput {
public:
    // Member order matters: held_ is constructed before original_, so the initializer can swap
    // out's buffer to held_ and keep the previous buffer in original_.
    explicit HeldOutput(std::ostream& out) : out_(out), original_(out.rdbuf(held_.rdbuf())) {}
    // Restoring in the destructor covers every exit path, including exceptions, so out stays
    // usable; held text that was never released is dropped.
    ~HeldOutput() { out_.rdbuf(original_); }
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;
    // The buffer is restored before writing, so the held text reaches the real stream; clearing
    // held_ keeps a later Release from printing it twice.
    void Release() {
        out_.rdbuf(original_);
        out_ << held_.str();
        held_.str({});
    }

private:
    std::ostream& out_;
    std::ostringstream held_;
    std::streambuf* original_;
};

void ShowLeftOverHint(CliContext& context) {
    context.prompter.Show("Im Datenbankverzeichnis liegt eine nicht gespeicherte Arbeitskopie:\n" +
                              WorkingCopyPath(context.dbDirectory) +
                              "\n\"stratana-cli recover --keep\" speichert sie als Datenbank, "
                              "\"stratana-cli recover --discard\" verwirft sie.\n",
                          MessageIcon::Error);
}

} // namespace

int WithWorkingCopy(CliContext& context, const std::function<int(CDb&)>& work) {
    // The lock comes first and is held until the working copy is gone.
    const WorkingCopyStart start = PrepareWorkingCopy(context.dbDirectory, context.prompter);
    if (!start.ok)
        return 1;
    if (start.leftOver) {
        // Unsaved work of a crashed run: only its owner decides, through recover or the program.
        ShowLeftOverHint(context);
        return 1;
    }
    CDb db(context.prompter);
    // Progress lines go to stderr, so they are neither held back nor mixed into the command's
    // result output.
    db.SetProgressCallback([&](const std::string& text) { context.err << text << "\n"; });
    if (!OpenWorkingCopy(db, context.dbDirectory, false)) {
        // Nothing was changed: the copy goes, so the next start does not see unsaved work.
        RemoveWorkingCopy(db, context.dbDirectory, context.prompter);
        return 1;
    }
    // Only stdout is held from here on; stderr, including every prompter text, still appears at
    // once.
    HeldOutput output(context.out);
    int result = 1;
    try {
        result = work(db);
    } catch (const std::exception& error) {
        // A failed command keeps none of its changes, as when it returns an error.
        context.err << "Der Befehl ist abgebrochen: " << error.what() << "\n";
        RemoveWorkingCopy(db, context.dbDirectory, context.prompter);
        return 1;
    }
    // A non-zero result or an unchanged database skips the save, yet its output is still released
    // and the working copy removed, so a failing command keeps no changes.
    if (result == 0 && db.IsModified()) {
        if (!SaveDatabase(db, context.dbDirectory, context.prompter)) {
            // The working copy keeps the only copy of the work; it stays for recover.
            db.Close();
            // Returning here skips Release, so the destructor of output drops the held lines and
            // no result line claims work that was not saved.
            return 1;
        }
    }
    output.Release();
    RemoveWorkingCopy(db, context.dbDirectory, context.prompter);
    return result;
}

int CommandRecover(CliContext& context, const CommandArgs& args) {
    // Exactly one of --keep and --discard is required; keep == discard catches both the case of
    // neither and the case of both.
    const bool keep = args.HasFlag("--keep");
    const bool discard = args.HasFlag("--discard");
    if (keep == discard || !args.positional.empty()) {
        context.err << "usage: recover --keep | --discard\n";
        return 2;
    }
    // lock lives until the function returns, so the directory lock is held through the removal or
    // save below.
    DatabaseLock lock;
    if (!LockDatabaseDirectory(context.dbDirectory, context.prompter, lock))
        return 1;
    const std::string working = WorkingCopyPath(context.dbDirectory);
    if (!FileExists(working)) {
        context.err << "Es gibt keine Arbeitskopie " << working << ".\n";
        return 1;
    }
    CDb db(context.prompter);
    if (discard) {
        // Discarding happens before the validity check, so even a damaged working copy can be
        // deleted.
        if (!RemoveWorkingCopy(db, context.dbDirectory, context.prompter))
            return 1;
        context.out << "discarded " << working << "\n";
        return 0;
    }
    // Keeping checks the file first, so a damaged working copy is never opened or saved.
    if (!IsValidDatabaseFile(working)) {
        context.err << DamagedWorkingCopyText(context.dbDirectory) << "\n";
        return 1;
    }
    db.SetProgressCallback([&](const std::string& text) { context.err << text << "\n"; });
    if (!OpenWorkingCopy(db, context.dbDirectory, true))
        return 1;
    // After a failed save the working copy stays, so recover --keep can be tried again.
    if (!SaveDatabase(db, context.dbDirectory, context.prompter)) {
        db.Close();
        return 1;
    }
    RemoveWorkingCopy(db, context.dbDirectory, context.prompter);
    context.out << "kept " << working << "\n";
    return 0;
}
