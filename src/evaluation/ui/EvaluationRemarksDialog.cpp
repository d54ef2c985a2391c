/*
 * Edits the remark of one evaluation line at a time: a combo box lists the lines' numbers, and the
 * line edit shows the chosen line's remark. Leaving the edit stores the text at once through
 * StoreLineRemark, so closing the dialog without OK keeps every remark already left, and OK stores
 * the pending text as well.
 */
#include "evaluation/ui/EvaluationRemarksDialog.h"

#include "evaluation/Auswertung.h"
#include "evaluation/EvaluationRemarks.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace {

// The number text of the line chosen last, for the next opening.
std::string& RememberedNumber() {
    // Function-local static, so it outlives each dialog: Choose sets it and the constructor reads
    // it.
    static std::string number;
    return number;
}

} // namespace

bool EditEvaluationRemarks(CDb& db, CAuswertung& evaluation, QWidget* parent) {
    EvaluationRemarksDialog dialog(db, evaluation, parent);
    return dialog.exec() == QDialog::Accepted;
}

EvaluationRemarksDialog::EvaluationRemarksDialog(CDb& db, CAuswertung& evaluation, QWidget* parent)
    : QDialog(parent), db_(db), evaluation_(evaluation), lines_(RemarkLines(evaluation)),
      number_(new QComboBox(this)), remark_(new QLineEdit(this)) {
    setObjectName("EvaluationRemarksDialog");
    setWindowTitle("Bemerkungen eingeben");
    number_->setObjectName("numberCombo");
    remark_->setObjectName("remarkEdit");
    remark_->setMinimumWidth(remark_->fontMetrics().horizontalAdvance(QString(50, 'x')));
    int remembered = -1;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& number = evaluation_.Line(lines_[i]).number;
        number_->addItem(QString::fromStdString(number));
        // If several lines carry the remembered number, the last one is chosen; with no match the
        // index stays -1.
        if (number == RememberedNumber())
            remembered = static_cast<int>(i);
    }
    // With -1 nothing is chosen, and Choose then leaves the remark read-only and empty.
    number_->setCurrentIndex(remembered);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("okButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &EvaluationRemarksDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Messpunkt Nr.:", this), 0, 0);
    grid->addWidget(number_, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel("Bemerkungen:", this), 1, 0);
    grid->addWidget(remark_, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);

    // Called before the signal is connected, so the first state is shown without relying on a
    // signal from setCurrentIndex.
    Choose();
    connect(number_, &QComboBox::currentIndexChanged, this, &EvaluationRemarksDialog::Choose);
    connect(remark_, &QLineEdit::editingFinished, this, &EvaluationRemarksDialog::LeaveRemark);
}

int EvaluationRemarksDialog::ChosenLine() const {
    // Guards against -1 and against an index beyond lines_, so callers only ever see a real line
    // or -1.
    const int index = number_->currentIndex();
    return index >= 0 && index < static_cast<int>(lines_.size())
               ? lines_[static_cast<size_t>(index)]
               : -1;
}

void EvaluationRemarksDialog::Choose() {
    const int line = ChosenLine();
    remark_->setReadOnly(line < 0);
    remark_->setText(line < 0 ? QString() : QString::fromStdString(evaluation_.Line(line).remark));
    if (line >= 0)
        RememberedNumber() = evaluation_.Line(line).number;
}

void EvaluationRemarksDialog::LeaveRemark() {
    const int line = ChosenLine();
    if (line < 0)
        return;
    // A failed store puts back the remark that the line still holds.
    if (!StoreLineRemark(db_, evaluation_, line, remark_->text().toStdString()))
        remark_->setText(QString::fromStdString(evaluation_.Line(line).remark));
}

void EvaluationRemarksDialog::accept() {
    // A text typed but not yet left is stored as well.
    LeaveRemark();
    QDialog::accept();
}
