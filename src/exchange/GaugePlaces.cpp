/*
 * Turns the places of the gauge readings into the dialog's choice and back again. SelectGaugePlace
 * rebuilds the same entry list to find the place behind an index, so an index only means what the
 * dialog showed while the readings are unchanged.
 */
#include "exchange/GaugePlaces.h"

#include "base/Printf.h"

#include <unordered_set>

const char* const kAllPlacesEntry = "alle Orte";

std::vector<std::string> GaugePlaceEntries(const std::vector<CMITPunkt>& readings) {
    std::vector<std::string> entries{kAllPlacesEntry};
    // Only the first reading of each place adds an entry: places Kiel, Husum, Kiel give "alle
    // Orte", Kiel, Husum.
    std::unordered_set<std::string> seen;
    for (const auto& reading : readings)
        if (seen.insert(reading.place).second)
            entries.push_back(reading.place);
    return entries;
}

void SelectGaugePlace(std::vector<CMITPunkt>& readings, size_t entry) {
    const auto entries = GaugePlaceEntries(readings);
    for (auto& reading : readings)
        reading.selected =
            entry == 0 || (entry < entries.size() && reading.place == entries[entry]);
}

std::string GaugeSelectionText(const std::vector<CMITPunkt>& readings) {
    std::string text;
    for (const auto& reading : readings)
        if (reading.selected)
            text += Printf("%s: %s;%5.1f;%4s;%4s;%10s\r\n", reading.place.c_str(),
                           reading.stationText.c_str(), reading.depth, reading.layerCode.c_str(),
                           reading.position.c_str(), reading.series.c_str());
    return text;
}
