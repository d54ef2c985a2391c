#pragma once

#include "persistence/ProjectRecord.h"
#include "records/LotRecords.h"
#include "records/SheetRecords.h"
#include "records/Stationing.h"

#include <string>
#include <vector>

// Texts of the selection view: list rows, the lot drop-down and the information texts.
// Lines of the information texts are separated by CR LF.

// "unbenannt" for a lot without a name.
std::string LotDisplayName(const CBauleistung& lot);

// Client and contractor (first lines) and the remark of a project loaded with its parties.
std::string ProjectInfoText(const CBaumassnahme& project);

// Pads the shorter of two kilometre texts with leading blanks so that their "+" (plus
// notation) or "," (decimal notation) stand in the same column; profile numbers stay as
// they are.
void AlignStationTexts(std::string& first, std::string& second, StationFormat format);

// Start and end station of the lot, aligned, and its remark.
std::string LotInfoText(const CBauleistung& lot);

// The cells of a project row: key, name, created, changed, remark.
std::vector<std::string> ProjectRowTexts(const CBaumassnahme& project);
// The cells of a sheet row: number, stations, inputs, place, three dates, remark.
std::vector<std::string> SheetRowTexts(const CAufmassblatt& sheet, StationFormat format);
