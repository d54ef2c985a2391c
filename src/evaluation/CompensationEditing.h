#pragma once

#include "evaluation/Compensation.h"

#include <cstdint>
#include <string>

class CAuswertung;
class CDb;

// What the compensation dialog does besides showing fields: the regional rule of the two
// compensation modes, computing afresh, reading typed numbers and storing the result in
// the lot.

// The regional rule of Sachsen-Anhalt compensates with all layers above; the choice of the
// layer directly above is then not offered.
bool OneLayerChoiceLocked(const CBauleistung& lot);
// Applies that rule to the lot's Ausgleich_nur1Schicht.
void ApplyCompensationModeRule(CBauleistung& lot);

// Texts of the dialog's number fields: SD "%.1f", Ist "%.2f", the others "%.2f" and empty
// when 0.
std::string TargetText(double sd);
std::string MeanText(double ist);
std::string AmountText(double value);
// "%.2f", empty when not positive (free rows, typed values).
std::string PositiveText(double value);
// A number typed into a billing-thickness, SD or Ist field, read with "." or "," and shown
// as "%.2f"; empty when not positive.
std::string TypedThicknessText(const std::string& typed);

// Surplus and shortfall of a free row after its SD or Ist was left: computed only when both
// are positive, otherwise both 0.
void UpdateFreeRowBalance(CAusgleichZeile& row);

// The place the dialog opens with: AD_Ort, or else the evaluation place of the lot, or else
// the default evaluation place.
std::string CompensationPlace(CDb& db, const CBauleistung& lot);

// The automatic calculation under the dialog's settings in `lot`, with the minimum-thickness
// remarks appended.
void RecomputeCompensation(CAusgleichsberechnung& compensation, const CBauleistung& lot);

// The compensation the dialog starts from: the settings of `lot`, the place by
// CompensationPlace; computed afresh when automatic, the stored results otherwise.
void PrepareCompensationForDialog(CAusgleichsberechnung& compensation, const CBauleistung& lot,
                                  const std::string& place);

// The dialog's result in the lot's columns: with autom_Berechnung every stored result (the
// five billing thicknesses, the free rows with their names, the twelve remarks) is cleared,
// otherwise the shown values are stored; place and date are stored in either case.
void StoreCompensationInLot(const CAusgleichsberechnung& compensation, CBauleistung& lot);

// Stores `edited` (one transaction), then `lot` and the evaluation's lot take the stored lot,
// `compensation` is filled again from the evaluation and the billing thicknesses are written
// into the evaluation's column blocks. False (nothing changed in memory) when the lot could
// not be stored.
bool SaveCompensation(CDb& db, CAuswertung& evaluation, CBauleistung& lot,
                      CAusgleichsberechnung& compensation, const CBauleistung& edited);
