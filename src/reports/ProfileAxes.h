#pragma once

// The scales of the thickness profile: which thicknesses and stations get a tick with a
// label, and the label texts.

#include <string>
#include <utility>
#include <vector>

struct ProfilePanel;

// The thickness span of a panel in cm: its values, target, limits and mean, widened to
// whole half centimetres with half a centimetre to spare on either side (never below 0).
std::pair<double, double> ThicknessSpan(const ProfilePanel& panel);

// The smallest step of 0.5, 1, 2, 5, 10, 20, 50, ... cm at which neighbouring ticks stand at
// least `minimumDistance` apart when `span` cm take `length` units.
double ThicknessStep(double span, int length, int minimumDistance);

// The smallest step of 1, 2, 5, 10, 20, 50, ... whole units (metres or profile numbers) at
// which neighbouring ticks stand at least `minimumDistance` apart when `span` units take
// `length` units of the drawing.
double StationStep(double span, int length, int minimumDistance);

// The multiples of `step` from `low` to `high` (either order), in ascending order.
std::vector<double> TicksBetween(double low, double high, double step);

// "4,5": one decimal with the user's decimal separator.
std::string ThicknessLabel(double thickness);
// A station tick in whole units as the lot writes stations: "1 + 250", "1,250" or "12".
std::string StationLabel(double units, int stationKind);
// "Station [km]" or "Station [Profil-Nr.]".
std::string StationCaption(int stationKind);
