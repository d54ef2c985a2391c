#pragma once

#include "exchange/GaugeFile.h"

#include <string>
#include <vector>

// The "Ort:" choice of the gauge file dialog: entry 0 "alle Orte", then every distinct place
// in order of first appearance.
extern const char* const kAllPlacesEntry;
std::vector<std::string> GaugePlaceEntries(const std::vector<CMITPunkt>& readings);

// Choosing an entry: everything is deselected, then every reading (entry 0) or every reading
// of the entry's place is selected. An entry past the end selects nothing.
void SelectGaugePlace(std::vector<CMITPunkt>& readings, size_t entry);

// The selected readings as the dialog lists them, one line each:
// "%s: %s;%5.1f;%4s;%4s;%10s\r\n" with place, station text, depth (cm), layer code, position
// and series.
std::string GaugeSelectionText(const std::vector<CMITPunkt>& readings);
