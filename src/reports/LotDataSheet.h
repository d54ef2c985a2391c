#pragma once

#include "persistence/ProjectRecord.h"
#include "persistence/ValueListRecords.h"
#include "records/LotRecords.h"
#include "reports/LayerTypeNames.h"

#include <functional>
#include <string>
#include <vector>

class CDb;
class Surface;

// The master data of a lot, at fixed positions in device pixels; with many objects or long
// remarks the sheet goes on on further pages.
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

// One text of the sheet: on text line `line` (0 at the top of the first page), `dy` 0.01 mm
// below that line's top (the further lines of a wrapped value).
struct LotDataText {
    int line = 0;
    int dy = 0;
    int x = 0;
    std::string text;
    int size = 10;
    int weight = 400;
    int alignment = 0;
};
struct LotDataLayout {
    std::vector<LotDataText> texts;
    int lines = 0;
};

// How the layout measures: a text's width at a size and weight, in the units to which
// `toUnits` turns 0.01 mm.
struct LotDataMeasure {
    std::function<int(const std::string& text, int size, int weight)> width;
    std::function<int(int hundredths)> toUnits;
};
// Measures on the surface, which it switches to device pixels.
LotDataMeasure SurfaceMeasure(Surface& surface);
// Without a surface (the page count a print dialog offers before printing): half a
// character height per character.
LotDataMeasure EstimatedMeasure();

// Text lines a page holds; the line below them carries "Seite n von m".
inline constexpr int kLotDataLinesPerPage = 44;

LotDataLayout LayOutLotDataSheet(const LotDataSheetData& data, const LotDataMeasure& measure);
int LotDataPageCount(const LotDataLayout& layout);
// Switches the surface to device pixels and draws page `page` (from 1); a sheet of more
// than one page says "Seite n von m" at the foot of each.
void PrintLotDataPage(Surface& surface, const LotDataLayout& layout, int page);
// Lays the sheet out on the surface and draws its first page.
void PrintLotDataSheet(Surface& surface, const LotDataSheetData& data);
