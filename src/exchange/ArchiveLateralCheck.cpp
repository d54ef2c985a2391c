/*
 * Gathers the lateral positions of a lot's whole-numbered points and marks points that have no
 * position. It joins the distinct positions into the scheme that is proposed when any of them is
 * not a term of the lot's scheme.
 */
#include "exchange/ArchiveLateralCheck.h"

#include "base/Printf.h"
#include "records/Stationing.h"

#include <algorithm>
#include <cmath>

LateralPositionCheck CheckLateralPositions(const std::vector<CMesspunktRow*>& points,
                                           const std::string& scheme) {
    LateralPositionCheck check;
    for (CMesspunktRow* point : points) {
        // trunc equals the value only for whole numbers: 3.0 counts, 3.5 is skipped.
        if (std::trunc(point->LfdNr) != point->LfdNr)
            continue; // an inserted point between two others
        if (point->LZA.empty()) {
            point->LZA = "X";
            point->Bemerkungen += "LZA leer";
        }
        if (std::ranges::find(check.positions, point->LZA) == check.positions.end())
            check.positions.push_back(point->LZA);
    }
    const auto terms = SplitLza(scheme);
    for (size_t i = 0; i < check.positions.size(); ++i) {
        const auto& position = check.positions[i];
        // Positions "L" and "R" give the proposal "L ; R".
        check.proposal += (i == 0 ? "" : " ; ") + position;
        // Terms of the scheme that no point uses do not count as a mismatch.
        if (std::ranges::find(terms, position) == terms.end())
            check.schemeMismatch = true;
    }
    return check;
}

std::string LateralPositionQuestion(const std::string& projectName, const std::string& scheme,
                                    const std::string& proposal) {
    return Printf("Ungültige Lage zur Achse in der Baumassnahme '%s': '%s'\nKorrektur auf: '%s' ?",
                  projectName.c_str(), scheme.c_str(), proposal.c_str());
}
