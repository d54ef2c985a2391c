#pragma once

#include "persistence/ValueListRecords.h"
#include "records/LotRecords.h"
#include "records/SheetRecords.h"
#include "records/SheetValueText.h"
#include "reports/LayerTypeNames.h"
#include "reports/SheetTable.h"

#include <array>
#include <string>
#include <vector>

class CDb;
class CDruck;
class Surface;

// What one measurement sheet prints, read once for all of its pages.
struct SheetPrintData {
    CAufmassblatt sheet;
    std::vector<CMessung> rows;
    std::vector<CBLObjekt> objects;
    std::vector<SheetTableLine> tableLines;
    CAuftragnehmer contractor;
    CAuftraggeber client;
    CGeraetetyp device;
    // Counter-poles of the five input columns and of the lot.
    std::array<std::string, 5> counterPoles;
    std::string lotCounterPole;
    std::string measuringMethod;
    std::string testRegulation;
    LotLayerTypes layerTypes;

    int PageCount() const { return SheetPageCount(tableLines.size()); }
};

// Reads the sheet with its rows, the lot's objects and the list entries it names. False
// when the sheet cannot be read (the data access layer has shown why).
bool LoadSheetPrintData(CDb& db, const CBauleistung& lot, int32_t sheetId, SheetPrintData& out);

// Draws page `page` (from 1; 0 counts as 1) of a sheet. The surface maps 0.01 mm and the
// page is set up with 47 lines and no fixed grid; the print options come from the setup.
void PrintSheetPage(CDruck& druck, Surface& surface, const SheetPrintData& data, int page);
