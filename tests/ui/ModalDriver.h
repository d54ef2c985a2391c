#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Acts on a modal window of the program while its exec() runs: `action` is called once with
// the window named `name` as soon as it is the active modal window. A window that does not
// appear within a few seconds fails the test and the modal window then open is closed, so
// that a test never hangs.
void WhenModal(const QString& name, std::function<void(QWidget*)> action);

// Stops waiting for windows that have not appeared; returns how many there were.
int StopWaitingForModals();

// The widget of type T named `name` inside `window`; fails the test when there is none.
template <class T> T* Child(QWidget* window, const QString& name) {
    T* child = window ? window->findChild<T*>(name) : nullptr;
    if (!child)
        ADD_FAILURE() << "no widget " << name.toStdString();
    return child;
}
