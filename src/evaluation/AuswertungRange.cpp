/*
 * Selects a span of evaluation lines and derives from it the smallest and largest station, the sum
 * and mean of each column, the range and length texts, and the count of measurement points.
 * SelectWholeRange and SelectBillingRange first set the billing-range state and then call
 * SelectRange, which reads that state to choose the stations for SetStationTexts.
 * BillingRangeLines turns a range's running numbers into line indexes. A ditto station text is
 * resolved by carrying the last real station along the search direction.
 */
#include "evaluation/Auswertung.h"

#include "base/Printf.h"
#include "base/Strings.h"
#include "evaluation/Regulations.h"
#include "persistence/LotPartsAccess.h"
#include "records/Stationing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The station of a line as its text reads; a ditto line takes the text of the nearest
// line before it (after it, with descending stationing) that is not a ditto line.
float LineStation(const CAuswZeilenListe& lines, int index, bool forward) {
    // Walks from index in the given direction to the first line whose text is not a ditto mark. If
    // only ditto lines remain up to the end of the list, the result is 0.
    const int step = forward ? 1 : -1;
    for (int i = index; i >= 0 && i < static_cast<int>(lines.size()); i += step) {
        const std::string& text = lines[static_cast<size_t>(i)].station;
        if (text != kDittoMark)
            return ParseStation(text);
    }
    return 0;
}

std::string MeanText(double sum, int count) {
    double mean = sum / count;
    std::string text = Printf("%.2f", mean);
    // A mean held just below a 5 in the third decimal (3.145 as 3.14499...) rounds up.
    const double cut = mean - ParseNumber(text);
    // The window catches only a difference a hair below 0.005. For example, 3.14499… formats as
    // "3.14", gives a cut of about 0.00499 and becomes 3.14509, shown as "3.15". A true 3.144
    // gives a cut of 0.004, which lies outside the window, so it stays "3.14".
    if (cut > 0.004999 && cut < 0.005) {
        mean += 0.0001;
        text = Printf("%.2f", mean);
    }
    return text;
}

} // namespace

void CAuswertung::SelectRange(int first, int last) {
    const int count = LineCount();
    // Clamping can still leave first above last; an empty list gives last = -1. The station vector
    // is then empty, no loop below runs, and both extreme lines stay at -1.
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    firstLine_ = first;
    lastLine_ = last;

    smallestStationLine_ = largestStationLine_ = -1;
    float smallest = 0;
    float largest = 0;
    const bool forward = StationsDescending(lot_);
    // The station of every line of the range, a ditto line taking the one carried from its
    // neighbour in the search direction.
    std::vector<float> stations(static_cast<size_t>(std::max(last - first + 1, 0)));
    if (!stations.empty()) {
        // With descending stationing the walk runs from last down to first, so a ditto line takes
        // the station of the nearest real line after it in the list. Otherwise the walk runs up
        // from first and a ditto line takes the nearest real line before it. When the boundary
        // line is itself a ditto line, the starting value comes from LineStation looking past the
        // boundary.
        const int step = forward ? -1 : 1;
        int i = forward ? last : first;
        float carried = LineStation(lines_, i, forward);
        for (; i >= first && i <= last; i += step) {
            const std::string& text = lines_[static_cast<size_t>(i)].station;
            if (text != kDittoMark)
                carried = ParseStation(text);
            stations[static_cast<size_t>(i - first)] = carried;
        }
    }
    for (int i = first; i <= last; ++i) {
        const float station = stations[static_cast<size_t>(i - first)];
        // The first line seeds both extremes. The comparisons are strict, so on equal stations the
        // earliest line is kept.
        if (smallestStationLine_ < 0 || station < smallest) {
            smallest = station;
            smallestStationLine_ = i;
        }
        if (largestStationLine_ < 0 || station > largest) {
            largest = station;
            largestStationLine_ = i;
        }
    }

    for (int column = 0; column < kEvaluationColumns; ++column) {
        const auto c = static_cast<size_t>(column);
        int k = 0;
        double sum = 0;
        for (int i = first; i <= last; ++i) {
            const auto& line = lines_[static_cast<size_t>(i)];
            // Only a non-empty value text counts, so a blank cell is left out of both the sum and
            // the count rather than averaged in.
            if (line.valueTexts[c].empty())
                continue;
            ++k;
            sum += line.values[c];
        }
        columns_[c].sum = k > 0 ? Printf("%.2f", sum) : std::string();
        // Both texts stay empty when no value counted, so MeanText is never called with a count of
        // 0.
        columns_[c].mean = k > 0 ? MeanText(sum, k) : std::string();
        // The empty column always reports a count of 0, even though its sum and mean are worked
        // out like the others.
        counts_[c] = column == kColumnEmpty ? 0 : k;
    }

    // An id of -1 means no billing range, so the lot's own stations are shown. This is why the
    // callers set the billing state before calling SelectRange.
    if (billingRangeId_ == -1)
        SetStationTexts(lot_.Station_Anfang, lot_.Station_Ende);
    else
        SetStationTexts(billingRange_.Station_Anfang, billingRange_.Station_Ende);

    pointCount_ = 0;
    // Only lines with object 0 count as points; object lines are skipped.
    for (int i = first; i <= last; ++i)
        pointCount_ += lines_[static_cast<size_t>(i)].object == 0 ? 1 : 0;
}

namespace {

// Whole metres, cut towards zero; a length beyond the int range (stations of a damaged
// database) saturates instead of overflowing.
int WholeMetres(double metres) {
    // A NaN yields 0, and the clamp keeps the cast to int within its range.
    if (std::isnan(metres))
        return 0;
    const double limited = std::clamp(metres, double{std::numeric_limits<int>::min()},
                                      double{std::numeric_limits<int>::max()});
    return static_cast<int>(limited);
}

} // namespace

void CAuswertung::SetStationTexts(float start, float end) {
    rangeText_.clear();
    lengthText_.clear();
    const StationFormat format = StationFormatOf(lot_);
    // Profile-number stationing and an empty line list leave both texts cleared.
    if (format.profileNumbers || lines_.empty())
        return;
    const std::string startText = FormatStation(start, format);
    const std::string endText = FormatStation(end, format);
    rangeText_ = ReplaceAll(startText, " ", "") + " - " + ReplaceAll(endText, " ", "");
    // The length comes from the formatted texts parsed back, so it matches what is shown. It is
    // scaled by 1000, and 0.5 is added before truncation, so 0.100 to 0.350 gives 250.5, shown as
    // "250".
    const double metres =
        (static_cast<double>(ParseStation(endText)) - ParseStation(startText)) * 1000 + 0.5;
    lengthText_ = Printf("%d", WholeMetres(metres));
}

void CAuswertung::SelectWholeRange() {
    // Clearing the billing state first makes SelectRange show the lot's own stations.
    billingRangeId_ = -1;
    billingRange_ = CAbrBereich{};
    SelectRange(0, LineCount() - 1);
}

bool CAuswertung::SelectBillingRange(int16_t rangeId) {
    if (rangeId == -1) {
        SelectWholeRange();
        return true;
    }
    CAbrBereich range;
    // On failure the current selection and billing state stay unchanged. A range that belongs to
    // another lot is refused.
    if (!GetRange(db_, rangeId, range) || range.Bauleistung_ID != lot_.Bauleistung_ID)
        return false;
    billingRangeId_ = range.AbrBer_ID;
    billingRange_ = range;
    const auto [first, last] = BillingRangeLines(lines_, range);
    SelectRange(first, last);
    return true;
}

std::pair<int, int> BillingRangeLines(const CAuswZeilenListe& lines, const CAbrBereich& range) {
    const int count = static_cast<int>(lines.size());
    const std::string from = WholeNumberText(range.LfdNr_von);
    const std::string to = WholeNumberText(range.LfdNr_bis);
    int first = 0;
    int last = count - 1;
    // Object lines carry the number of the point after them: only measurement lines count.
    for (int i = 0; i < count; ++i) {
        const auto& line = lines[static_cast<size_t>(i)];
        if (line.object == 0 && line.number == from) {
            first = i;
            break;
        }
    }
    for (int i = 0; i < count; ++i) {
        const auto& line = lines[static_cast<size_t>(i)];
        if (line.object == 0 && line.number == to) {
            last = i;
            break;
        }
    }
    return {first, last};
}
