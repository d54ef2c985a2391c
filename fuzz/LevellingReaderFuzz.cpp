// The levelling reader (".d66"): lines, positions, levels and their statistics.
#include "FuzzTarget.h"

#include "exchange/LevellingLevels.h"
#include "exchange/LevellingList.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    d66Liste list;
    list.codes = ProgramLevelCodes();
    ReadLevellingFile(bytes, list);
    list.ComputeStatistics();
    return 0;
}
