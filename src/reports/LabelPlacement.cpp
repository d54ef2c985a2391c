/*
 * Keeps labels from overlapping: StackLabels stacks equal-height labels inside a band and drops
 * labels from the end of the list until the rest fit, while RowsForLabels deals spans into rows by
 * first fit, left to right. Both return one optional per input label, in input order.
 */
#include "reports/LabelPlacement.h"

#include <algorithm>
#include <numeric>

namespace {

// Tops for the labels `chosen` (indices, ordered from the highest centre down), or false
// when they do not fit between low and high.
bool Stack(const std::vector<int>& centres, const std::vector<size_t>& chosen, int height, int gap,
           int low, int high, std::vector<int>& tops) {
    tops.assign(chosen.size(), 0);
    // Downward pass: each top sits at its wanted place unless that would bring it within gap of
    // the label above.
    int previousBottom = high + gap;
    for (size_t k = 0; k < chosen.size(); ++k) {
        const int wanted = std::clamp(centres[chosen[k]] + height / 2, low + height, high);
        tops[k] = std::min(wanted, previousBottom - gap);
        previousBottom = tops[k] - height;
    }
    // From the bottom up: what was pushed below `low` moves up again.
    int nextTop = low - gap;
    // Upward pass: it lifts labels that were pushed below low. Take height 10, gap 2, band 0..30
    // and centres 25, 24, 23. The first pass gives tops 30, 18 and 6, and this pass gives 34, 22
    // and 10, so the first top exceeds high and the three labels do not fit.
    for (size_t k = chosen.size(); k-- > 0;) {
        tops[k] = std::max(tops[k], nextTop + gap + height);
        nextTop = tops[k];
    }
    return chosen.empty() || tops.front() <= high;
}

} // namespace

std::vector<std::optional<int>> StackLabels(const std::vector<int>& centres, int height, int gap,
                                            int low, int high) {
    std::vector<std::optional<int>> result(centres.size());
    for (size_t count = centres.size(); count > 0; --count) {
        std::vector<size_t> chosen(count);
        std::iota(chosen.begin(), chosen.end(), size_t{0});
        std::stable_sort(chosen.begin(), chosen.end(),
                         [&](size_t a, size_t b) { return centres[a] > centres[b]; });
        std::vector<int> tops;
        if (!Stack(centres, chosen, height, gap, low, high, tops))
            continue;
        for (size_t k = 0; k < chosen.size(); ++k)
            result[chosen[k]] = tops[k];
        return result;
    }
    return result;
}

std::vector<std::optional<int>> RowsForLabels(const std::vector<LabelSpan>& labels, int rows,
                                              int gap) {
    std::vector<std::optional<int>> result(labels.size());
    std::vector<size_t> order(labels.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return labels[a].left < labels[b].left; });
    // With rows of zero or less, no label gets a row.
    std::vector<std::optional<int>> rowEnd(static_cast<size_t>(std::max(rows, 0)));
    for (size_t index : order)
        for (size_t row = 0; row < rowEnd.size(); ++row)
            if (!rowEnd[row] || labels[index].left >= *rowEnd[row] + gap) {
                rowEnd[row] = labels[index].right;
                result[index] = static_cast<int>(row);
                break;
            }
    return result;
}
