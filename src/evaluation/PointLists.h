#pragma once

#include "evaluation/LotRecords.h"

#include <vector>

class CDb;

// The objects of a lot, sorted by Station_Anfang and renumbered 1..n in memory.
class BLObjektList {
public:
    // Loads all objects of the lot. An engine error has been shown by the data access layer
    // and leaves the list empty.
    bool Load(CDb& db, int32_t lotId);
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
    // Builds the list for a lot; rows of `skipSheetId` are left out (-1 keeps all sheets).
    bool Build(CDb& db, int32_t lotId, int32_t skipSheetId = -1);
    void Clear();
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
