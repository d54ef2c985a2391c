#pragma once

#include "base/ui/NumberFields.h"
#include "capture/ValueListChoices.h"

#include <QLabel>
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

// Small helpers the dialogs of projects, lots and objects share.
inline QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string FromQ(const QString& text) {
    return text.toStdString();
}
// Multi-line texts are stored with CR LF line ends, as other installations exchange them.
QString MultiLineToQ(const std::string& text);
std::string MultiLineFromQ(const QString& text);

// The item data of the chosen entry; -1 without choice.
int CurrentKey(const QComboBox& combo);
// Chooses the entry with this key; nothing is chosen when no entry has it.
void SelectKey(QComboBox& combo, int key);
// Fills the drop-down (entry text and key) without emitting change signals; the entry with
// `key` is chosen.
void FillChoices(QComboBox& combo, const std::vector<ListChoice>& choices, int key);

// OK and Cancel, named "okButton" and "cancelButton".
QDialogButtonBox* MakeOkCancel(QWidget* dialog);

// The width a dialog needs for its whole title in the title bar: the title in the bold
// title font, the window buttons beside it and the frame.
int TitleBarWidth(const QWidget& dialog);

// A one-line label that never widens its window: a text wider than the label ends in "..."
// when drawn and stands whole in text() and in the tool tip.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    void SetFullText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};
