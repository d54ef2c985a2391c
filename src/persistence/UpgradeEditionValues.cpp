/*
 * Builds the parameter rows that the edition upgrade steps write: UnsetEdition gives the base row,
 * Stb07Edition starts from it and adds the StB 07 limits, SetLw16Values overwrites a given row in
 * place, and Stb26EditionNames lists three edition names.
 */
#include "persistence/UpgradeEditionValues.h"

ZTVA_Data UnsetEdition(const std::string& vorschrift, const std::string& fassung) {
    ZTVA_Data e;
    e.Vorschrift = vorschrift;
    e.Fassung = fassung;
    e.eigene_Def = 0;
    e.ED_DS_PA = 0;
    e.AD_GR_DE = 0;
    e.AD_GR_DS_PA = 0;
    e.AD_GR_TS = 0;
    e.AD_GR_TDS2 = 0;
    e.AD_KL_DE3 = 0;
    e.AD_KL_DE4 = 0;
    e.AD_KL_DS_PA = 0;
    e.AD_KL_TS = 0;
    // -1 means no proposed base-course edition; only the fields assigned here are set, and the
    // rest stay as a default-constructed ZTVA_Data has them.
    e.def_ZTVT_ID = -1;
    return e;
}

ZTVA_Data Stb07Edition(const std::string& vorschrift, const std::string& fassung,
                       int16_t defZtvtId) {
    ZTVA_Data e = UnsetEdition(vorschrift, fassung);
    e.ED_DEBIATS = 10;
    e.ED_DEATS = 15;
    e.ED_DEBI = 15;
    e.ED_DE = 25;
    e.ED_TDS = 25;
    e.AD_GR_DEBI = 10;
    e.AD_GR_DE = 10;
    e.AD_GR_TDS = 10;
    e.AD_KL_DEBI = 15;
    e.AD_KL_DE = 15;
    e.AD_KL_TDS = 15;
    e.vergueteter_ME = 5;
    e.def_ZTVT_ID = defZtvtId;
    return e;
}

// Vorschrift and every field not assigned here are left untouched, so the result depends on the
// row passed in.
void SetLw16Values(ZTVA_Data& e) {
    e.Fassung = "16";
    e.ED_DEBIATS = 0;
    e.ED_DEATS = 15;
    e.ED_DEBI = 0;
    e.ED_DE = 15;
    e.ED_TDS = 15;
    e.AD_GR_DEBIATS = 0;
    e.AD_GR_DEATS = 0;
    e.AD_GR_DEBI = 0;
    e.AD_GR_DE = 10;
    e.AD_GR_TDS = 10;
    e.AD_KL_DEBIATS = 0;
    e.AD_KL_DEATS = 0;
    e.AD_KL_DEBI = 0;
    e.AD_KL_DE = 10;
    e.AD_KL_TDS = 10;
    e.vergueteter_ME = 10;
    e.def_ZTVT_ID = 1;
}

std::vector<std::string> Stb26EditionNames() {
    return {"ZTV Asphalt - StB 26, Teil 1", "ZTV Asphalt - StB 26, Teil 1 (Vollgeb. Oberbau)",
            "ZTV Asphalt - StB 26, Teil 2"};
}
