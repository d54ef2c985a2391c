#pragma once

#include "records/LotRecords.h"

#include <vector>

// The objects of a lot, sorted by Station_Anfang and renumbered 1..n in memory.
class BLObjektList {
public:
    // Takes the objects of a lot, sorts them by Station_Anfang and renumbers them 1..n.
    void AssignSorted(std::vector<CBLObjekt> objects);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const CBLObjekt& Get(int index) const { return items_.at(static_cast<size_t>(index)); }
    bool Add(const CBLObjekt& object);
    // Index of the first object with this LfdNr, or the count when there is none.
    int Find(int16_t lfdNr) const;
    const std::vector<CBLObjekt>& Items() const { return items_; }

private:
    std::vector<CBLObjekt> items_;
};

// One evaluation point per measurement row of a lot, sheet by sheet, rows by LfdNr.
class MesspunktList {
public:
    void Clear();
    // Appends a point and keeps the largest station up to date.
    void Add(CMesspunkt point);
    int Count() const { return static_cast<int>(items_.size()); }
    // An empty point past the end.
    CMesspunkt Get(int index) const;
    float LargestStation() const { return largestStation_; }
    const std::vector<CMesspunkt>& Items() const { return items_; }
    std::vector<CMesspunkt>& Items() { return items_; }

private:
    std::vector<CMesspunkt> items_;
    float largestStation_ = 0;
};
