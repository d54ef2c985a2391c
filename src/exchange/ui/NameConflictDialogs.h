#pragma once

#include "base/Prompter.h"
#include "exchange/ArchiveNameConflict.h"

#include <QDialog>
#include <QLineEdit>
#include <string>

// The dialogs of an import whose project name is taken: the conflict dialog with its three
// ways out, and the rename dialog it opens.

// "Baumaßnahme umbenennen": the existing name (read-only) and the name to import under.
// OK with the existing name is refused with a message and the dialog stays open.
class CDialogRename : public QDialog {
    Q_OBJECT
public:
    CDialogRename(const std::string& existingName, const std::string& importName,
                  Prompter& prompter, QWidget* parent = nullptr);
    std::string NewName() const;

    void accept() override;

private:
    std::string existingName_;
    Prompter& prompter_;
    QLineEdit* newName_ = nullptr;
};

// "Namenskonflikt bei Import". Closing it other than by its buttons keeps the name.
class CDialogNameConflict : public QDialog {
    Q_OBJECT
public:
    CDialogNameConflict(const std::string& existingName, const std::string& importName,
                        Prompter& prompter, QWidget* parent = nullptr);
    const NameConflictDecision& Decision() const { return decision_; }

private:
    void OnRename();
    void OnReplace();
    void Decide(NameConflictChoice choice, const std::string& newName = {});

    std::string existingName_;
    std::string importName_;
    Prompter& prompter_;
    NameConflictDecision decision_;
};

// The import's conflict handler of the program: asks with the dialogs above (the replace
// question goes to `prompter`).
NameConflictHandler NameConflictDialogs(QWidget* parent, Prompter& prompter);
