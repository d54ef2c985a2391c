/*
 * Computes the billing thickness (AD) of each layer of one lot's compensation. Compute clears the
 * free rows and remarks, starts every AD at the mean and runs the 25 rules or the earlier rules,
 * as UsesRules25 decides. Both rule sets first move surplus downward with Transfer and only then
 * cap the paid surplus, so the caps see the thicknesses left after all moves. Transfer works from
 * the Mehr and Minder already held in the layers, which Compute leaves untouched. Each move and
 * cap adds a remark.
 */
#include "base/Printf.h"
#include "evaluation/Compensation.h"
#include "evaluation/LayerCatalogues.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"

#include <algorithm>

namespace {

using Index = CAusgleichsberechnung::LayerIndex;

// No cm limit of the paid surplus.
constexpr double kNoCmLimit = 9999;

Index SourceLayer(int code) {
    switch (code) {
    case kCodeDS:
        return Index::kDS;
    case kCodeBS:
        return Index::kBS;
    case kCodeFS:
        return Index::kFS;
    default:
        return Index::kTS2;
    }
}

Index TargetLayer(int code) {
    switch (code) {
    case kCodeBS:
        return Index::kBS;
    case kCodeTS2:
        return Index::kTS2;
    case kCodeFS:
        return Index::kFS;
    default:
        return Index::kTS;
    }
}

// The shortfall still open after earlier moves raised AD: Minder 1.0, Ist 3.0 and AD 3.4 leave
// 0.6.
double RemainingShortfall(const CAusgleichSchicht& target) {
    return target.Minder > 0 ? target.Minder - (target.AD - target.Ist) : 0;
}

// The surplus not yet given away: Mehr 2.0, Ist 6.0 and AD 5.5 leave 1.5.
double RemainingSurplus(const CAusgleichSchicht& source) {
    return source.Mehr > 0 ? source.Mehr - (source.Ist - source.AD) : 0;
}

// Rounded to three decimals by formatting and reading back.
double ThreeDecimals(double x) {
    return ParseNumber(Printf("%.3f", x));
}

std::string Prefix(Index index) {
    return std::string(CompensationLayerName(index)) + ": ";
}

} // namespace

void CAusgleichsberechnung::Transfer(int sourceCode, int targetCode) {
    const Index sourceIndex = SourceLayer(sourceCode);
    const Index targetIndex = TargetLayer(targetCode);
    CAusgleichSchicht& source = Layer(sourceIndex);
    CAusgleichSchicht& target = Layer(targetIndex);
    if (!source.active || !target.active)
        return;
    const double shortfall = RemainingShortfall(target);
    const double surplus = RemainingSurplus(source);
    if (!(shortfall > 0) || !(surplus > 0))
        return;
    // The smaller amount moves, so neither side overshoots. A shortfall of 0.6 and a surplus of
    // 1.5 move 0.6 and leave 0.9 for later pairs.
    const double w = std::min(shortfall, surplus);
    // Taken before the move, so the remark shows the thicknesses the layers started from.
    const std::string sourceBefore = Printf("%.2f", source.AD);
    const std::string targetBefore = Printf("%.2f", target.AD);
    target.AD += w;
    source.AD -= w;
    target.compensated = true;
    AddRemark("Ausgleich: " + Printf("%.2f", w) + " cm von '" + CompensationLayerName(sourceIndex) +
              "' " + sourceBefore + " nach '" + CompensationLayerName(targetIndex) + "' " +
              targetBefore);
}

void CAusgleichsberechnung::Compute() {
    for (auto& row : freeRows)
        row = CAusgleichZeile{};
    for (auto& name : freeRowNames)
        name.clear();
    for (auto& remark : remarks)
        remark.clear();
    remarkCount = 0;
    for (auto& layer : layers) {
        layer.AD = layer.Ist;
        layer.compensated = false;
    }
    if (UsesRules25(lot))
        ComputeRules25();
    else
        ComputeEarlierRules();
}

void CAusgleichsberechnung::ComputeRules25() {
    // The surplus of the surface course is never used.
    Transfer(kCodeBS, kCodeTS2);
    Transfer(kCodeTS2, kCodeTS);
    if (!lot.Ausgleich_nur1Schicht)
        Transfer(kCodeBS, kCodeTS);

    if (Layer(kDS).active) {
        // Surface courses of class ZuB or TD are paid at paidRest, with at most 1 cm over SD. Any
        // other surface course is paid at paidTop, with no cm limit.
        const int klass = LayerTypeOf(SurfaceCourseTypes(), lot.Deckschicht_ID).klass;
        if (klass == kClassZuB || klass == kClassTD)
            CapPaidSurplus(kDS, paidRest, 1);
        else
            CapPaidSurplus(kDS, paidTop, kNoCmLimit);
    }
    if (Layer(kBS).active)
        CapPaidSurplus(kBS, paidRest,
                       LayerTypeOf(BinderCourseTypes(), lot.Binderschicht_ID).auB ? 1 : kNoCmLimit);
    if (Layer(kTS2).active)
        CapPaidSurplus(kTS2, paidRest, 1);
    if (Layer(kTS).active)
        CapPaidSurplus(kTS, paidRest, 1);
}

void CAusgleichsberechnung::CapPaidSurplus(LayerIndex index, double factor, double cm) {
    CAusgleichSchicht& layer = Layer(index);
    // t is the factor cap at three decimals and u is the cm cap. An AD above either drops to the
    // smaller one, with " (Max cm)" when u won. Example with SD 10, factor 1.2 and cm 1: t is 12
    // and u is 11, so an AD of 11.5 drops to 11, leaving 0.5 cm unpaid and 1 cm paid at 10.0 %.
    double t = ThreeDecimals(layer.SD * factor);
    const double u = layer.SD + cm;
    std::string suffix;
    if (layer.AD > t || layer.AD > u) {
        if (t > u) {
            t = u;
            suffix = " (Max cm)";
        }
        AddRemark(Prefix(index) + ThreeOrTwoDecimals(ThreeDecimals(layer.AD) - ThreeDecimals(t)) +
                  " cm nicht vergüteter Mehreinbau");
        layer.AD = t;
    }
    // The paid surplus comes from the rounded AD, and its percentage from the printed cm text, so
    // both texts agree.
    const double a = ThreeDecimals(layer.AD);
    if (a - layer.SD > 0) {
        const std::string e = ThreeOrTwoDecimals(a - layer.SD);
        AddRemark(Prefix(index) + Printf("%.1f", ParseNumber(e) / layer.SD * 100) +
                  " % vergüteter Mehreinbau, entspricht " + e + " cm" + suffix);
    }
}

void CAusgleichsberechnung::ComputeEarlierRules() {
    const bool bs = Layer(kBS).active;
    const bool ts2 = Layer(kTS2).active;
    // DS goes first to the nearest layer below it that the lot has: BS, else TS2, else TS. BS
    // likewise goes to TS2, else TS.
    const int firstTarget = bs ? kCodeBS : (ts2 ? kCodeTS2 : kCodeTS);
    Transfer(kCodeDS, firstTarget);
    const int secondTarget = ts2 ? kCodeTS2 : kCodeTS;
    Transfer(kCodeBS, secondTarget);
    Transfer(kCodeTS2, kCodeTS);
    if (!lot.Ausgleich_nur1Schicht) {
        if (firstTarget != kCodeTS2)
            Transfer(kCodeDS, kCodeTS2);
        if (secondTarget != kCodeTS)
            Transfer(kCodeBS, kCodeTS);
        if (firstTarget != kCodeTS)
            Transfer(kCodeDS, kCodeTS);
    }

    CAusgleichSchicht& ds = Layer(kDS);
    if (ds.active) {
        const double limit = ds.SD * paidTop;
        if (ds.AD > limit) {
            AddRemark("Deckschicht: " + Printf("%.2f", ds.AD - limit) +
                      " cm nicht vergüteter Mehreinbau");
            ds.AD = limit;
        }
        const double d = ds.AD - ds.SD;
        if (d > 0)
            AddRemark("Deckschicht: " + Printf("%.1f", d / ds.SD * 100) +
                      " % vergüteter Mehreinbau, entspricht " + Printf("%.2f", d) + " cm");
    }
    // DS, else BS, else TS2 is capped at SD times paidTop. BS and TS2 with an active layer above
    // them, and TS always, are capped at SD, so their surplus is not paid.
    if (Layer(kBS).active)
        CapAt(kBS, ds.active ? Layer(kBS).SD : Layer(kBS).SD * paidTop);
    if (Layer(kTS2).active)
        CapAt(kTS2, ds.active || Layer(kBS).active ? Layer(kTS2).SD : Layer(kTS2).SD * paidTop);
    if (Layer(kTS).active)
        CapAt(kTS, Layer(kTS).SD);
}

void CAusgleichsberechnung::CapAt(LayerIndex index, double limit) {
    CAusgleichSchicht& layer = Layer(index);
    if (layer.AD > limit) {
        AddRemark(Prefix(index) + Printf("%.2f", layer.AD - limit) +
                  " cm nicht vergüteter Mehreinbau");
        layer.AD = limit;
    }
}
