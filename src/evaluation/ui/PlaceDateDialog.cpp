/*
 * Lets the user edit the place and date of an evaluation printout in a modal dialog, and writes
 * them only when OK is pressed and the store succeeds. The constructor fills both fields from
 * PlaceDateOf for the lot. EditPlaceAndDate runs the dialog. The overridden accept writes through
 * StorePlaceDate before it closes.
 */
#include "evaluation/ui/PlaceDateDialog.h"

#include "base/ui/DateEdit.h"
#include "evaluation/EvaluationPlaceDate.h"
#include "records/LotRecords.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool EditPlaceAndDate(CDb& db, CAuswertung& evaluation, CBauleistung& lot, QWidget* parent) {
    PlaceDateDialog dialog(db, evaluation, lot, parent);
    // Accepted is reached only through accept(), so true means StorePlaceDate succeeded.
    return dialog.exec() == QDialog::Accepted;
}

PlaceDateDialog::PlaceDateDialog(CDb& db, CAuswertung& evaluation, CBauleistung& lot,
                                 QWidget* parent)
    : QDialog(parent), db_(db), evaluation_(evaluation), lot_(lot), place_(new QLineEdit(this)),
      date_(MakeDateEdit("dateEdit", this)) {
    setObjectName("PlaceDateDialog");
    setWindowTitle("Ort, Datum");
    place_->setObjectName("placeEdit");
    // The edit is at least as wide as 30 'x' characters in its own font.
    place_->setMinimumWidth(place_->fontMetrics().horizontalAdvance(QString(30, 'x')));
    date_->setSpecialValueText(QString());
    const EvaluationPlaceDate shown = PlaceDateOf(db_, lot_);
    place_->setText(QString::fromStdString(shown.place));
    // A stored date of 0 is treated as absent and today's date is offered, so pressing OK without
    // a change stores today's date.
    date_->setDate(shown.date != 0 ? DateOf(shown.date) : QDate::currentDate());

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole)->setObjectName("cancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &PlaceDateDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PlaceDateDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Ort", this), 0, 0);
    grid->addWidget(place_, 0, 1);
    grid->addWidget(new QLabel("Datum", this), 1, 0);
    grid->addWidget(date_, 1, 1, Qt::AlignLeft);
    grid->addWidget(buttons, 2, 0, 1, 2);
}

void PlaceDateDialog::accept() {
    // The date goes back through TimestampOf, the reverse of the DateOf used when the fields were
    // filled.
    const EvaluationPlaceDate entered{place_->text().toStdString(), TimestampOf(date_->date())};
    // On a failed store the dialog stays open, so the user can try again or cancel.
    if (!StorePlaceDate(db_, evaluation_, lot_, entered))
        return;
    QDialog::accept();
}
