#pragma once

class QMainWindow;

// The main window's placement in the settings ("Window size": "Rect" as
// "%04d %04d %04d %04d" with left, top, right, bottom of the normal rectangle, "icon" and
// "max") and its bars' state (section "Stratana").
void SaveWindowPlacement(const QMainWindow& window);
// Applies the saved placement and shows the window in the saved state; a window never
// placed before shows at its default size.
void RestoreWindowPlacementAndShow(QMainWindow& window);
