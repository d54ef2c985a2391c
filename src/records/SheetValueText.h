#pragma once

#include "records/LotRecords.h"
#include "records/SheetRecords.h"

#include <string>

// The texts of a sheet's values: "%.1f" above 0, "#" for a missing value, else empty.
std::string SheetValueText(float value);
// The derived surface-course thickness, with the regional caps printed as "* 4,8" and so on.
std::string SurfaceCourseText(const CMessung& row, const CAufmassblatt& sheet,
                              const CBauleistung& lot);
