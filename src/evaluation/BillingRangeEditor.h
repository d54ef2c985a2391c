#pragma once

#include "records/LotRecords.h"
#include "records/Stationing.h"

#include <optional>
#include <string>
#include <vector>

class CAuswertung;

// The rules of the billing-range editor without widgets: the number lists of start and end,
// how a chosen number or a typed station fills the other field, and the completion on OK.

inline constexpr const char* kRangeIncompleteMessage =
    "Die Bereichsangaben waren unvollständig\nund wurden automatisch ergänzt!\n";
inline constexpr const char* kNoRangeSelectedMessage =
    "Sie haben keinen Abrechnungsbereich selektiert!";
inline constexpr const char* kDeleteRangeQuestion =
    "Soll der Abrechnungsbereich wirklich gelöscht werden?";

class BillingRangeEditor {
public:
    // The point lines of the evaluation (object lines and fractional numbers left out).
    BillingRangeEditor(const CAuswertung& evaluation, StationFormat format);

    // Opens for an existing range: its numbers and stations.
    void Load(const CAbrBereich& range);

    // The numbers the lists offer: start numbers not above the chosen end, end numbers not
    // below the chosen start.
    std::vector<int> StartChoices() const;
    std::vector<int> EndChoices() const;

    std::optional<int> Start() const { return start_; }
    std::optional<int> End() const { return end_; }
    const std::string& StartStation() const { return startStation_; }
    const std::string& EndStation() const { return endStation_; }

    // A chosen number shows the station of its point (empty without a point).
    void ChooseStart(int number);
    void ChooseEnd(int number);
    // A typed station is shown in the lot's format and chooses the first point (by rising
    // station) not below it as start, the last point not above it as end.
    void TypeStartStation(const std::string& text);
    void TypeEndStation(const std::string& text);

    // Fills a missing number or station; true when something had to be filled (the dialog
    // then warns and stays open).
    bool Complete();
    // The numbers and stations into a range record.
    void Store(CAbrBereich& range) const;

private:
    struct Point {
        int number;
        std::optional<float> station;
    };
    std::string StationTextOf(int number) const;
    std::optional<int> FirstAtOrAbove(float station) const;
    std::optional<int> LastAtOrBelow(float station) const;

    std::vector<Point> points_; // in line order
    StationFormat format_;
    std::optional<int> start_, end_;
    std::string startStation_, endStation_;
};
