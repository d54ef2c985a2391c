/*
 * Draws a panel's measured values as thinned-out marks. Values are bucketed into station columns
 * across the panel box; each column keeps its count, the x of its first value and its smallest and
 * largest thickness, and is then filled as one square, two squares or one bar. Values above and
 * below the limit use separate column sets drawn in black and red. Missing values also use a
 * column set, and each used column gets one cross on the bottom axis.
 */
#include "reports/ProfileMarks.h"

#include "reports/ProfileData.h"
#include "reports/ProfilePlot.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The values of one column: where the first of them stands and their extent.
struct Column {
    int count = 0;
    int x = 0;
    float low = 0;
    float high = 0;

    bool Used() const { return count > 0; }
    // x stays at the first value's position, so the mark stands where that value fell, not at the
    // column's centre.
    void Take(int at, float value) {
        if (count++ == 0) {
            x = at;
            low = high = value;
            return;
        }
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

class Columns {
public:
    // One column per columnWidth units across the box, plus one for the right edge. A box 1000
    // wide with width 6 gives 166 + 1 = 167 columns. A width of zero or less is treated as 1.
    explicit Columns(const MarkGeometry& geometry)
        : geometry_(geometry), columns_(static_cast<size_t>((geometry.right - geometry.left) /
                                                            std::max(geometry.columnWidth, 1)) +
                                        1) {}

    // Positions outside the box fall into the first or last column instead of indexing past the
    // vector.
    Column& At(int x) {
        const int index = (x - geometry_.left) / std::max(geometry_.columnWidth, 1);
        return columns_[static_cast<size_t>(
            std::clamp(index, 0, static_cast<int>(columns_.size()) - 1))];
    }
    const std::vector<Column>& All() const { return columns_; }

private:
    // Held by reference, so the geometry must outlive this object.
    const MarkGeometry& geometry_;
    std::vector<Column> columns_;
};

// One value: a square; two: a square each; more: one bar of a square's width from the
// minimum to the maximum. All in one go.
void DrawBars(Surface& surface, const Columns& columns, const MarkGeometry& geometry,
              Colour colour) {
    const int side = geometry.marker;
    std::vector<Rect> rects;
    for (const Column& column : columns.All()) {
        if (!column.Used())
            continue;
        const int left = column.x - side / 2;
        // y grows upwards, so each rectangle runs from its top at `high` down to `low`, reaching
        // half a marker beyond both extremes.
        const int high = geometry.y.At(column.high) + side / 2;
        const int low = geometry.y.At(column.low) + side / 2 - side;
        // Two values more than two marker heights apart get a square each. Closer pairs, and every
        // column with three or more values, become one bar.
        if (column.count == 2 && high - low > 2 * side) {
            rects.push_back({left, high, left + side, high - side});
            rects.push_back({left, low + side, left + side, low});
        } else {
            rects.push_back({left, high, left + side, low});
        }
    }
    surface.FillRects(rects, colour);
}

} // namespace

int StationColumnWidth(const Surface& surface, int marker) {
    int pixel = 1;
    if (surface.Mapping() != MappingMode::DevicePixels) {
        // Device pixels in 10 mm against the logical units in 10 mm.
        const int units = surface.Mapping() == MappingMode::TenthMillimetre ? 100 : 1000;
        // With units 1000 and 236 pixels per 10 mm, a device pixel is 1000/236, rounded to 4
        // logical units.
        const int pixels = std::max(surface.HundredthsToPixels(1000), 1);
        pixel = std::max(1, static_cast<int>(std::lround(static_cast<double>(units) / pixels)));
    }
    return std::max(pixel, marker);
}

void DrawPanelMarks(Surface& surface, const ProfilePanel& panel, const MarkGeometry& geometry) {
    Columns above(geometry);
    Columns below(geometry);
    for (const ProfileValue& value : panel.values) {
        const int x = geometry.x.At(value.station);
        (value.below ? below : above).At(x).Take(x, value.thickness);
    }
    DrawBars(surface, above, geometry, kBlack);
    // Red is drawn after black, so where both fall in the same column the red bar covers the black
    // one.
    DrawBars(surface, below, geometry, kProfileRed);

    Columns missing(geometry);
    for (double station : panel.missing) {
        const int x = geometry.x.At(station);
        missing.At(x).Take(x, 0);
    }
    SurfaceStateGuard keep(surface);
    surface.SetPen({PenStyle::Solid, 1, kBlack});
    // Each cross is 2*half wide and high and stands upwards from the bottom edge. Marker 6 gives
    // half 4, so the cross is 8 units square.
    const int half = std::max(geometry.marker * 2 / 3, 1);
    const int bottom = geometry.bottom;
    for (const Column& column : missing.All())
        if (column.Used()) {
            surface.DrawLine({column.x - half, bottom}, {column.x + half, bottom + 2 * half});
            surface.DrawLine({column.x - half, bottom + 2 * half}, {column.x + half, bottom});
        }
}
