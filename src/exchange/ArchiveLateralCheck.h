#pragma once

#include "records/LotRecords.h"

#include <string>
#include <vector>

// The check of an imported lot's lateral positions against its scheme.
struct LateralPositionCheck {
    std::vector<std::string> positions; // distinct, in order of first appearance
    std::string proposal;               // the positions joined with " ; "
    bool schemeMismatch = false;        // a position is not a term of the lot's scheme
};

// Collects the positions of the lot's points, skipping points whose number has a fractional
// part. A considered point with an empty position gets "X" and "LZA leer" appended to its
// remark first (so it is imported that way).
LateralPositionCheck CheckLateralPositions(const std::vector<CMesspunktRow*>& points,
                                           const std::string& scheme);

// "Ungültige Lage zur Achse in der Baumassnahme '%s': '%s'\nKorrektur auf: '%s' ?"
std::string LateralPositionQuestion(const std::string& projectName, const std::string& scheme,
                                    const std::string& proposal);
