#pragma once

#include <cstdint>
#include <string>

class CDruck;
class Surface;

// The signature block of the compensation and deduction reports on the 11-column grid:
// bold captions with their tops at y[58] ("Aufgestellt AN:" at x[1], "Ort / Datum:" at
// x[4] + unit / 2, "Geprüft AG:" at x[8] - unit / 4; the two parties not with their print
// options), the place ", den " and the date below, and the dotted rules at bottom +
// lineHeight / 1.8.
void PrintSignatureBlock(CDruck& druck, Surface& surface, const std::string& place, int32_t date);

// The dotted rules under the signature fields of the evaluation and compensation reports,
// at y on the current column grid: the contractor's from left + lineHeight / 2 to x[2]
// (not with "Ausdruck ohne Aufgestellt AN"); the place-and-date rule from the centre of
// column 4 to the centre of column 7, or over the text's width when that is wider; the
// client's from x[7] to right - lineHeight / 2 (not with "Ausdruck ohne Geprüft AG").
void DrawSignatureRules(CDruck& druck, Surface& surface, int y, int placeTextWidth);
