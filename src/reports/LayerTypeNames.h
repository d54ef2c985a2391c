#pragma once

#include "records/LotRecords.h"

#include <string>

// The names of a lot's layer types as the reports print them; empty for an absent layer.
// The foundation layer is "FS", "HGT" or "HGF".
struct LotLayerTypes {
    std::string DS;
    std::string BS;
    std::string TS;
    std::string TS2;
    std::string FS;
};

LotLayerTypes LayerTypeNamesOf(const CBauleistung& lot);
