/*
 * Holds the widget-free state of the billing-range dialog: the measurement points taken once from
 * the evaluation, the chosen start and end numbers, and the start and end station texts. Choosing
 * a number fills its station from the point list. Typing a station picks the nearest point number
 * on the matching side. Complete fills whatever is still missing before Store writes the numbers
 * and stations into a range record. Numbers and station texts are kept apart, so either one may
 * stand without the other.
 */
#include "evaluation/BillingRangeEditor.h"

#include "base/Strings.h"
#include "evaluation/Auswertung.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A stored range number as the lists offer it; a number beyond the int range (an imported
// archive may hold one) saturates instead of overflowing.
int WholeNumber(float number) {
    // A NaN yields 0, since casting it to int would be undefined.
    if (std::isnan(number))
        return 0;
    return static_cast<int>(std::clamp(static_cast<double>(number),
                                       double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
}

} // namespace

BillingRangeEditor::BillingRangeEditor(const CAuswertung& evaluation, StationFormat format)
    : format_(format) {
    for (const auto& line : evaluation.Lines()) {
        if (line.object != 0 || line.number.empty())
            continue;
        // Number texts are rounded with lround rather than dropped, so "12.5" becomes point 13. A
        // line without a station value gives a point whose station is empty.
        Point point{static_cast<int>(std::lround(ParseNumber(line.number))), std::nullopt};
        if (line.stationValue != kNoStationValue)
            point.station = static_cast<float>(line.stationValue);
        points_.push_back(point);
    }
}

void BillingRangeEditor::Load(const CAbrBereich& range) {
    start_ = WholeNumber(range.LfdNr_von);
    end_ = WholeNumber(range.LfdNr_bis);
    startStation_ = FormatStation(range.Station_Anfang, format_);
    endStation_ = FormatStation(range.Station_Ende, format_);
}

std::vector<int> BillingRangeEditor::StartChoices() const {
    std::vector<int> numbers;
    // With no end chosen, every point is offered. The filter keeps line order and repeated
    // numbers.
    for (const auto& point : points_)
        if (!end_ || point.number <= *end_)
            numbers.push_back(point.number);
    return numbers;
}

std::vector<int> BillingRangeEditor::EndChoices() const {
    std::vector<int> numbers;
    for (const auto& point : points_)
        if (!start_ || point.number >= *start_)
            numbers.push_back(point.number);
    return numbers;
}

std::string BillingRangeEditor::StationTextOf(int number) const {
    // The first point with the number wins. An unknown number, or a point without a station, gives
    // an empty text.
    for (const auto& point : points_)
        if (point.number == number)
            return point.station ? FormatStation(*point.station, format_) : std::string();
    return {};
}

void BillingRangeEditor::ChooseStart(int number) {
    start_ = number;
    startStation_ = StationTextOf(number);
}

void BillingRangeEditor::ChooseEnd(int number) {
    end_ = number;
    endStation_ = StationTextOf(number);
}

// Scans every point for the smallest station not below the given one, whatever the line order. The
// comparison is strict, so among equal stations the earlier point is kept. For example, stations
// 0.1, 0.2, 0.2 and a query of 0.15 give the first 0.2 point.
std::optional<int> BillingRangeEditor::FirstAtOrAbove(float station) const {
    std::optional<int> found;
    std::optional<float> best;
    for (const auto& point : points_)
        if (point.station && *point.station >= station && (!best || *point.station < *best)) {
            best = point.station;
            found = point.number;
        }
    return found;
}

// Finds the largest station not above the given one. Because the test is >=, a later point on an
// equal station replaces an earlier one, so the last in line order wins.
std::optional<int> BillingRangeEditor::LastAtOrBelow(float station) const {
    std::optional<int> found;
    std::optional<float> best;
    for (const auto& point : points_)
        if (point.station && *point.station <= station && (!best || *point.station >= *best)) {
            best = point.station;
            found = point.number;
        }
    return found;
}

void BillingRangeEditor::TypeStartStation(const std::string& text) {
    // A blank entry clears only the station text; the chosen number stays.
    if (Trim(text).empty()) {
        startStation_.clear();
        return;
    }
    const float station = ParseStation(text);
    startStation_ = FormatStation(station, format_);
    // When no point lies at or above the station, the number keeps its earlier value while the
    // text already shows the typed station.
    if (const auto number = FirstAtOrAbove(station))
        start_ = number;
}

void BillingRangeEditor::TypeEndStation(const std::string& text) {
    if (Trim(text).empty()) {
        endStation_.clear();
        return;
    }
    const float station = ParseStation(text);
    endStation_ = FormatStation(station, format_);
    if (const auto number = LastAtOrBelow(station))
        end_ = number;
}

bool BillingRangeEditor::Complete() {
    // Only what could be filled counts: a point without a station leaves its field empty.
    auto complete = [this](std::optional<int>& number, std::string& station, bool start) {
        bool changed = false;
        // A missing number is taken from the station text when there is one. Otherwise it comes
        // from the first point for the start, or the last point in line order for the end.
        if (!number) {
            if (station.empty() && !points_.empty())
                number = start ? points_.front().number : points_.back().number;
            else if (!station.empty())
                number = start ? FirstAtOrAbove(ParseStation(station))
                               : LastAtOrBelow(ParseStation(station));
            changed = number.has_value();
        }
        // After that, a missing station is filled from the number's point. This counts as a change
        // only when the point has a station.
        if (number && station.empty()) {
            station = StationTextOf(*number);
            changed = changed || !station.empty();
        }
        return changed;
    };
    // Both sides are completed into separate variables, so the end is still filled when the start
    // already changed; a combined || would skip it.
    const bool start = complete(start_, startStation_, true);
    const bool end = complete(end_, endStation_, false);
    return start || end;
}

void BillingRangeEditor::Store(CAbrBereich& range) const {
    // A missing number is stored as 0.
    range.LfdNr_von = static_cast<float>(start_.value_or(0));
    range.LfdNr_bis = static_cast<float>(end_.value_or(0));
    range.Station_Anfang = ParseStation(startStation_);
    range.Station_Ende = ParseStation(endStation_);
}
