// The thickness-gauge reader (".mit"): format test, readings, places and preview.
#include "FuzzTarget.h"

#include "exchange/GaugeFile.h"
#include "exchange/GaugePlaces.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GaugeFilePreviewText(bytes);
    if (!IsGaugeFile(bytes))
        return 0;
    const auto readings = ReadGaugeReadings(bytes);
    GaugePlaceEntries(readings);
    for (const auto& reading : readings) {
        // Whatever the text, a station is a number the station format can decide on.
        if (reading.station != GaugeStation(reading.stationText))
            std::abort();
        GaugeStationWithinLimit(reading.station);
    }
    return 0;
}
