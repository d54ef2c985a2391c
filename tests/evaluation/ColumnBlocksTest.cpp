/*
 * Tests how SetUpColumnBlocks turns a lot's target thicknesses and its asphalt and base-course
 * parameters into each column's SD, limit, formula texts, mean limit and rule bits, and also
 * checks the regulation title and footnote texts. Limit underlies every lower limit: it takes the
 * larger of the percent reduction and the cm reduction and records which rule governs. Most column
 * tests start from Lot() and change one parameter or flag, so each case shows which branch that
 * input drives. Expected values are the formatted strings the blocks hold, and an empty string
 * means the column shows no value.
 */
#include "evaluation/ColumnBlocks.h"
#include "evaluation/Regulations.h"

#include <gtest/gtest.h>

namespace {

// One Limit input (target thickness, percent reduction, cm reduction) with the expected limit and
// the rule bits that should be set.
struct LimitCase {
    double sd, percent, cm;
    double limit;
    int bits;
};

TEST(Limit, TakesTheLargerOfThePercentAndTheCmRule) {
    // Worked cases: 20 × 0.90 = 18.0 beats 20 − 2.5 = 17.5, so the percent rule governs. A zero
    // percent drops that rule, so the result is 17.5 and not 20. A zero cm leaves the percent
    // limit but sets no bit at all. At 25 both rules give 22.5, and the tie goes to the percent
    // rule.
    const LimitCase cases[] = {
        {20.0, 10, 2.5, 18.0, kRulePercent}, // 18.0 > 17.5
        {30.0, 10, 2.5, 27.5, kRuleCm},      // 27.5 > 27.0
        {20.0, 0, 2.5, 17.5, kRuleCm},       // no percent: the cm rule
        {20.0, 10, 0, 18.0, 0},              // no cm: no rule bit
        {25.0, 10, 2.5, 22.5, kRulePercent}, // equal: the percent rule stays
    };
    for (const auto& c : cases) {
        const LimitResult result = Limit(c.sd, c.percent, c.cm);
        EXPECT_DOUBLE_EQ(result.limit, c.limit) << c.sd << " " << c.percent << " " << c.cm;
        EXPECT_EQ(result.ruleBits, c.bits) << c.sd << " " << c.percent << " " << c.cm;
    }
}

// A factor text appears only when the factor is below 1, so 1.0 and 1.03 give nothing. A minus
// text appears only for a non-zero cm value.
TEST(FormulaTexts, AppearOnlyForARealReduction) {
    EXPECT_EQ(TimesText(0.85), "0.85 x SD");
    EXPECT_EQ(TimesText(1.0), "");
    EXPECT_EQ(TimesText(1.03), "");
    EXPECT_EQ(MinusText(2.5), "SD - 2.5");
    EXPECT_EQ(MinusText(0), "");
}

// An earlier-rules edition with the package parameters; tests change what they need.
CBauleistung Lot() {
    // Each parameter feeds a result checked below. ED_DE 15 gives DS 4 × 0.85 = 3.40. AD_KL_DE 10
    // gives the DS mean 3.60. ED_DEBI and AD_KL_DEBI give Decke 12 × 0.85 and 12 × 0.88.
    // ED_DEBIATS and CM_KL_DS_BS_TS drive the package limit. The ztvt values give the base-course
    // minus text and mean.
    CBauleistung lot;
    // Value-initialised so every parameter not set here is zero, which switches off the rules that
    // depend on it.
    lot.ztva = ZTVA_Data{};
    lot.ztva.ED_DEBIATS = 10;
    lot.ztva.CM_KL_DS_BS_TS = 2.5f;
    lot.ztva.ED_DE = 15;
    lot.ztva.ED_DEBI = 15;
    lot.ztva.AD_KL_DE = 10;
    lot.ztva.AD_KL_DEBI = 12;
    lot.ztvt.ED_ATS = 2.5f;
    lot.ztvt.AD_ATS = 10;
    lot.Deckschicht_ID = 23;
    lot.Binderschicht_ID = 3;
    lot.Tragschicht_ID = 3;
    lot.Soll_Deckschicht = 4.0f;
    lot.Soll_Abi1 = 8.0f;
    lot.Soll_Tragschicht = 8.0f;
    return lot;
}

TEST(ColumnBlocks, SurfaceCourseLimitAndFormula) {
    // The DS mean uses AD_KL_DE 10, so the mean formula is 0.90 x SD and the mean limit is 4 ×
    // 0.90 = 3.60.
    const auto blocks = SetUpColumnBlocks(Lot());
    EXPECT_EQ(blocks[kColumnDS].sd, "4.0");
    EXPECT_EQ(blocks[kColumnDS].limit, "3.40");
    EXPECT_EQ(blocks[kColumnDS].times, "0.85 x SD");
    EXPECT_EQ(blocks[kColumnDS].meanFormula, "0.90 x SD");
    EXPECT_EQ(blocks[kColumnDS].meanLimit, "3.60");
}

TEST(ColumnBlocks, PackageLimitFollowsTheGoverningRule) {
    CBauleistung lot = Lot();
    // The package SD adds DS, binder and base course. 20 × 0.90 = 18.0 beats 20 − 2.5 = 17.5, but
    // both formula texts are still shown.
    auto blocks = SetUpColumnBlocks(lot); // SD 4 + 8 + 8 = 20
    EXPECT_EQ(blocks[kColumnPackage].sd, "20.0");
    EXPECT_EQ(blocks[kColumnPackage].limit, "18.00");
    EXPECT_EQ(blocks[kColumnPackage].ruleBits, kRulePercent);
    EXPECT_EQ(blocks[kColumnPackage].times, "0.90 x SD");
    EXPECT_EQ(blocks[kColumnPackage].minus, "SD - 2.5");
    EXPECT_EQ(blocks[kColumnPackage].meanLimit, ""); // no mean percentage: no mean limit

    // With SD 30 the cm rule wins: 27.5 beats 27.0.
    lot.Soll_Tragschicht = 18.0f; // SD 30
    blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnPackage].limit, "27.50");
    EXPECT_EQ(blocks[kColumnPackage].ruleBits, kRuleCm);

    // Without a package percent the limit still comes from the cm rule, and the factor text
    // disappears.
    lot.ztva.ED_DEBIATS = 0;
    blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnPackage].limit, "27.50");
    EXPECT_EQ(blocks[kColumnPackage].times, "");
}

TEST(ColumnBlocks, PackageWithoutBinderUsesTheDsTsParameters) {
    // Without a binder the package uses the ED_DEATS, CM_KL_DS_TS and AD_KL_DEATS set here. 12 ×
    // 0.85 = 10.2 beats 12 − 3 = 9.0, and the mean is 12 × 0.90 = 10.80. The Decke and binder
    // columns then have no SD.
    CBauleistung lot = Lot();
    lot.Binderschicht_ID = 0;
    lot.Soll_Abi1 = 0;
    lot.ztva.ED_DEATS = 15;
    lot.ztva.CM_KL_DS_TS = 3.0f;
    lot.ztva.AD_KL_DEATS = 10;
    const auto blocks = SetUpColumnBlocks(lot); // SD 4 + 8 = 12
    EXPECT_EQ(blocks[kColumnPackage].sd, "12.0");
    EXPECT_EQ(blocks[kColumnPackage].limit, "10.20"); // 10.2 > 9.0
    EXPECT_EQ(blocks[kColumnPackage].minus, "SD - 3.0");
    EXPECT_EQ(blocks[kColumnPackage].meanLimit, "10.80");
    EXPECT_EQ(blocks[kColumnDecke].sd, "");
    EXPECT_EQ(blocks[kColumnBS].sd, "");
}

TEST(ColumnBlocks, BinderEqualsSdUnderTheEarlierRules) {
    // Under the earlier rules the binder limit is its own SD, 8.00, with neither a factor nor a
    // mean. Decke (SD 4 + 8) uses ED_DEBI 15 and AD_KL_DEBI 12, giving 12 × 0.88 = 10.56.
    const auto blocks = SetUpColumnBlocks(Lot());
    EXPECT_EQ(blocks[kColumnBS].limit, "8.00");
    EXPECT_EQ(blocks[kColumnBS].times, "");
    EXPECT_EQ(blocks[kColumnBS].meanLimit, "");
    // Decke under the earlier rules: the DEBI factors.
    EXPECT_EQ(blocks[kColumnDecke].sd, "12.0");
    EXPECT_EQ(blocks[kColumnDecke].limit, "10.20");
    EXPECT_EQ(blocks[kColumnDecke].meanLimit, "10.56");
}

TEST(ColumnBlocks, DeckeOfAnUnknownSurfaceTypeUsesTheSurfaceFactors) {
    CBauleistung lot = Lot();
    // A surface-course type that is not found falls back to ED_DE, so Decke becomes 12 × 0.80 =
    // 9.60.
    lot.Deckschicht_ID = 39; // no row in the catalogue
    lot.ztva.ED_DE = 20;
    const auto blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnDecke].limit, "9.60");
    EXPECT_EQ(blocks[kColumnDecke].times, "0.80 x SD");
}

TEST(ColumnBlocks, F8FixesBinderAndPackageWithoutMeans) {
    CBauleistung lot = Lot();
    // Flag value 8 fixes the binder at 8 × 0.75 = 6.00 and the package at 20 × 0.85 = 17.00. It
    // drops the cm text, both means and the rule bits.
    lot.Flags = 8;
    auto blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnBS].limit, "6.00");
    EXPECT_EQ(blocks[kColumnBS].times, "0.75 x SD");
    EXPECT_EQ(blocks[kColumnBS].meanLimit, "");
    EXPECT_EQ(blocks[kColumnPackage].limit, "17.00");
    EXPECT_EQ(blocks[kColumnPackage].times, "0.85 x SD");
    EXPECT_EQ(blocks[kColumnPackage].minus, "");
    EXPECT_EQ(blocks[kColumnPackage].meanLimit, "");
    EXPECT_EQ(blocks[kColumnPackage].ruleBits, 0);

    // With the 25 rules switched on, the binder goes back to 8 × 0.85 = 6.80.
    lot.ztva.OptZTVA_2026 = 1; // bit 8 has no effect under the 25 rules
    blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnBS].limit, "6.80");
}

TEST(ColumnBlocks, F32FixesTwentyPercentForDsBs) {
    CBauleistung lot = Lot();
    // Flag value 32 fixes Decke at 20 %, so 12 × 0.80 = 9.60 even though ED_DEBI is 15.
    lot.Flags = 32;
    const auto blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnDecke].limit, "9.60");
    EXPECT_EQ(blocks[kColumnDecke].times, "0.80 x SD");
}

TEST(ColumnBlocks, Rules25) {
    CBauleistung lot = Lot();
    // OptZTVA_2026 selects the 25 rules, under which the binder gets a factor and a mean: 8 × 0.85
    // = 6.80 and 8 × 0.88 = 7.04. Decke uses the DEATS parameters: 12 × 0.85 and 12 × 0.90.
    lot.ztva.OptZTVA_2026 = 1;
    lot.ztva.ED_DEATS = 15;
    lot.ztva.AD_KL_DEATS = 10;
    lot.ztva.CM_KL_TS = 2.5f;
    lot.ztva.AD_KL_TS = 10;
    const auto blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnBS].limit, "6.80");
    EXPECT_EQ(blocks[kColumnBS].times, "0.85 x SD");
    EXPECT_EQ(blocks[kColumnBS].meanLimit, "7.04");
    EXPECT_EQ(blocks[kColumnDecke].limit, "10.20"); // DEATS
    EXPECT_EQ(blocks[kColumnDecke].meanLimit, "10.80");
    // Asphalt base course: cm rule only (ED_TS 0), mean of TS.
    EXPECT_EQ(blocks[kColumnTS].limit, "5.50");
    EXPECT_EQ(blocks[kColumnTS].ruleBits, kRuleCm);
    EXPECT_EQ(blocks[kColumnTS].minus, "SD - 2.5");
    EXPECT_EQ(blocks[kColumnTS].times, "");
    EXPECT_EQ(blocks[kColumnTS].meanFormula, "0.90 x SD"); // mean ATS
    EXPECT_EQ(blocks[kColumnTS].meanLimit, "7.20");
}

TEST(ColumnBlocks, EarlierRulesBaseCourseShowsTheZtvtCmText) {
    CBauleistung lot = Lot();
    // With ED_TS 10 the base-course limit is 8 × 0.90 = 7.20. The ztvt minus text still shows, yet
    // no rule bit is set.
    lot.ztva.ED_TS = 10;
    const auto blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnTS].minus, "SD - 2.5");
    EXPECT_EQ(blocks[kColumnTS].limit, "7.20");
    EXPECT_EQ(blocks[kColumnTS].ruleBits, 0);
}

TEST(ColumnBlocks, TragdeckschichtLot) {
    CBauleistung lot;
    lot.ztva = ZTVA_Data{};
    // Tragschicht_ID 2 takes the TDS parameters: 10 × 0.75 = 7.50 for the limit and 10 × 0.85 =
    // 8.50 for the mean.
    lot.ztva.ED_TDS = 25;
    lot.ztva.AD_KL_TDS = 15;
    lot.Tragschicht_ID = 2;
    lot.Soll_Tragschicht = 10.0f;
    auto blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnTS].limit, "7.50");
    EXPECT_EQ(blocks[kColumnTS].times, "0.75 x SD");
    EXPECT_EQ(blocks[kColumnTS].meanLimit, "8.50");

    // Only TS2, under the 25 rules: the large-lot TDS2 mean applies to every lot.
    CBauleistung only2 = lot;
    only2.Tragschicht_ID = 0;
    only2.Tragschicht2_ID = 2;
    only2.Soll_Tragschicht2 = 10.0f;
    only2.ztva.OptZTVA_2026 = 1;
    blocks = SetUpColumnBlocks(only2);
    EXPECT_EQ(blocks[kColumnTS2].meanLimit, "7.50");
    // Under the earlier rules TS2 of class 3 has no limits.
    only2.ztva.OptZTVA_2026 = 0;
    // The same TS2-only lot under the earlier rules gets no limit at all.
    blocks = SetUpColumnBlocks(only2);
    EXPECT_EQ(blocks[kColumnTS2].limit, "");
}

TEST(ColumnBlocks, LargeLotMeansAndClassExceptions) {
    CBauleistung lot = Lot();
    // In a large lot the DS mean comes from AD_GR_DE: 4 × 0.95 = 3.80.
    lot.GrossesBaulos = 1;
    lot.ztva.AD_GR_DE = 5;
    auto blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnDS].meanLimit, "3.80");

    lot.Deckschicht_ID = 62; // AC 8 D DSHV: no mean limit in a large lot
    blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnDS].meanLimit, "");
    EXPECT_EQ(blocks[kColumnDS].meanFormula, "");
    // Outside a large lot, type 62 gets the normal mean again: 4 × 0.90 = 3.60.
    lot.GrossesBaulos = 0;
    blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnDS].meanLimit, "3.60");
}

TEST(ColumnBlocks, PorousAsphaltUsesItsOwnParameters) {
    CBauleistung lot = Lot();
    lot.Deckschicht_ID = 27; // PA 16
    // Type 27 ignores ED_DE and AD_KL_DE: 4 × 0.80 = 3.20 for the limit and 4 × 0.75 = 3.00 for
    // the mean.
    lot.ztva.ED_DS_PA = 20;
    lot.ztva.AD_KL_DS_PA = 25;
    const auto blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnDS].limit, "3.20");
    EXPECT_EQ(blocks[kColumnDS].meanLimit, "3.00");
}

TEST(ColumnBlocks, AbsentLayersHaveNoSd) {
    // A column shows an SD only when the layer has both a type ID and a positive target. The
    // foundation layer gets an SD but no limit.
    CBauleistung lot;
    lot.Soll_Deckschicht = 4.0f; // a target without the layer
    lot.Tragschicht2_ID = 3;
    lot.Soll_Tragschicht2 = 0; // the layer without a target
    lot.Fundschicht_ID = 1;
    lot.Soll_Fundschicht = 20.0f;
    const auto blocks = SetUpColumnBlocks(lot);
    EXPECT_EQ(blocks[kColumnDS].sd, "");
    EXPECT_EQ(blocks[kColumnTS2].sd, "");
    EXPECT_EQ(blocks[kColumnFS].sd, "20.0");
    EXPECT_EQ(blocks[kColumnFS].limit, "");
}

struct TitleCase {
    const char* name;
    ZTVA_Data asphalt;
    ZTVT_Data base;
    int rule;
    const char* expected;
};

ZTVA_Data Asphalt(const char* vorschrift, const char* fassung, int own) {
    ZTVA_Data edition;
    edition.Vorschrift = vorschrift;
    edition.Fassung = fassung;
    edition.eigene_Def = own;
    return edition;
}

ZTVT_Data Base(const char* vorschrift, const char* fassung) {
    ZTVT_Data edition;
    edition.Vorschrift = vorschrift;
    edition.Fassung = fassung;
    return edition;
}

TEST(RegulationTitle, FollowsTheEditions) {
    // The cases show the title rules. An empty edition drops its bracket. Own definitions whose
    // editions match share one "Fassungen" bracket. A regional rule appends "und Anforderungen
    // gemäß" with the region's name. In the 26 cases the base-course title is left out.
    const TitleCase cases[] = {
        {"Supplied", Asphalt("ZTV Asphalt - StB 26, Teil 1", "26", 0), Base("ZTVT - StB 95", "98"),
         0, "ZTV Asphalt - StB 26, Teil 1 (Fassung 26)"},
        {"OwnBothSame", Asphalt("Eigene", "98", 1), Base("ZTVT - StB 95", "98"), 0,
         "gemäß ZTVT - StB 95 und Eigene (Fassungen: 98)"},
        {"SuppliedOld", Asphalt("ZTV Asphalt - StB 94", "94", 0), Base("ZTVT - StB 95", "98"), 0,
         "gemäß ZTVT - StB 95 (Fassung: 98) und ZTV Asphalt - StB 94 (Fassung: 94)"},
        {"Bea", Asphalt("ZTV BEA", "09/13", 0), Base("ZTVT - StB 95", ""), 0,
         "gemäß ZTVT - StB 95 und ZTV BEA (Fassung: 09/13)"},
        {"BothEmpty", Asphalt("Eigene", "", 1), Base("T", ""), 0, "gemäß T und Eigene"},
        {"SH", Asphalt("A", "26", 0), Base("T", "98"), kRegionalSH,
         "A (Fassung 26) und Anforderungen gemäß SH"},
        {"LSA", Asphalt("A", "26", 0), Base("T", "98"), kRegionalLSA,
         "A (Fassung 26) und Anforderungen gemäß LSA"},
        {"Autobahn", Asphalt("A", "26", 0), Base("T", "98"), kRegionalAutobahn,
         "A (Fassung 26) und Anforderungen gemäß Autobahn GmbH"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegulationTitle(c.asphalt, c.base, c.rule), c.expected) << c.name;
}

TEST(RegulationTexts, MeasuringStandardAndFootnotes) {
    // The edition bracket appears only when the edition is not empty. The footnote for
    // kRegionalNone is empty.
    EXPECT_EQ(MeasuringStandardText(CTPD{1, "TP D-StB 12", "12", 0}), "TP D-StB 12 (Fassung: 12)");
    EXPECT_EQ(MeasuringStandardText(CTPD{1, "TP D", "", 0}), "TP D");
    EXPECT_EQ(RegionalRuleFootnote(kRegionalSH), "Deckschicht auf 4,8 cm reduziert (SH)");
    EXPECT_EQ(RegionalRuleFootnote(kRegionalNone), "");
}

} // namespace
