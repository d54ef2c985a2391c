#pragma once

#include "persistence/CDb.h"

#include <string>

struct UpgradeContext;

// The update dialog without its window. Every writable open runs it on the fresh
// connection: it reads the version, passes a current database silently, refuses an unknown
// one, and asks before it brings an older one up to the current version. The question goes
// to the store's prompter, the progress line to the store's progress callback.
class CDialogUpdate {
public:
    enum class Result { OK, Cancel };

    explicit CDialogUpdate(CDb& db) : db_(db) {}
    Result Run();

    bool ErrorFlag() const { return errorFlag_; }
    // The progress line last shown.
    const std::string& Label() const { return label_; }

private:
    Result Upgrade();
    void RunStructuralPass(UpgradeContext& context);
    void RunDataPass(UpgradeContext& context);
    bool VersionRowEditable();
    void WriteVersionRow();
    void ShowProgress(const std::string& text);

    CDb& db_;
    int versionNumber_ = 0;
    bool errorFlag_ = false;
    std::string label_;
    // The version row as the data pass sets it; written when the upgrade succeeded.
    std::string newVersNr_;
    std::string newDatum_;
};

// The version check of every writable open (the store's default).
VersionCheckResult RunUpdateDialog(CDb& db);
