/*
 * Shows and stores the place and date of a lot's evaluation; storing writes the lot in one
 * transaction and updates the caller's lot and the evaluation's lot only once the write succeeds.
 */
#include "evaluation/EvaluationPlaceDate.h"

#include "evaluation/Auswertung.h"
#include "persistence/ImportTransaction.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"

EvaluationPlaceDate PlaceDateOf(CDb& db, const CBauleistung& lot) {
    EvaluationPlaceDate shown;
    // An empty stored place shows the database's default place instead.
    shown.place = lot.Auswertungsort.empty() ? DefaultEvaluationPlace(db) : lot.Auswertungsort;
    shown.date = lot.Auswertungsdatum;
    return shown;
}

bool StorePlaceDate(CDb& db, CAuswertung& evaluation, CBauleistung& lot,
                    const EvaluationPlaceDate& entered) {
    // Edits a copy, so a failed write leaves both the lot and the evaluation unchanged.
    CBauleistung stored = lot;
    stored.Auswertungsort = entered.place;
    stored.Auswertungsdatum = entered.date;
    if (!WriteAllOrNothing(db, [&] { return ChangeLot(db, stored); }))
        return false;
    lot = stored;
    evaluation.Lot().Auswertungsort = stored.Auswertungsort;
    evaluation.Lot().Auswertungsdatum = stored.Auswertungsdatum;
    return true;
}
