#pragma once

#include <string>

class CAuswertung;
class CAusgleichsberechnung;
class Prompter;
struct CBauleistung;
struct DeductionResult;

// What the workbook of an evaluation holds: the evaluation with its chosen range, the lot as
// stored (its layers choose the captions, as in the CSV table), the compensation whose
// billing thicknesses are in the evaluation, the deduction result and the brightness of the
// colour marking.
struct EvaluationWorkbook {
    const CAuswertung& evaluation;
    const CBauleistung& lot;
    const CAusgleichsberechnung& compensation;
    const DeductionResult& deduction;
    int markBrightness;
};

// Writes the workbook (.xlsx) with the sheets "Auswertung" and "Abrechnung" to `path`. The
// file is made beside the target under a temporary name and renamed into place only when it
// is complete; a refused path shows its reason and leaves no file behind. False then.
bool WriteEvaluationWorkbook(const std::string& path, const EvaluationWorkbook& workbook,
                             Prompter& prompter);
