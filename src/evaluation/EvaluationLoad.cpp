/*
 * Loads a lot's evaluation, fills the compensation from it and attaches the lot's stored deduction
 * settings or fresh ones.
 */
#include "evaluation/EvaluationLoad.h"

#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "persistence/LotPartsAccess.h"

bool LoadEvaluation(CAuswertung& evaluation, CAusgleichsberechnung& compensation, int32_t lotId) {
    if (!evaluation.Run(lotId))
        return false;
    compensation.Fill(evaluation);
    CAbzugsberechnung settings;
    // Without stored settings the evaluation gets default settings carrying only the lot id.
    if (!GetDeduction(evaluation.Db(), lotId, settings)) {
        settings = CAbzugsberechnung{};
        settings.Bauleistung_ID = lotId;
    }
    evaluation.deductionSettings = settings;
    return true;
}

bool LoadEvaluation(CAuswertung& evaluation, int32_t lotId) {
    CAusgleichsberechnung compensation;
    return LoadEvaluation(evaluation, compensation, lotId);
}
