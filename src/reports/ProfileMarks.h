#pragma once

// The measured values of a panel as marks, thinned out to one mark per station column: the
// values that fall into a column of the drawing (as wide as a mark) are drawn as one bar
// from their minimum to their maximum (a square for a single value, two squares for two),
// separately for values above and below the limit. However many points a lot has, a panel
// draws at most four marks and one cross per column.

#include "reports/Surface.h"

#include <cmath>

struct ProfilePanel;

// A linear map of values (stations, thicknesses) onto logical units: `from` lies at
// `start`, `to` at `end`.
class LinearScale {
public:
    LinearScale() = default;
    LinearScale(double from, double to, int start, int end)
        : from_(from), start_(start), factor_(to == from ? 0.0 : (end - start) / (to - from)) {}
    int At(double value) const {
        return start_ + static_cast<int>(std::lround((value - from_) * factor_));
    }

private:
    double from_ = 0;
    int start_ = 0;
    double factor_ = 0;
};

struct MarkGeometry {
    int left = 0; // the panel box
    int right = 0;
    int bottom = 0;
    int columnWidth = 1; // logical units per station column
    int marker = 6;      // side of a square mark
    LinearScale x;       // station -> x
    LinearScale y;       // thickness -> y
};

// The width of a station column: one device pixel, but not less than a mark.
int StationColumnWidth(const Surface& surface, int marker);

// Draws the values (black, red below the limit) and the missing values (small crosses
// standing on the bottom axis).
void DrawPanelMarks(Surface& surface, const ProfilePanel& panel, const MarkGeometry& geometry);
