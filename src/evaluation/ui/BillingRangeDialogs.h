#pragma once

#include "records/LotRecords.h"

class CAuswertung;
class CDb;
class Prompter;
class QWidget;

// "Stratana - Abrechnungs-Bereiche": the lot's billing ranges with new, change and delete.
// True after OK with a range chosen; the evaluation then covers that range.
bool ChooseBillingRange(CDb& db, Prompter& prompter, CAuswertung& evaluation,
                        const CBauleistung& lot, QWidget* parent);

// The range editor for a new range (`rangeId` -1) or an existing one; true when the range
// was stored.
bool EditBillingRange(CDb& db, Prompter& prompter, const CAuswertung& evaluation,
                      const CBauleistung& lot, int16_t rangeId, QWidget* parent);
