#pragma once

#include <QString>

#include <string>

class QLineEdit;
class QWidget;

// A number field of the regulation-edition dialogs: shows a parameter as "%.1f" with the
// user's decimal separator (empty for none) and reads either separator. A field the user did
// not change gives back the stored value exactly, so looking at an edition never rounds it.
class EditionNumberField {
public:
    EditionNumberField(QWidget* parent, int control);

    QLineEdit* Edit() const { return edit_; }
    void Show(const std::string& entryText);
    std::string EntryText() const;

private:
    QLineEdit* edit_;
    std::string entryText_;
    QString shown_;
};
