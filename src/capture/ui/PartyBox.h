#pragma once

#include "capture/ValueListChoices.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

// A drop-down of contractors or clients with the chosen entry's second and third line shown
// read-only below it. Its parts are named `name` + "Combo", "Line2", "Line3".
class PartyBox : public QWidget {
    Q_OBJECT
public:
    PartyBox(const QString& name, QWidget* parent = nullptr);
    void SetChoices(std::vector<PartyChoice> choices, int key);
    // -1 without choice.
    int Key() const;
    QComboBox* Combo() const { return combo_; }

private:
    void ShowLines();

    QComboBox* combo_;
    QLineEdit* line2_;
    QLineEdit* line3_;
    std::vector<PartyChoice> choices_;
};

// A PartyBox inside a group box titled `title` (the box's parent widget), made in `parent`.
PartyBox* MakeGroupedPartyBox(const QString& title, const QString& name, QWidget* parent);
