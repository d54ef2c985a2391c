#pragma once

#include <QMainWindow>
#include <QStatusBar>
#include <QString>
#include <QWidget>

// Shows a line in the status bar of the main window that `from` belongs to (a dialog: the
// window of its parent); nothing when there is none.
inline void ShowStatusMessage(QWidget* from, const QString& text) {
    for (QWidget* widget = from; widget; widget = widget->parentWidget()) {
        if (auto* main = qobject_cast<QMainWindow*>(widget->window())) {
            main->statusBar()->showMessage(text);
            return;
        }
    }
}
