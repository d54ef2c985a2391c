/*
 * Two small panels map lot size and option flags between entry structs and widgets. Show writes a
 * struct into the controls, and Entries or Ticked reads it back, matched by array index.
 */
#include "capture/ui/LotSizeControls.h"

#include "capture/ui/DialogSupport.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

LotSizeGroup::LotSizeGroup(QWidget* parent) : QGroupBox("Größe der Baulose", parent) {
    const char* names[] = {"lotSizeSmall", "lotSizeLarge", "lotSizeAbout"};
    auto* row = new QHBoxLayout(this);
    for (size_t i = 0; i < radios_.size(); ++i) {
        radios_[i] = new QRadioButton(kLotSizeTexts[i], this);
        radios_[i]->setObjectName(names[i]);
        row->addWidget(radios_[i]);
    }
    area_ = new QLineEdit(this);
    area_->setObjectName("areaEdit");
    AcceptNumbersOnly(*area_);
    row->addWidget(area_);
    row->addWidget(new QLabel("m²", this));
    row->addStretch();
    // Only the third radio enables the area edit, and this connection reacts to user clicks and to
    // setChecked alike.
    connect(AboutRadio(), &QRadioButton::toggled, area_, &QLineEdit::setEnabled);
}

void LotSizeGroup::Show(const LotSizeEntries& entries) {
    radios_[static_cast<size_t>(entries.radio)]->setChecked(true);
    area_->setText(ToQ(entries.area));
    // This is set explicitly because setChecked emits nothing when that radio is already checked,
    // and before the first choice the edit is enabled. entries.radio must lie in 0 to 2.
    area_->setEnabled(entries.radio == kLotSizeAbout);
}

LotSizeEntries LotSizeGroup::Entries() const {
    LotSizeEntries entries;
    // If no radio is checked, entries.radio keeps its default.
    for (size_t i = 0; i < radios_.size(); ++i)
        if (radios_[i]->isChecked())
            entries.radio = static_cast<int>(i);
    entries.area = FromQ(area_->text());
    return entries;
}

LotFlagsPanel::LotFlagsPanel(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QCheckBox(kLotFlagTexts[i], this);
        boxes_[i]->setObjectName(QString("flagBox%1").arg(kLotFlagBits[i]));
        column->addWidget(boxes_[i]);
    }
}

void LotFlagsPanel::Show(const LotFlagBoxes& boxes) {
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setChecked(boxes[i]);
}

LotFlagBoxes LotFlagsPanel::Ticked() const {
    LotFlagBoxes boxes{};
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes[i] = boxes_[i]->isChecked();
    return boxes;
}
