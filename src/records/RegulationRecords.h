#pragma once

#include <cstdint>
#include <string>

// One edition of the asphalt regulation (table ZTV_Asphalt). Percent values are the largest
// allowed shortfall in percent of the target thickness; 0 means no such limit.
struct ZTVA_Data {
    int16_t ZTV_Asphalt_ID = 0;
    std::string Vorschrift;
    std::string Fassung;
    int32_t eigene_Def = 0;
    float ED_DEBIATS = 0;
    float ED_DEATS = 0;
    float ED_DEBI = 0;
    float ED_DE = 0;
    float ED_TS = 0;
    float ED_DS_PA = 15;
    float ED_TDS = 0;
    float AD_GR_DEBIATS = 0;
    float AD_GR_DEATS = 0;
    float AD_GR_DEBI = 0;
    float AD_GR_DE = 10;
    float AD_GR_DS_PA = 10;
    float AD_GR_TDS = 0;
    float AD_GR_TS = 10;
    float AD_GR_TDS2 = 25;
    float AD_KL_DEBIATS = 0;
    float AD_KL_DEATS = 0;
    float AD_KL_DEBI = 0;
    float AD_KL_DE = 0;
    float AD_KL_DE3 = 15;
    float AD_KL_DE4 = 15;
    float AD_KL_DS_PA = 15;
    float AD_KL_TDS = 0;
    float AD_KL_TS = 10;
    float CM_KL_DS_BS_TS = 0;
    float CM_KL_DS_TS = 0;
    float CM_KL_TS = 0;
    float vergueteter_ME = 0;
    float vergueteter_ME_R = 0;
    int16_t def_ZTVT_ID = -1;
    int32_t OptZTVA_2026 = 0;
    int32_t Option1 = 0;
};

// One edition of the base-course regulation (table ZTVT).
struct ZTVT_Data {
    int16_t ZTVT_ID = 0;
    std::string Fassung;
    std::string Vorschrift;
    int32_t eigene_Def = 0;
    float ED_ATS = 0;
    float AD_ATS = 0;
};

// The measuring standard (table TPD); it only names the standard in reports.
struct CTPD {
    int16_t TPD_ID = 0;
    std::string Vorschrift;
    std::string Fassung;
    int32_t eigene_Def = 0;
};
