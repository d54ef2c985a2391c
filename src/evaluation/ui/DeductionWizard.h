#pragma once

#include "base/Prompter.h"
#include "evaluation/Auswertung.h"
#include "persistence/CDb.h"

class QWidget;

enum class DeductionWizardResult { Cancelled, Finished, Preview };

// Runs the wizard on the evaluation of the current lot (pages 1 to 4; with `automatic` the
// first pages go on by themselves). Saves the lot's deduction settings and partial areas.
DeductionWizardResult RunDeductionWizard(CDb& db, Prompter& prompter, CAuswertung& evaluation,
                                         bool automatic, QWidget* parent);
