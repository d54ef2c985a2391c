#include "evaluation/EvaluationLoad.h"

#include "evaluation/Auswertung.h"
#include "persistence/LotPartsAccess.h"

bool LoadEvaluation(CAuswertung& evaluation, int32_t lotId) {
    if (!evaluation.Run(lotId))
        return false;
    // The compensation is filled from the run evaluation here, before the deduction settings
    // are read, once it exists.
    CAbzugsberechnung settings;
    if (!GetDeduction(evaluation.Db(), lotId, settings)) {
        settings = CAbzugsberechnung{};
        settings.Bauleistung_ID = lotId;
    }
    evaluation.deductionSettings = settings;
    return true;
}
