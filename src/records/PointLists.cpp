#include "records/PointLists.h"

#include <algorithm>
#include <cmath>

void BLObjektList::AssignSorted(std::vector<CBLObjekt> objects) {
    items_ = std::move(objects);
    // By Station_Anfang, equal stations keeping their order: a stable sort gives the order of
    // repeated adjacent swaps. A station that is not a number compares with nothing; only
    // the swaps themselves then say where it ends up.
    const bool allNumbers = std::none_of(items_.begin(), items_.end(), [](const CBLObjekt& o) {
        return std::isnan(o.Station_Anfang);
    });
    if (allNumbers) {
        std::stable_sort(items_.begin(), items_.end(), [](const CBLObjekt& a, const CBLObjekt& b) {
            return a.Station_Anfang < b.Station_Anfang;
        });
    } else {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (size_t i = 1; i < items_.size(); ++i) {
                if (items_[i - 1].Station_Anfang > items_[i].Station_Anfang) {
                    std::swap(items_[i - 1], items_[i]);
                    swapped = true;
                }
            }
        }
    }
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i].LfdNr = static_cast<int16_t>(i + 1);
}

bool BLObjektList::Add(const CBLObjekt& object) {
    items_.push_back(object);
    return true;
}

int BLObjektList::Find(int16_t lfdNr) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].LfdNr == lfdNr)
            return static_cast<int>(i);
    return Count();
}

void MesspunktList::Clear() {
    items_.clear();
    largestStation_ = 0;
}

CMesspunkt MesspunktList::Get(int index) const {
    if (index < 0 || index >= Count())
        return CMesspunkt{};
    return items_[static_cast<size_t>(index)];
}

void MesspunktList::Add(CMesspunkt point) {
    if (items_.empty() || point.Station > largestStation_)
        largestStation_ = point.Station;
    items_.push_back(std::move(point));
}
