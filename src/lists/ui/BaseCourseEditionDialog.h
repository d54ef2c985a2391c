#pragma once

#include "lists/ui/EditionNumberField.h"
#include "lists/ui/ValueListDialog.h"

#include <vector>

class QLineEdit;

// The base-course regulation editions: name, edition and the two limits of an asphalt base
// course. Supplied editions are shown disabled.
class BaseCourseEditionDialog : public ValueListDialog {
    Q_OBJECT
public:
    BaseCourseEditionDialog(CDb& db, ValueListEditor editor, QWidget* parent = nullptr);

protected:
    void AddFields(QBoxLayout* layout) override;
    std::vector<std::string> FieldTexts() const override;
    void ShowFields(const std::vector<std::string>& texts, bool editable) override;
    QWidget* FirstField() const override;

private:
    QLineEdit* vorschrift_ = nullptr;
    QLineEdit* fassung_ = nullptr;
    std::vector<EditionNumberField> numbers_; // ED_ATS, AD_ATS
};
