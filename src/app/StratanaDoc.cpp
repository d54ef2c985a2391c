#include "app/StratanaDoc.h"

#include "app/AppSettings.h"
#include "app/UpgradeProgress.h"
#include "base/Files.h"
#include "base/ui/WaitCursor.h"
#include "persistence/InitialDatabase.h"
#include "persistence/WorkingCopy.h"

#include <filesystem>

namespace {

CStratanaDoc* currentDocument = nullptr;

// The first start on a directory without any database: the program creates none without
// asking. "Nein" leaves the directory empty, and the start ends with its usual message.
void OfferInitialDatabase(const std::string& directory, Prompter& prompter) {
    if (FileExists(DatabasePath(directory)) || FileExists(WorkingCopyPath(directory)))
        return;
    const MessageAnswer answer =
        prompter.Show("Im Datenbankverzeichnis\n" + directory +
                          "\ngibt es keine Datenbank.\n\n"
                          "Soll eine neue Datenbank mit den mitgelieferten Wertelisten "
                          "angelegt werden?",
                      MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return;
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    std::string error;
    if (!CreateInitialDatabase(DatabasePath(directory), error))
        prompter.Show("Die Datenbank konnte nicht angelegt werden:\n" + error, MessageIcon::Error);
}

} // namespace

CStratanaDoc::CStratanaDoc(Prompter& prompter) : prompter_(prompter), db_(prompter) {}

CStratanaDoc::~CStratanaDoc() {
    if (currentDocument == this)
        currentDocument = nullptr;
}

CStratanaDoc* CStratanaDoc::Current() {
    return currentDocument;
}

CStratanaDoc::StartResult CStratanaDoc::Start(const std::string& directory) {
    currentDocument = this;
    directory_ = directory;
    OfferInitialDatabase(directory, prompter_);
    const WorkingCopyStart start = PrepareWorkingCopy(directory, prompter_);
    if (!start.ok)
        return StartResult::NoWorkingCopy;
    // The selection comes first, so that the open fills the lists of the selected lot as
    // every reopen after a save does.
    ReadLastSelection(db_);
    // An older database is upgraded by this open, after the user agreed.
    UpgradeProgress progress;
    db_.SetProgressCallback(progress.Callback());
    const bool opened = OpenWorkingCopy(db_, directory, start.leftOver);
    db_.SetProgressCallback({});
    return opened ? StartResult::Ok : StartResult::OpenFailed;
}

bool CStratanaDoc::Save() {
    WaitCursor wait;
    return SaveDatabase(db_, directory_, prompter_, [this] { WriteLastSelection(db_); });
}

void CStratanaDoc::End() {
    RemoveWorkingCopy(db_, directory_, prompter_);
}
