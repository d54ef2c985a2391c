/*
 * Dialog for one project's name, contractor, client, internal remarks and cost centre. The
 * constructor loads the project, or builds a new one from the program defaults, and fills the
 * fields through ProjectEntriesOf and the party lists from the database. accept rebuilds the
 * entries and lets CheckProject test them against all listed projects; it either refuses with a
 * focused field or saves.
 */
#include "capture/ui/ProjectDialog.h"

#include "capture/ProjectRules.h"
#include "capture/ui/DialogSupport.h"
#include "capture/ui/PartyBox.h"
#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

ProjectDialog::ProjectDialog(CDb& db, Prompter& prompter, int32_t projectId, const QString& title,
                             QWidget* parent)
    : QDialog(parent), db_(db), prompter_(prompter), isNew_(projectId < 0),
      name_(new QLineEdit(this)), contractor_(new PartyBox("contractor", this)),
      client_(new PartyBox("client", this)), remarks_(new QPlainTextEdit(this)),
      costCentre_(new QLineEdit(this)) {
    setWindowTitle(title);
    // A project that cannot be read falls back to a new one. isNew_ is then recomputed from the
    // key, so such an edit counts as new whenever NewProject's key is below 0.
    if (isNew_ || !GetProject(db_, projectId, project_))
        project_ = NewProject(db_.defaults.row);
    isNew_ = project_.Baumassnahme_ID < 0;

    name_->setObjectName("nameEdit");
    remarks_->setObjectName("remarksEdit");
    costCentre_->setObjectName("costCentreEdit");
    remarks_->setTabChangesFocus(true);
    remarks_->setMinimumHeight(80);
    auto* defaultsNote = new QLabel("Vorgaben für Bauleistung", this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Name der Baumaßnahme:", this), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Auftragnehmer:", this), 1, 0, Qt::AlignTop);
    grid->addWidget(contractor_, 1, 1);
    grid->addWidget(new QLabel("Auftraggeber:", this), 2, 0, Qt::AlignTop);
    grid->addWidget(client_, 2, 1);
    // The defaults note spans the contractor and client rows in column 2, beside both party boxes.
    grid->addWidget(defaultsNote, 1, 2, 2, 1, Qt::AlignVCenter);
    grid->addWidget(new QLabel("Bemerkungen (intern):", this), 3, 0, Qt::AlignTop);
    grid->addWidget(remarks_, 3, 1, 1, 2);
    grid->addWidget(new QLabel("Kostenstelle:", this), 4, 0);
    grid->addWidget(costCentre_, 4, 1, 1, 2);
    grid->addWidget(MakeOkCancel(this), 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    const ProjectEntries entries = ProjectEntriesOf(project_);
    name_->setText(ToQ(entries.name));
    contractor_->SetChoices(ContractorChoices(db_), entries.contractorId);
    client_->SetChoices(ClientChoices(db_), entries.clientId);
    remarks_->setPlainText(MultiLineToQ(entries.remarks));
    costCentre_->setText(ToQ(entries.costCentre));
}

void ProjectDialog::accept() {
    const ProjectEntries entries{FromQ(name_->text()), contractor_->Key(), client_->Key(),
                                 MultiLineFromQ(remarks_->toPlainText()),
                                 FromQ(costCentre_->text())};
    if (const auto refused = CheckProject(entries, project_, isNew_, ListProjects(db_))) {
        prompter_.Show(refused->message, MessageIcon::Warning);
        // Focus goes to the field the refusal names; for a party, the combo inside the box
        // receives it.
        switch (refused->focus) {
        case ProjectField::Name:
            name_->setFocus();
            break;
        case ProjectField::Contractor:
            contractor_->Combo()->setFocus();
            break;
        case ProjectField::Client:
            client_->Combo()->setFocus();
            break;
        }
        return;
    }
    // A failed write has been reported; the dialog closes all the same.
    SaveProject(db_, project_, isNew_, entries, prompter_);
    QDialog::accept();
}
