#include "app/StratanaDoc.h"

#include "app/AppSettings.h"
#include "app/UpgradeProgress.h"
#include "base/Files.h"
#include "base/ui/WaitCursor.h"
#include "persistence/InitialDatabase.h"
#include "persistence/WorkingCopy.h"

namespace {

CStratanaDoc* currentDocument = nullptr;

// The first start on a directory without any database: the program creates none without
// asking. "Nein" leaves the directory empty, and the start ends with its usual message.
void OfferInitialDatabase(const std::string& directory, Prompter& prompter) {
    // A backup or a left-over working copy may hold the only copy of someone's data.
    for (const auto& path :
         {DatabasePath(directory), BackupPath(directory), WorkingCopyPath(directory)})
        if (FileExists(path))
            return;
    const MessageAnswer answer =
        prompter.Show("Im Datenbankverzeichnis\n" + directory +
                          "\ngibt es keine Datenbank.\n\n"
                          "Soll eine neue Datenbank mit den mitgelieferten Wertelisten "
                          "angelegt werden?",
                      MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return;
    std::string error;
    if (!CreateInitialDatabaseIn(directory, error))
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
    WorkingCopyStart start = PrepareWorkingCopy(directory, prompter_);
    if (!start.ok)
        return StartResult::NoWorkingCopy;
    lock_ = std::move(start.lock);
    madeWorkingCopy_ = !start.leftOver;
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
    lock_.Release();
}

void CStratanaDoc::EndUnchanged() {
    if (lock_.Held() && madeWorkingCopy_ && !db_.IsModified())
        RemoveWorkingCopy(db_, directory_, prompter_);
    db_.Close();
    lock_.Release();
}
