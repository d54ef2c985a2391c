/*
 * Saves the main window's normal rectangle, its minimised and maximised flags, its bar and dock
 * state and its status bar's visibility in QSettings, and restores them before showing the window.
 * The rectangle is kept as one text of left, top, right and bottom, which the restore splits and
 * turns back into a width and height.
 */
#include "app/WindowPlacement.h"

#include "base/Printf.h"

#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>

namespace {
const QString kRect = QStringLiteral("Window size/Rect");
const QString kIcon = QStringLiteral("Window size/icon");
const QString kMax = QStringLiteral("Window size/max");
const QString kBarState = QStringLiteral("Stratana/BarState");
const QString kStatusBar = QStringLiteral("Stratana/StatusBar");
} // namespace

void SaveWindowPlacement(const QMainWindow& window) {
    const Qt::WindowStates state = window.windowState();
    const bool iconic = state & Qt::WindowMinimized;
    // A minimised window that restores to maximised counts as maximised.
    const bool maximized = state & Qt::WindowMaximized;
    // normalGeometry is the rectangle to return to from maximised or minimised; when it is
    // invalid, the current geometry is saved.
    const QRect normal =
        window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    QSettings settings;
    // Right and bottom are left + width and top + height. A window at 10,20 of size 800×600 gives
    // "0010 0020 0810 0620".
    settings.setValue(kRect, QString::fromStdString(Printf(
                                 "%04d %04d %04d %04d", normal.left(), normal.top(),
                                 normal.left() + normal.width(), normal.top() + normal.height())));
    settings.setValue(kIcon, iconic ? 1 : 0);
    settings.setValue(kMax, maximized ? 1 : 0);
    settings.setValue(kBarState, window.saveState());
    // The test is relative to the window, so it holds even while the window itself is hidden.
    settings.setValue(kStatusBar, window.statusBar()->isVisibleTo(&window) ? 1 : 0);
}

void RestoreWindowPlacementAndShow(QMainWindow& window) {
    QSettings settings;
    const QStringList parts =
        settings.value(kRect).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Any other number of parts, as for a missing key, keeps the window's default geometry.
    if (parts.size() == 4) {
        const int left = parts[0].toInt();
        const int top = parts[1].toInt();
        window.setGeometry(left, top, parts[2].toInt() - left, parts[3].toInt() - top);
    }
    window.restoreState(settings.value(kBarState).toByteArray());
    // With no stored value the default 1 shows the status bar.
    window.statusBar()->setVisible(settings.value(kStatusBar, 1).toInt() != 0);
    const bool iconic = settings.value(kIcon, 0).toInt() != 0;
    const bool maximized = settings.value(kMax, 0).toInt() != 0;
    // A minimised window keeps the maximised flag, so restoring it returns to maximised.
    if (iconic)
        window.setWindowState(Qt::WindowMinimized |
                              (maximized ? Qt::WindowMaximized : Qt::WindowNoState));
    else if (maximized)
        window.setWindowState(Qt::WindowMaximized);
    // The window is shown only after its geometry and state are set.
    window.show();
}
