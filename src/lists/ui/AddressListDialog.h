#pragma once

#include "lists/ui/ValueListDialog.h"

class QLineEdit;
class QPlainTextEdit;

// The dialogs of clients and contractors (three address lines) and of device types (type,
// name, last calibration and a note). Each of the first three fields takes at most 35
// characters; an entry in use shows where and cannot be edited.
class AddressListDialog : public ValueListDialog {
    Q_OBJECT
public:
    AddressListDialog(CDb& db, ValueListEditor editor, const QString& title,
                      QWidget* parent = nullptr);

protected:
    void AddFields(QBoxLayout* layout) override;
    std::vector<std::string> FieldTexts() const override;
    void ShowFields(const std::vector<std::string>& texts, bool editable) override;
    QWidget* FirstField() const override;

private:
    std::vector<QLineEdit*> lines_;
    QPlainTextEdit* note_ = nullptr; // device types only
};
