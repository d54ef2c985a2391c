/*
 * Computes the scales of the thickness profile: a panel's thickness span, tick steps taken from
 * 1-2-5 decades so that neighbouring labels keep a minimum distance, the tick values between two
 * ends, and the label and caption texts. ThicknessStep and StationStep pick a step for a span
 * drawn over a given length, and TicksBetween turns the span and that step into tick positions.
 */
#include "reports/ProfileAxes.h"

#include "base/Localise.h"
#include "base/Printf.h"
#include "records/Stationing.h"
#include "reports/ProfileData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// 1, 2, 5 times a power of ten, from `smallest` on, until the distance is reached.
double SteppedScale(double smallest, double span, int length, int minimumDistance) {
    // A span that is zero, negative or NaN, or a length of zero, returns the smallest step instead
    // of dividing by zero.
    if (!(span > 0) || length <= 0)
        return smallest;
    const double perUnit = length / span;
    constexpr double kFactors[] = {1, 2, 5};
    // Tries 1, 2, 5, 10, 20, 50, ... in turn and takes the first step that is at least `smallest`
    // and whose drawn distance step*perUnit reaches the minimum. For example, span 1000 over
    // length 500 gives perUnit 0.5; a minimum of 40 needs 80, so the result is 100.
    for (double decade = 1; decade < 1e12; decade *= 10)
        for (double factor : kFactors) {
            const double step = factor * decade;
            if (step >= smallest && step * perUnit >= minimumDistance)
                return step;
        }
    // Reached only when even 5e11 is too dense; a single step then covers the whole span.
    return span;
}

constexpr double kHalfCentimetre = 0.5;

} // namespace

std::pair<double, double> ThicknessSpan(const ProfilePanel& panel) {
    // Starting with low above high lets the check below detect a panel that has no value and no
    // line.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    const auto take = [&](double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    };
    for (const ProfileValue& value : panel.values)
        take(value.thickness);
    for (double line : {panel.target, panel.limit, panel.meanLimit, panel.mean})
        if (line > 0)
            take(line);
    if (low > high)
        return {0, 1};
    // For example, values from 3.2 to 6.1 cm become 3.0 - 0.5 = 2.5 and 6.5 + 0.5 = 7.0.
    low = std::floor(low / kHalfCentimetre) * kHalfCentimetre - kHalfCentimetre;
    high = std::ceil(high / kHalfCentimetre) * kHalfCentimetre + kHalfCentimetre;
    return {std::max(low, 0.0), high};
}

double ThicknessStep(double span, int length, int minimumDistance) {
    if (!(span > 0) || length <= 0)
        return kHalfCentimetre;
    // 0.5 cm, then the steps of whole centimetres.
    if (kHalfCentimetre * length / span >= minimumDistance)
        return kHalfCentimetre;
    return SteppedScale(1, span, length, minimumDistance);
}

double StationStep(double span, int length, int minimumDistance) {
    return SteppedScale(1, span, length, minimumDistance);
}

std::vector<double> TicksBetween(double low, double high, double step) {
    if (low > high)
        std::swap(low, high);
    std::vector<double> ticks;
    if (!(step > 0) || !std::isfinite(low) || !std::isfinite(high))
        return ticks;
    // A tolerance for stations that are stored as floats (1.2 km is 1.20000005 km).
    const double tolerance = 1e-4;
    // The tolerance is in step units. A low end of 1200.00005 with step 100 still yields the tick
    // at 1200.
    const double first = std::ceil(low / step - tolerance);
    const double last = std::floor(high / step + tolerance);
    // The count is capped at 100000, whatever the ratio of span to step.
    for (double k = first; k <= last && ticks.size() < 100000; k += 1)
        ticks.push_back(k * step);
    return ticks;
}

std::string ThicknessLabel(double thickness) {
    return LocaliseDecimals(Printf("%.1f", thickness));
}

std::string StationLabel(double units, int stationKind) {
    // Profile numbers (kind 2) are printed as rounded whole numbers, with no km conversion.
    if (stationKind == 2)
        return FormatNumberText(std::round(units), 2, 0);
    const double km = std::round(units) / 1000.0;
    return FormatNumberText(km == 0 ? 0.0 : km, stationKind, 3); // no "-0,000"
}

std::string StationCaption(int stationKind) {
    return stationKind == 2 ? "Station [Profil-Nr.]" : "Station [km]";
}
