#pragma once

// The measured values of a panel as marks, thinned out to one mark per station column: the
// values that fall into a column of the drawing are drawn as one bar from their minimum to
// their maximum (a square for a single value), separately for values above and below the
// limit. However many points a lot has, a panel draws at most two bars and one cross per
// column.

#include "reports/Surface.h"

#include <functional>

struct ProfilePanel;

struct MarkGeometry {
    int left = 0; // the panel box
    int right = 0;
    int bottom = 0;
    int columnWidth = 1;          // logical units per station column
    int marker = 6;               // side of a square mark
    std::function<int(double)> x; // station -> x
    std::function<int(double)> y; // thickness -> y
};

// The width of a station column: one device pixel, but not less than half a mark.
int StationColumnWidth(const Surface& surface, int marker);

// Draws the values (black, red below the limit) and the missing values (small crosses
// standing on the bottom axis).
void DrawPanelMarks(Surface& surface, const ProfilePanel& panel, const MarkGeometry& geometry);
