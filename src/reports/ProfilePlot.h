#pragma once

// The drawing of the thickness profile on a report surface: one panel per evaluation column
// stacked over a common station axis, object names above, station labels, caption and
// legend below. The same drawing serves the screen, the printer, PDF and SVG files.

#include "reports/Surface.h"

struct ProfileData;

struct ProfileStyle {
    int labelSize = 7; // ticks, line labels, object names, legend (CFormatText sizes)
    int titleSize = 8; // panel titles
};

// The colours of the profile.
inline constexpr Colour kProfileRed{210, 0, 0};        // values below the limit, limit line
inline constexpr Colour kProfileGrid{200, 200, 200};   // grid lines
inline constexpr Colour kProfileObject{228, 228, 228}; // object bands
inline constexpr Colour kProfileRange{214, 228, 245};  // the billing range
inline constexpr Colour kProfileMeanLimit{0, 70, 170};
inline constexpr Colour kProfileMean{0, 120, 0};

// Draws the profile into `area` (logical units of the surface's mapping, which must be one
// with y pointing up).
void DrawProfilePlot(Surface& surface, const Rect& area, const ProfileData& data,
                     const ProfileStyle& style = {});
