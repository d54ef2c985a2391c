#pragma once

#include "persistence/ProjectRecord.h"
#include "persistence/ValueListRecords.h"
#include "records/LotRecords.h"
#include "reports/LayerTypeNames.h"

#include <string>
#include <vector>

class CDb;
class Surface;

// The master data of a lot on one page, at fixed positions in device pixels.
struct LotDataSheetData {
    CBaumassnahme project;
    CBauleistung lot;
    CAuftraggeber client;
    CAuftragnehmer contractor;
    std::string lateralScheme;
    std::vector<CBLObjekt> objects;
    LotLayerTypes layerTypes;
};

// False when the lot cannot be read.
bool LoadLotDataSheet(CDb& db, int32_t lotId, LotDataSheetData& out);

// The remarks wrap at this width (0.01 mm), the same on every printer.
inline constexpr int kRemarksWrapWidth = 16000;

// Switches the surface to device pixels and draws the sheet. Text below the printable area
// is lost; the sheet has one page.
void PrintLotDataSheet(Surface& surface, const LotDataSheetData& data);
