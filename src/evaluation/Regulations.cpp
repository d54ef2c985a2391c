/*
 * Decides which layers and options a lot has, and turns the percentages of its regulation editions
 * into multipliers of SD. The Has and Uses tests read the lot's layer IDs and flag bits. Each
 * Single and Mean function passes a percentage through PercentFactor, and Mean picks the large-lot
 * or small-lot percentage by GrossesBaulos. The text functions build the printed title, the
 * measuring-standard text and the regional footnote.
 */
#include "evaluation/Regulations.h"

#include "base/Printf.h"
#include "evaluation/LayerCatalogues.h"

// A layer counts as present whenever its ID is nonzero, and the other four tests follow the same
// rule.
bool HasDS(const CBauleistung& lot) {
    return lot.Deckschicht_ID != 0;
}

bool HasBS(const CBauleistung& lot) {
    return lot.Binderschicht_ID != 0;
}

bool HasTS(const CBauleistung& lot) {
    return lot.Tragschicht_ID != 0;
}

bool HasTS2(const CBauleistung& lot) {
    return lot.Tragschicht2_ID != 0;
}

bool HasFS(const CBauleistung& lot) {
    return lot.Fundschicht_ID != 0;
}

bool HasLayer(const CBauleistung& lot, unsigned layer) {
    switch (layer) {
    case DS:
        return HasDS(lot);
    case BS:
        return HasBS(lot);
    case TS:
        return HasTS(lot);
    case TS2:
        return HasTS2(lot);
    case FS:
        return HasFS(lot);
    default:
        return false;
    }
}

bool UsesRules25(const CBauleistung& lot) {
    return (lot.ztva.OptZTVA_2026 & 1) != 0;
}

// Flags bit 8 is ignored whenever the 25 rules apply, so such a lot never uses F8.
bool UsesF8(const CBauleistung& lot) {
    return (lot.Flags & 8) != 0 && !UsesRules25(lot);
}

bool UsesF32(const CBauleistung& lot) {
    return (lot.Flags & 32) != 0;
}

bool StationsDescending(const CBauleistung& lot) {
    return (lot.Flags & 16) != 0;
}

bool IsLargeLot(const CBauleistung& lot) {
    return lot.GrossesBaulos == 1;
}

bool IsPorousAsphalt(const CBauleistung& lot) {
    const int klass = LayerTypeOf(SurfaceCourseTypes(), lot.Deckschicht_ID).klass;
    return klass == kClassPorousAsphalt || klass == kClassPorousAsphalt2;
}

int LayerCombinationCode(const CBauleistung& lot) {
    const int t = LayerTypeOf(BaseCourseTypes(), lot.Tragschicht_ID).klass;
    // Without a binder course, the code is the base course's class as it stands.
    if (!HasBS(lot))
        return t;
    // With both binder and surface course, no base course gives 4, an asphalt base course gives
    // 11, and any other base course gives 0.
    if (HasDS(lot)) {
        if (t == kClassNoBaseCourse)
            return 4;
        return t == kClassAsphaltBaseCourse ? 11 : 0;
    }
    // With a binder course but no surface course, the code is 8 when either base course is asphalt
    // and 0 otherwise.
    const int t2 = LayerTypeOf(BaseCourseTypes(), lot.Tragschicht2_ID).klass;
    return t == kClassAsphaltBaseCourse || t2 == kClassAsphaltBaseCourse ? 8 : 0;
}

// For example, 15 percent gives (100 - 15) / 100 = 0.85, and a negative percent gives a factor
// above 1.
double PercentFactor(double percent) {
    return (100.0 - percent) / 100.0;
}

namespace {

// Takes the large-lot percentage when GrossesBaulos is 1 and the small-lot one otherwise.
double Mean(const CBauleistung& lot, float large, float small) {
    return PercentFactor(IsLargeLot(lot) ? large : small);
}

} // namespace

double SingleDE(const CBauleistung& lot) {
    return PercentFactor(IsPorousAsphalt(lot) ? lot.ztva.ED_DS_PA : lot.ztva.ED_DE);
}

double MeanDE(const CBauleistung& lot) {
    if (IsPorousAsphalt(lot))
        return Mean(lot, lot.ztva.AD_GR_DS_PA, lot.ztva.AD_KL_DS_PA);
    return Mean(lot, lot.ztva.AD_GR_DE, lot.ztva.AD_KL_DE);
}

double SingleDEBI(const CBauleistung& lot) {
    // With Flags bit 32 the edition's ED_DEBI is replaced by a fixed 20 percent, which gives 0.8.
    return PercentFactor(UsesF32(lot) ? 20.0 : lot.ztva.ED_DEBI);
}

double MeanDEBI(const CBauleistung& lot) {
    return Mean(lot, lot.ztva.AD_GR_DEBI, lot.ztva.AD_KL_DEBI);
}

double SingleDEATS(const CBauleistung& lot) {
    return PercentFactor(lot.ztva.ED_DEATS);
}

double MeanDEATS(const CBauleistung& lot) {
    return Mean(lot, lot.ztva.AD_GR_DEATS, lot.ztva.AD_KL_DEATS);
}

double SingleDEBIATS(const CBauleistung& lot) {
    return PercentFactor(lot.ztva.ED_DEBIATS);
}

double MeanDEBIATS(const CBauleistung& lot) {
    return Mean(lot, lot.ztva.AD_GR_DEBIATS, lot.ztva.AD_KL_DEBIATS);
}

double SingleTDS(const CBauleistung& lot) {
    return PercentFactor(lot.ztva.ED_TDS);
}

double MeanTDS(const CBauleistung& lot) {
    // A lot whose only layer is TS2 always takes AD_GR_TDS2, whatever its size.
    if (HasTS2(lot) && !HasDS(lot) && !HasBS(lot) && !HasTS(lot) && !HasFS(lot))
        return PercentFactor(lot.ztva.AD_GR_TDS2);
    return Mean(lot, lot.ztva.AD_GR_TDS, lot.ztva.AD_KL_TDS);
}

double MeanTS(const CBauleistung& lot) {
    return Mean(lot, lot.ztva.AD_GR_TS, lot.ztva.AD_KL_TS);
}

double MeanATS(const CBauleistung& lot) {
    return PercentFactor(lot.ztvt.AD_ATS);
}

// Unlike PercentFactor, this adds the percentage: 5 gives (100 + 5) / 100 = 1.05.
double PaidTop(const CBauleistung& lot) {
    return (100.0 + lot.ztva.vergueteter_ME) / 100.0;
}

double PaidRest(const CBauleistung& lot) {
    return (100.0 + lot.ztva.vergueteter_ME_R) / 100.0;
}

// For example, 0.85 gives "0.85 x SD", while a factor of 1 or more gives an empty text.
std::string TimesText(double factor) {
    return factor < 1 ? Printf("%.2f", factor) + " x SD" : std::string();
}

std::string MinusText(double cm) {
    return cm > 0 ? Printf("SD - %.1f", cm) : std::string();
}

std::string RegulationTitle(const ZTVA_Data& asphalt, const ZTVT_Data& base, int regionalRule) {
    std::string title;
    // The asphalt regulation is named alone only when its edition is not self-defined, is not
    // empty, 94 or 98, and is not ZTV BEA. In every other case both regulations are named.
    if (asphalt.eigene_Def == 0 && !asphalt.Fassung.empty() && asphalt.Fassung != "94" &&
        asphalt.Fassung != "98" && asphalt.Vorschrift != "ZTV BEA") {
        title = asphalt.Vorschrift + " (Fassung " + asphalt.Fassung + ")";
    } else {
        // When the two editions match, the edition is printed once, after the asphalt regulation,
        // as "Fassungen". When they differ, each edition follows its own regulation, and an empty
        // edition is left out.
        const bool sameEdition = base.Fassung == asphalt.Fassung;
        title = "gemäß " + base.Vorschrift;
        if (!sameEdition && !base.Fassung.empty())
            title += " (Fassung: " + base.Fassung + ")";
        title += " und " + asphalt.Vorschrift;
        if (!sameEdition && !asphalt.Fassung.empty())
            title += " (Fassung: " + asphalt.Fassung + ")";
        if (sameEdition && !asphalt.Fassung.empty())
            title += " (Fassungen: " + asphalt.Fassung + ")";
    }
    switch (regionalRule) {
    case kRegionalSH:
        title += " und Anforderungen gemäß SH";
        break;
    case kRegionalLSA:
        title += " und Anforderungen gemäß LSA";
        break;
    case kRegionalAutobahn:
        title += " und Anforderungen gemäß Autobahn GmbH";
        break;
    default:
        break;
    }
    return title;
}

std::string MeasuringStandardText(const CTPD& standard) {
    if (standard.Fassung.empty())
        return standard.Vorschrift;
    return standard.Vorschrift + " (Fassung: " + standard.Fassung + ")";
}

std::string RegionalRuleFootnote(int regionalRule) {
    switch (regionalRule) {
    case kRegionalSH:
        return "Deckschicht auf 4,8 cm reduziert (SH)";
    case kRegionalLSA:
        return "Spezielle Behandlung der Einbau- und Schichtdicke (LSA)";
    case kRegionalAutobahn:
        return "Spezielle Behandlung der Einbau- und Schichtdicke (Autobahn GmbH)";
    default:
        return {};
    }
}
