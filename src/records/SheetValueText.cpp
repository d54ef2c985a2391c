/*
 * Turns a row's layer values into sheet cell texts, choosing between a number, the missing marker
 * and an empty cell.
 */
#include "records/SheetValueText.h"

#include "base/Printf.h"
#include "base/Strings.h"
#include "records/LayerValue.h"

std::string SheetValueText(float value) {
    if (value > 0)
        return Printf("%.1f", value);
    if (value == kMissingValue)
        return "#";
    return {};
}

std::string SurfaceCourseText(const CMessung& row, const CAufmassblatt& sheet,
                              const CBauleistung& lot) {
    bool capped = false;
    const float value = SurfaceCourseValue(row, sheet, lot, capped);
    // A capped value is printed here with a decimal comma, bypassing SheetValueText.
    if (capped)
        return "* " + ReplaceAll(Printf("%.1f", value), ".", ",");
    return SheetValueText(value);
}
