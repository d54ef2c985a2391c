#pragma once

#include "base/Prompter.h"
#include "persistence/ProjectRecord.h"

#include <QDialog>

class CDb;
class PartyBox;
class QLineEdit;
class QPlainTextEdit;

// Creates ("Neue Baumaßnahme", key -1) or edits ("Baumaßnahme bearbeiten") a project. OK runs
// the checks and writes the project; a new project becomes the current one.
class ProjectDialog : public QDialog {
    Q_OBJECT
public:
    ProjectDialog(CDb& db, Prompter& prompter, int32_t projectId, const QString& title,
                  QWidget* parent = nullptr);
    // The key of the project, assigned by OK for a new one.
    int32_t ProjectId() const { return project_.Baumassnahme_ID; }

public slots:
    void accept() override;

private:
    CDb& db_;
    Prompter& prompter_;
    CBaumassnahme project_;
    bool isNew_;
    QLineEdit* name_;
    PartyBox* contractor_;
    PartyBox* client_;
    QPlainTextEdit* remarks_;
    QLineEdit* costCentre_;
};
