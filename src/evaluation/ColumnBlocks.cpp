/*
 * Builds the eight column blocks of an evaluation from a lot. It first sets the target thickness
 * of each course the lot has, then gives every column that has a target its single-value limit,
 * mean-value limit and formula texts under the rules the lot uses. SetTargets must run first,
 * because every other setter reads the SD text back through Sd and SetUpColumnBlocks skips any
 * column whose SD stayed empty. Limit chooses between the percentage rule and the centimetre rule
 * and records which one governed.
 */
#include "evaluation/ColumnBlocks.h"

#include "base/Printf.h"
#include "evaluation/LayerCatalogues.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"

LimitResult Limit(double sd, double percent, double cm) {
    LimitResult result{sd * PercentFactor(percent), 0};
    if (cm > 0) {
        result.ruleBits = kRulePercent;
        if (percent == 0 || sd - cm > result.limit) {
            result.limit = sd - cm;
            result.ruleBits = kRuleCm;
        }
    }
    return result;
}

namespace {

std::string TargetText(double sd) {
    // An SD of 0 or less gives an empty text, which marks the column as absent for every later
    // step.
    return sd > 0 ? Printf("%.1f", sd) : std::string();
}

std::string Thickness(double value) {
    return Printf("%.2f", value);
}

double Sd(const ColumnBlock& block) {
    return ParseNumber(block.sd);
}

void SetLimit(ColumnBlock& block, LimitResult result) {
    block.limit = Thickness(result.limit);
    block.ruleBits = result.ruleBits;
}

// A limit of SD times a factor, with its formula; the mean value likewise.
void SetSingle(ColumnBlock& block, double factor) {
    block.times = TimesText(factor);
    block.limit = Thickness(Sd(block) * factor);
}

void SetMean(ColumnBlock& block, double factor) {
    block.meanFormula = TimesText(factor);
    block.meanLimit = Thickness(Sd(block) * factor);
}

void SetTargets(ColumnBlocks& blocks, const CBauleistung& lot) {
    if (HasTS(lot))
        blocks[kColumnTS].sd = TargetText(lot.Soll_Tragschicht);
    if (HasBS(lot))
        blocks[kColumnBS].sd = TargetText(lot.Soll_Abi1);
    if (HasDS(lot))
        blocks[kColumnDS].sd = TargetText(lot.Soll_Deckschicht);
    if (HasTS2(lot))
        blocks[kColumnTS2].sd = TargetText(lot.Soll_Tragschicht2);
    if (HasFS(lot))
        blocks[kColumnFS].sd = TargetText(lot.Soll_Fundschicht);
    // The Decke target is BS plus DS and exists only when the lot has both courses.
    if (HasBS(lot) && HasDS(lot))
        blocks[kColumnDecke].sd =
            TargetText(static_cast<double>(lot.Soll_Abi1) + lot.Soll_Deckschicht);
    // Only positive base-course targets are added.
    double baseCourses = 0;
    if (lot.Soll_Tragschicht > 0)
        baseCourses += lot.Soll_Tragschicht;
    if (lot.Soll_Tragschicht2 > 0)
        baseCourses += lot.Soll_Tragschicht2;
    // With a positive binder target, the package is BS + TS + TS2 + DS. Without one, it needs a
    // surface course, or else it stays empty. For example, TS 10, TS2 8, BS 0 and DS 4 give 22.0.
    if (baseCourses > 0 && lot.Soll_Abi1 > 0)
        blocks[kColumnPackage].sd = TargetText(lot.Soll_Abi1 + baseCourses + lot.Soll_Deckschicht);
    else if (baseCourses > 0 && HasDS(lot))
        blocks[kColumnPackage].sd = TargetText(lot.Soll_Deckschicht + baseCourses);
}

// TS and TS2: a Tragdeckschicht lot (no DS, BS, FS) or an asphalt base course.
void SetBaseCourse(ColumnBlock& block, const CBauleistung& lot, int typeKey,
                   bool tragdeckschichtRule) {
    const bool rules25 = UsesRules25(lot);
    const double sd = Sd(block);
    if (rules25)
        block.minus = MinusText(lot.ztva.CM_KL_TS);
    // The Tragdeckschicht rule applies only when the caller allows it and the lot has no DS, BS or
    // FS. Otherwise only an asphalt base course gets limits, and other classes keep just the SD
    // and, under the 25 rules, the minus text.
    if (tragdeckschichtRule && !HasDS(lot) && !HasBS(lot) && !HasFS(lot)) {
        block.times = TimesText(SingleTDS(lot));
        block.meanFormula = TimesText(MeanTDS(lot));
        SetLimit(block, Limit(sd, lot.ztva.ED_TDS, lot.ztva.CM_KL_TS));
        block.meanLimit = Thickness(sd * MeanTDS(lot));
    } else if (LayerTypeOf(BaseCourseTypes(), typeKey).klass == kClassAsphaltBaseCourse) {
        block.times.clear();
        // Outside the 25 rules the minus text uses the ztvt allowance rather than the ztva one.
        if (!rules25)
            block.minus = MinusText(lot.ztvt.ED_ATS);
        block.meanFormula = TimesText(MeanATS(lot));
        SetLimit(block, Limit(sd, lot.ztva.ED_TS, lot.ztva.CM_KL_TS));
        block.meanLimit = Thickness(sd * MeanTS(lot));
    }
}

void SetBinderCourse(ColumnBlock& block, const CBauleistung& lot) {
    // F8 sets a fixed factor of 0.75 and gives no mean-value limit.
    if (UsesF8(lot)) {
        block.times = "0.75 x SD";
        block.limit = Thickness(Sd(block) * 0.75);
        return;
    }
    if (UsesRules25(lot)) {
        SetSingle(block, SingleDEBI(lot));
        SetMean(block, MeanDEBI(lot));
    } else {
        // Outside the 25 rules the binder limit is the SD itself, with no formula text.
        block.limit = Thickness(Sd(block));
    }
}

void SetSurfaceCourse(ColumnBlock& block, const CBauleistung& lot) {
    SetSingle(block, SingleDE(lot));
    // A large lot whose surface type is of the no-mean class gets no mean-value limit.
    const bool noMean =
        IsLargeLot(lot) &&
        LayerTypeOf(SurfaceCourseTypes(), lot.Deckschicht_ID).klass == kClassNoLargeLotMean;
    if (!noMean)
        SetMean(block, MeanDE(lot));
}

void SetDecke(ColumnBlock& block, const CBauleistung& lot) {
    if (UsesRules25(lot)) {
        SetSingle(block, SingleDEATS(lot));
        SetMean(block, MeanDEATS(lot));
    } else if (!FindLayerType(SurfaceCourseTypes(), lot.Deckschicht_ID)) {
        SetSingle(block, SingleDE(lot));
        SetMean(block, MeanDE(lot));
    } else {
        SetSingle(block, SingleDEBI(lot));
        SetMean(block, MeanDEBI(lot));
    }
}

void SetPackage(ColumnBlock& block, const CBauleistung& lot) {
    // F8 sets a fixed factor of 0.85 and gives no mean-value limit.
    if (UsesF8(lot)) {
        block.times = "0.85 x SD";
        block.limit = Thickness(Sd(block) * 0.85);
        return;
    }
    // With both DS and BS, the binder package allowances and factors (DEBIATS) apply; otherwise
    // the DEATS ones do.
    const bool withBinder = HasDS(lot) && HasBS(lot);
    const float cm = withBinder ? lot.ztva.CM_KL_DS_BS_TS : lot.ztva.CM_KL_DS_TS;
    const float percent = withBinder ? lot.ztva.ED_DEBIATS : lot.ztva.ED_DEATS;
    const double single = withBinder ? SingleDEBIATS(lot) : SingleDEATS(lot);
    const double mean = withBinder ? MeanDEBIATS(lot) : MeanDEATS(lot);
    block.minus = MinusText(cm);
    block.times = TimesText(single);
    SetLimit(block, Limit(Sd(block), percent, cm));
    block.meanFormula = TimesText(mean);
    if (!block.meanFormula.empty())
        block.meanLimit = Thickness(Sd(block) * mean);
}

} // namespace

ColumnBlocks SetUpColumnBlocks(const CBauleistung& lot) {
    ColumnBlocks blocks;
    SetTargets(blocks, lot);
    // TS may always take the Tragdeckschicht rule, but TS2 only under the 25 rules.
    if (!blocks[kColumnTS].sd.empty())
        SetBaseCourse(blocks[kColumnTS], lot, lot.Tragschicht_ID, true);
    if (!blocks[kColumnTS2].sd.empty())
        SetBaseCourse(blocks[kColumnTS2], lot, lot.Tragschicht2_ID, UsesRules25(lot));
    if (!blocks[kColumnBS].sd.empty())
        SetBinderCourse(blocks[kColumnBS], lot);
    if (!blocks[kColumnDS].sd.empty())
        SetSurfaceCourse(blocks[kColumnDS], lot);
    if (!blocks[kColumnDecke].sd.empty())
        SetDecke(blocks[kColumnDecke], lot);
    if (!blocks[kColumnPackage].sd.empty())
        SetPackage(blocks[kColumnPackage], lot);
    return blocks;
}
