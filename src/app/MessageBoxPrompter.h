/*
 * Implements Prompter with Qt message boxes over an optional parent widget.
 */
#pragma once

#include "base/Prompter.h"

#include <QPointer>
#include <QWidget>

// The program's messages as modal message boxes titled "Stratana".
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    MessageAnswer Show(const std::string& text, MessageIcon icon,
                       MessageButtons buttons = MessageButtons::Ok) override;

private:
    // QPointer turns null once the parent is destroyed, so later boxes open without a parent.
    QPointer<QWidget> parent_;
};
