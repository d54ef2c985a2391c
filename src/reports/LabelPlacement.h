#pragma once

// Placing labels so that they never overlap: stacked along one axis near where they belong,
// or set in rows along the other.

#include <optional>
#include <vector>

// Labels of `height` that want their centres at `centres` (y up), kept inside
// [low, high] with at least `gap` between neighbours and in the order of their centres.
// When not all fit, labels are left out from the end of the list (the first ones matter
// most). Returns the top of each label, or nothing for a label left out.
std::vector<std::optional<int>> StackLabels(const std::vector<int>& centres, int height, int gap,
                                            int low, int high);

// A label along a line: its extent [left, right].
struct LabelSpan {
    int left = 0;
    int right = 0;
};

// Gives each label the first of `rows` rows in which it keeps `gap` from the labels already
// set there, taking the labels from left to right; a label that fits no row gets nothing.
std::vector<std::optional<int>> RowsForLabels(const std::vector<LabelSpan>& labels, int rows,
                                              int gap);
