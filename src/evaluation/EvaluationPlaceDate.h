#pragma once

#include <cstdint>
#include <string>

class CAuswertung;
class CDb;
struct CBauleistung;

// Place and date printed with the evaluation (Auswertungsort, Auswertungsdatum).
struct EvaluationPlaceDate {
    std::string place;
    int32_t date = 0; // 0: none stored
};

// What the dialog opens with: the lot's place, or the default evaluation place when it is
// empty, and the lot's date.
EvaluationPlaceDate PlaceDateOf(CDb& db, const CBauleistung& lot);

// Stores place and date in the lot (one transaction); on success `lot` and the evaluation's
// lot carry them. False (nothing changed in memory) when the lot could not be stored.
bool StorePlaceDate(CDb& db, CAuswertung& evaluation, CBauleistung& lot,
                    const EvaluationPlaceDate& entered);
