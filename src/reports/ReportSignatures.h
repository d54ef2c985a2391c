#pragma once

class CDruck;
class Surface;

// The dotted rules under the signature fields of the evaluation and compensation reports,
// at y on the current column grid: the contractor's from left + lineHeight / 2 to x[2]
// (not with "Ausdruck ohne Aufgestellt AN"); the place-and-date rule from the centre of
// column 4 to the centre of column 7, or over the text's width when that is wider; the
// client's from x[7] to right - lineHeight / 2 (not with "Ausdruck ohne Geprüft AG").
void DrawSignatureRules(CDruck& druck, Surface& surface, int y, int placeTextWidth);
