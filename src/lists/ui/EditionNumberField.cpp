/*
 * Wraps a right-aligned, numbers-only line edit for one edition parameter. It keeps the stored
 * text beside the localised text it displayed, so that EntryText can compare against what was
 * shown.
 */
#include "lists/ui/EditionNumberField.h"

#include "base/Localise.h"
#include "base/ui/NumberFields.h"
#include "lists/EditionFields.h"

#include <QLineEdit>

EditionNumberField::EditionNumberField(QWidget* parent, int control)
    : edit_(new QLineEdit(parent)) {
    edit_->setObjectName(QString("control%1").arg(control));
    edit_->setAlignment(Qt::AlignRight);
    // The width fits "0000,00", which is four digits, a separator and two decimals, plus 12 pixels
    // for the frame.
    edit_->setMaximumWidth(edit_->fontMetrics().horizontalAdvance("0000,00") + 12);
    AcceptNumbersOnly(*edit_);
}

void EditionNumberField::Show(const std::string& entryText) {
    entryText_ = entryText;
    shown_ = QString::fromStdString(LocaliseDecimals(ShownNumber(entryText)));
    edit_->setText(shown_);
}

std::string EditionNumberField::EntryText() const {
    if (edit_->text() == shown_)
        return entryText_;
    return TypedNumber(edit_->text().toStdString());
}
