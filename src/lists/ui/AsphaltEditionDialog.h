#pragma once

#include "capture/ValueListChoices.h"
#include "lists/ui/EditionNumberField.h"
#include "lists/ui/ValueListDialog.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

// The asphalt regulation editions: name and edition, the paid surplus, the two options, the
// proposed base-course edition and the grid of mean-value, single-value and cm parameters.
// Supplied editions are shown disabled; the two package cm cells open only for the user's
// own editions evaluated by the 25 rules.
class AsphaltEditionDialog : public ValueListDialog {
    Q_OBJECT
public:
    AsphaltEditionDialog(CDb& db, ValueListEditor editor, QWidget* parent = nullptr);

protected:
    void AddFields(QBoxLayout* layout) override;
    std::vector<std::string> FieldTexts() const override;
    void ShowFields(const std::vector<std::string>& texts, bool editable) override;
    QWidget* FirstField() const override;

private:
    QLayout* HeadLines();
    QLayout* ParameterGrid();
    void AddColumnHeads(QGridLayout& grid);
    EditionNumberField& Number(int control);
    void ShowRuleTexts(bool rules25);

    std::vector<ListChoice> baseEditions_;
    QLineEdit* key_ = nullptr;
    QLineEdit* vorschrift_ = nullptr;
    QLineEdit* fassung_ = nullptr;
    std::vector<EditionNumberField> numbers_; // in the order of the entry's number texts
    QCheckBox* rules25_ = nullptr;
    QCheckBox* fullyBound_ = nullptr;
    QComboBox* baseEdition_ = nullptr;
    QLabel* topSurplusLabel_ = nullptr;
    QLabel* binderHead_ = nullptr;
};
