#pragma once

#include "evaluation/CompensationRecords.h"

#include <array>
#include <string>
#include <vector>

class CAuswertung;

// Page 3 of the deduction wizard: the partial areas of the measuring points and the items of
// the deduction by single values. Items are held by item index; the page shows them in the
// order TS, TS2, BS, DS, Decke, package.
struct PartialItem {
    bool enabled = false;
    bool ticked = false;
    std::string partial; // the item's partial area
    std::string count;   // number of points the area is divided by
};

// A point of the deduction list as the table shows it.
struct PartialAreaPoint {
    std::string number;
    std::string station;
    std::array<std::string, kItems> areas;
    std::array<int, kItems> below{};
};

// The outcome of "Weiter": empty message when the page may save and go on.
struct PartialAreasCheck {
    std::string message;
    int point = -1; // the point the table scrolls to
    int field = -1; // a field that is not a number: 0 top, 1 + item partial, 7 + item count
};

class PartialAreasPage {
public:
    explicit PartialAreasPage(CAuswertung& evaluation) : evaluation_(evaluation) {}

    // Runs the point compensation (which builds the deduction list), loads the fields and
    // refreshes every item. False when the page is skipped.
    bool Open();

    bool computed = false;
    std::string top;
    std::array<PartialItem, kItems> items;
    std::vector<PartialAreaPoint> points;

    // A table cell takes a value when the item is ticked and the point is below in it.
    bool CellEditable(int point, int item) const;
    // The area an item's partial areas are computed from (0 replaced by the total area).
    double ItemTotalArea(int item) const;

    void Tick(int item, bool ticked);
    // "eingegeben" (false) or "errechnet aus:" (true).
    void SetComputed(bool computedMode);
    // Leaving a field; `previous` is its text before the user typed.
    void LeaveTop(const std::string& previous);
    void LeavePartial(int item, const std::string& previous);
    void LeaveCount(int item, const std::string& previous);
    // A table cell: a positive number is taken with two decimals; false (text unchanged)
    // otherwise.
    bool SetCell(int point, int item, const std::string& text);

    // The checks of "Weiter" in their order; sets the single-value flags of the settings.
    PartialAreasCheck CheckGoOn();
    // Settings, defaults and the areas of the measuring points, in one transaction; the
    // deduction list takes the saved areas.
    bool Save();

private:
    void Load();
    void Refresh(int item, bool opening);
    int ColumnCount(int item) const;
    bool BelowTicked(int point, int item) const { return CellEditable(point, item); }

    CAuswertung& evaluation_;
};
