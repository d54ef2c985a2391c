#pragma once

#include "capture/ValueListChoices.h"

#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QDialogButtonBox;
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
