/*
 * Finds points between two grid tabs; integer division rounds each result toward tab i.
 */
#include "reports/TabulatorArray.h"

int32_t CTabulatorArray::CellCentre(int i, int d) const {
    return (*this)[i] - ((*this)[i] - (*this)[i + d]) / 2;
}

int32_t CTabulatorArray::PointInCell(int i, int p, int d) const {
    return (*this)[i] - (100 - p) * ((*this)[i] - (*this)[i + d]) / 100;
}
