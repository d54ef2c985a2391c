/*
 * A combo box of parties, with the chosen entry's second and third lines shown in two read-only
 * fields. SetChoices stores the list and fills the combo, and each index change refills the lines
 * from the stored list.
 */
#include "capture/ui/PartyBox.h"

#include "capture/ui/DialogSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

PartyBox::PartyBox(const QString& name, QWidget* parent)
    : QWidget(parent), combo_(new QComboBox(this)), line2_(new QLineEdit(this)),
      line3_(new QLineEdit(this)) {
    combo_->setObjectName(name + "Combo");
    line2_->setObjectName(name + "Line2");
    line3_->setObjectName(name + "Line3");
    for (auto* line : {line2_, line3_}) {
        line->setReadOnly(true);
        line->setFocusPolicy(Qt::NoFocus);
    }
    combo_->setMinimumContentsLength(24);
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combo_);
    layout->addWidget(line2_);
    layout->addWidget(line3_);
    connect(combo_, &QComboBox::currentIndexChanged, this, &PartyBox::ShowLines);
}

void PartyBox::SetChoices(std::vector<PartyChoice> choices, int key) {
    // choices_ is replaced before the combo is refilled, so a currentIndexChanged raised inside
    // FillChoices already sees the new list. ShowLines runs once more afterwards because the
    // signal does not fire when the index stays the same.
    choices_ = std::move(choices);
    std::vector<ListChoice> entries;
    for (const auto& choice : choices_)
        entries.push_back({choice.key, choice.line1});
    FillChoices(*combo_, entries, key);
    // Wide enough for the longest first line.
    combo_->setMinimumWidth(combo_->sizeHint().width());
    ShowLines();
}

int PartyBox::Key() const {
    return CurrentKey(*combo_);
}

void PartyBox::ShowLines() {
    const int index = combo_->currentIndex();
    // An index of -1 or one beyond the stored list clears both lines.
    const bool chosen = index >= 0 && index < static_cast<int>(choices_.size());
    line2_->setText(chosen ? ToQ(choices_[static_cast<size_t>(index)].line2) : QString());
    line3_->setText(chosen ? ToQ(choices_[static_cast<size_t>(index)].line3) : QString());
}

PartyBox* MakeGroupedPartyBox(const QString& title, const QString& name, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name + "Group");
    auto* box = new PartyBox(name, group);
    (new QVBoxLayout(group))->addWidget(box);
    return box;
}
