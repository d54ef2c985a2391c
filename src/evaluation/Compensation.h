#pragma once

#include "records/LotRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CAuswertung;

// Layer codes of a transfer (the evaluation columns of the layers). As a source any other
// code means TS2, as a target TS.
enum CompensationLayerCode : int {
    kCodeTS = 0,
    kCodeBS = 1,
    kCodeDS = 3,
    kCodeTS2 = 6,
    kCodeFS = 7,
};

// One row of the compensation sheet, cm.
struct CAusgleichZeile {
    double SD = 0;
    double Ist = 0;
    double Minder = 0;
    double Mehr = 0;
    double AD = 0;

    // Mehr = Ist - SD when SD is not greater than Ist; otherwise, with a mean, Minder = SD -
    // Ist.
    void ComputeSurplusAndShortfall();
};

// One layer of the compensation: the row, whether the lot has the layer and whether it
// received surplus.
struct CAusgleichSchicht : CAusgleichZeile {
    bool active = false;
    bool compensated = false;
};

inline constexpr int kRemarkLines = 12;

// The compensation of one lot: the billing thickness (AD) of every layer from the means of
// the evaluation, the surplus moved to thinner layers below, the paid and unpaid surplus
// and the remarks that explain it.
class CAusgleichsberechnung {
public:
    // The layers in the order the record holds them.
    enum LayerIndex : int { kDS = 0, kBS = 1, kTS = 2, kTS2 = 3, kFS = 4 };
    static constexpr int kLayers = 5;

    // Sets the compensation up from a run evaluation and its lot: SD and mean of every layer
    // the lot has, the paid-surplus factors, then the stored results (or, with
    // autom_Berechnung, the computed ones); writes the billing thicknesses into the
    // evaluation's column blocks.
    void Fill(CAuswertung& evaluation);
    // The automatic calculation: clears the free rows and remarks, starts every AD at the
    // mean and compensates by the lot's rules.
    void Compute();
    // AD of the layers into the billing-thickness texts of the evaluation's columns, with
    // the packages Decke and DS+BS+TS.
    void WriteBillingThicknesses(CAuswertung& evaluation) const;

    // The remark, as the next remark line; dropped when all twelve are in use.
    void AddRemark(const std::string& text);
    std::vector<std::string> RemarksInUse() const;
    // The remarks of the minimum-thickness test of the current billing thicknesses.
    std::vector<std::string> MinimumThicknessRemarks() const;
    // Appends them to the remark lines, as the dialog does when it shows a result.
    void AddMinimumThicknessRemarks();

    // Moves surplus of the source layer to the target layer (codes above).
    void Transfer(int sourceCode, int targetCode);

    CAusgleichSchicht& Layer(LayerIndex index) { return layers[static_cast<size_t>(index)]; }
    const CAusgleichSchicht& Layer(LayerIndex index) const {
        return layers[static_cast<size_t>(index)];
    }

    std::array<CAusgleichSchicht, kLayers> layers;
    // Row 0 is stored in the lot's *_OB2 columns, row 1 in *_OB1.
    std::array<CAusgleichZeile, 2> freeRows;
    std::array<std::string, 2> freeRowNames;
    std::array<std::string, kRemarkLines> remarks;
    std::string place;
    int remarkCount = 0;
    int32_t date = 0;
    double paidTop = 1.0;
    double paidRest = 1.0;
    CBauleistung lot;

private:
    void LoadStoredResults();
    void ComputeRules25();
    void ComputeEarlierRules();
    // The paid-surplus cap of the 25 rules: factor f of SD and at most SD + cm.
    void CapPaidSurplus(LayerIndex index, double factor, double cm);
    // The cap of the earlier rules at `limit`.
    void CapAt(LayerIndex index, double limit);
};

// The name of a layer in the compensation texts ("Deckschicht", ..., "Fundationssch.").
const char* CompensationLayerName(CAusgleichsberechnung::LayerIndex index);
// x with three decimals, or with two when the three-decimal text ends in "0".
std::string ThreeOrTwoDecimals(double x);
