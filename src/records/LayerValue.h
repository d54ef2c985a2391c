#pragma once

#include "records/LotRecords.h"
#include "records/SheetRecords.h"

// The thickness of layer `layer` (a Schicht bit) at one measurement row, derived from the
// row's values and the sheet's measuring masks. -1 when a needed value is missing, 0 when
// no column measures the layer or the difference is negative.
float LayerValue(const CMessung& row, const CAufmassblatt& sheet, unsigned layer);

// The DS value with the regional caps of the lot (SH 4.8; LSA 5.5 / 4.5 by surface-course
// type); `capped` tells whether a cap applied.
float SurfaceCourseValue(const CMessung& row, const CAufmassblatt& sheet, const CBauleistung& lot,
                         bool& capped);
