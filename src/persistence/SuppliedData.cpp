#include "persistence/SuppliedData.h"

#include <stdexcept>

// Placeholder list until the full edition table is entered (see the initial-data work).
std::vector<ZTVA_Data> SuppliedAsphaltEditions() {
    return {};
}

ZTVA_Data SuppliedAsphaltEdition(const std::string& vorschrift) {
    for (const auto& edition : SuppliedAsphaltEditions())
        if (edition.Vorschrift == vorschrift)
            return edition;
    throw std::out_of_range("unknown asphalt edition " + vorschrift);
}

std::vector<std::string> SuppliedCounterPoles() {
    return {};
}
