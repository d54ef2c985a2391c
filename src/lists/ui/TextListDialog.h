#pragma once

#include "lists/ui/ValueListDialog.h"

class QLineEdit;

// The dialogs of the lists with one text (counter-poles, lateral-position schemes,
// measuring methods, places, quality-assurance numbers) and of the test regulations
// ("Vorschrift" and "Fassung"). A field takes its text when it is left.
class TextListDialog : public ValueListDialog {
    Q_OBJECT
public:
    TextListDialog(CDb& db, ValueListEditor editor, const QString& title,
                   QWidget* parent = nullptr);

protected:
    void AddFields(QBoxLayout* layout) override;
    std::vector<std::string> FieldTexts() const override;
    void ShowFields(const std::vector<std::string>& texts, bool editable) override;
    QWidget* FirstField() const override;

private:
    std::vector<QLineEdit*> fields_;
};

// The hint below the lateral-position scheme.
extern const char* const kLzaHint;
