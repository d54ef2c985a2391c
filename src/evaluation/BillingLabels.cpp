/*
 * Chooses the labels that the compensation and deduction reports give to layers and packages,
 * according to which courses the lot has and whether the 25 rules apply. It also tells, from the
 * base-course type class, whether an item is a Tragdeckschicht.
 */
#include "evaluation/BillingLabels.h"

#include "evaluation/CompensationRecords.h"
#include "evaluation/LayerCatalogues.h"
#include "evaluation/Regulations.h"

std::string BaseCourseLabel(const CBauleistung& lot) {
    if (!HasTS(lot))
        return {};
    return HasTS2(lot) ? "Tragschicht 1" : "Tragschicht";
}

std::string UpperBaseCourseLabel(const CBauleistung& lot) {
    return HasTS(lot) ? "Tragschicht2" : "Tragschicht";
}

std::string DeductionRowLabel(const CBauleistung& lot, int item) {
    const bool rules25 = UsesRules25(lot);
    switch (item) {
    case kItemTS:
        return BaseCourseLabel(lot);
    case kItemTS2:
        return UpperBaseCourseLabel(lot);
    case kItemBS:
        return "Binderschicht";
    case kItemDS:
        return "Deckschicht";
    case kItemDecke:
        return rules25 ? "" : "Decke";
    case kItemPackage:
        // The package row names every course under the 25 rules, but abbreviates the surface and
        // binder courses as Decke otherwise.
        return rules25 ? "DS+BS+TS" : "Decke + TS";
    default:
        return {};
    }
}

std::string SingleValueSectionLabel(const CBauleistung& lot, int item) {
    const bool rules25 = UsesRules25(lot);
    switch (item) {
    case kItemDecke:
        // The section titles spell out the combinations that the row labels abbreviate; every
        // other item falls back to its row label.
        return rules25 ? "Deckschicht + Binderschicht" : "Decke";
    case kItemPackage:
        return rules25 ? "Deck- + Binder- + Tragschicht" : "Decke + Tragschicht";
    default:
        return DeductionRowLabel(lot, item);
    }
}

// Only the two base-course items are looked up, each through its own type key; every other item
// gives false.
bool IsTragdeckschichtItem(const CBauleistung& lot, int item) {
    if (item == kItemTS)
        return LayerTypeOf(BaseCourseTypes(), lot.Tragschicht_ID).klass == kClassTragdeckschicht;
    if (item == kItemTS2)
        return LayerTypeOf(BaseCourseTypes(), lot.Tragschicht2_ID).klass == kClassTragdeckschicht;
    return false;
}
