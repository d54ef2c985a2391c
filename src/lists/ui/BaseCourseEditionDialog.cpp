/*
 * Edits base-course regulation editions: a name, an edition and two limits. Each limit is a number
 * field on its own grid row with a label, "max." and a unit. FieldTexts returns name, edition and
 * the two numbers in that order, and ShowFields reads them back by their named field indices.
 */
#include "lists/ui/BaseCourseEditionDialog.h"

#include "capture/ui/DialogSupport.h"
#include "lists/EditionFields.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

BaseCourseEditionDialog::BaseCourseEditionDialog(CDb& db, ValueListEditor editor, QWidget* parent)
    : ValueListDialog(db, std::move(editor), "ZTVT", parent) {
    Build();
}

void BaseCourseEditionDialog::AddFields(QBoxLayout* layout) {
    vorschrift_ = new QLineEdit(this);
    vorschrift_->setObjectName("control1020");
    vorschrift_->setMinimumWidth(320);
    fassung_ = new QLineEdit(this);
    fassung_->setObjectName("control1019");
    // The order here makes numbers_[0] the cm single-value limit and numbers_[1] the percent
    // mean-value limit, matching the rows of limits below.
    numbers_.emplace_back(this, 1021);
    numbers_.emplace_back(this, 1022);
    for (auto* field : {vorschrift_, fassung_, numbers_[0].Edit(), numbers_[1].Edit()})
        connect(field, &QLineEdit::editingFinished, this, [this] { FieldLeft(); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Vorschrift", this), 0, 0);
    grid->addWidget(vorschrift_, 0, 1, 1, 3);
    grid->addWidget(new QLabel("Fassung", this), 1, 0);
    grid->addWidget(fassung_, 1, 1, 1, 3);
    const std::pair<const char*, const char*> limits[] = {
        {"Einzelwerte der Einbaudicke:", "cm"},
        {"Arithm. Mittel der Einbaudicke:", "%"},
    };
    // Rows are 2 + i: i = 0 puts the cm limit on row 2, and i = 1 puts the percent limit on row 3.
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(new QLabel(limits[i].first, this), 2 + i, 0);
        grid->addWidget(new QLabel("max.", this), 2 + i, 1);
        grid->addWidget(numbers_[size_t(i)].Edit(), 2 + i, 2);
        grid->addWidget(new QLabel(limits[i].second, this), 2 + i, 3);
    }
    // Column 3 takes the stretch, so the unit labels stay next to their edits.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
}

std::vector<std::string> BaseCourseEditionDialog::FieldTexts() const {
    return {FromQ(vorschrift_->text()), FromQ(fassung_->text()), numbers_[0].EntryText(),
            numbers_[1].EntryText()};
}

void BaseCourseEditionDialog::ShowFields(const std::vector<std::string>& texts, bool editable) {
    vorschrift_->setText(ToQ(texts[kVorschriftField]));
    fassung_->setText(ToQ(texts[kFassungField]));
    numbers_[0].Show(texts[kEdAtsField]);
    numbers_[1].Show(texts[kAdAtsField]);
    // All four fields follow editable, so a supplied edition is shown disabled.
    for (QWidget* field : std::initializer_list<QWidget*>{vorschrift_, fassung_, numbers_[0].Edit(),
                                                          numbers_[1].Edit()})
        field->setEnabled(editable);
}

QWidget* BaseCourseEditionDialog::FirstField() const {
    return vorschrift_;
}
