#include "persistence/SuppliedData.h"

#include <stdexcept>
#include <string_view>

namespace {

// The parameter groups of an edition, each in the column order of table ZTV_Asphalt. Every
// field must be given (a missing one is a compile error under -Wextra).
struct SingleValues {
    float DEBIATS, DEATS, DEBI, DE, TS, DS_PA, TDS;
};
struct LargeLotMeans {
    float DEBIATS, DEATS, DEBI, DE, DS_PA, TDS, TS, TDS2;
};
struct SmallLotMeans {
    float DEBIATS, DEATS, DEBI, DE, DE3, DE4, DS_PA, TDS, TS;
};
struct CmLimits {
    float DS_BS_TS, DS_TS, TS;
};
struct PaidSurplus {
    float top, rest;
};

struct EditionRow {
    const char* vorschrift;
    const char* fassung;
    int16_t defZtvt;
    int32_t optZtva2026;
    int32_t option1;
    SingleValues ed;
    LargeLotMeans gr;
    SmallLotMeans kl;
    CmLimits cm;
    PaidSurplus me;
};

constexpr int16_t kNoZtvt = -1;
constexpr int16_t kT95 = kZtvtStB95Key;
constexpr int16_t kT95A = kZtvtStB95AsphaltoberbauKey;

// One row per edition; the order gives the keys of a new database (from 0).
//
// The StB 07 family, ZTV LW 16 and ZTV BEA carry their own values plus what the upgrade to
// 4.1 sets in every edition: ED_DS_PA 15, AD_GR_DS_PA 10, AD_KL_DS_PA 15, AD_GR_TDS2 25,
// and AD_GR_TS, AD_KL_TS, CM_KL_TS 10, 10, 2.5 (def_ZTVT_ID 1) or 10, 10, 3.0 (4).
// AD_KL_DE3 and AD_KL_DE4 stay 0 there, as in an upgraded database. ZTV BEA has no base
// course edition of its own; it is paired with "ZTVT - StB 95" like ZTV LW 16.
// clang-format off
const EditionRow kEditions[] = {
//  Vorschrift, Fassung, def_ZTVT_ID, OptZTVA_2026, Option1
//  ED_    DEBIATS DEATS DEBI  DE   TS DS_PA TDS
//  AD_GR_ DEBIATS DEATS DEBI  DE DS_PA TDS  TS TDS2
//  AD_KL_ DEBIATS DEATS DEBI  DE  DE3 DE4 DS_PA TDS TS
//  CM_KL_ DS_BS_TS DS_TS TS;  vergueteter_ME, vergueteter_ME_R
    {"ZTV Asphalt - StB 07", "07", kT95, 0, 0,
        {10, 15, 15, 25, 0, 15, 25},
        {0, 0, 10, 10, 10, 10, 10, 25},
        {0, 0, 15, 15, 0, 0, 15, 15, 10},
        {0, 0, 2.5f}, {5, 0}},
    {"ZTV Asphalt - StB 07 (Asphaltoberbau)", "07", kT95A, 0, 0,
        {10, 15, 15, 25, 0, 15, 25},
        {0, 0, 10, 10, 10, 10, 10, 25},
        {0, 0, 15, 15, 0, 0, 15, 15, 10},
        {0, 0, 3.0f}, {5, 0}},
    {"ZTV Asphalt - StB 07 (Vollgeb. Oberbau)", "13", kT95A, 0, 1,
        {10, 15, 15, 25, 0, 15, 25},
        {0, 0, 10, 10, 10, 10, 10, 25},
        {0, 0, 15, 15, 0, 0, 15, 15, 10},
        {0, 0, 3.0f}, {5, 0}},
    {"ZTV Asphalt - StB 07 / 13", "13", kT95, 0, 0,
        {10, 15, 15, 25, 0, 15, 25},
        {0, 0, 10, 10, 10, 10, 10, 25},
        {0, 0, 15, 15, 0, 0, 15, 15, 10},
        {0, 0, 2.5f}, {5, 0}},
    {"ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)", "13", kT95A, 0, 1,
        {10, 15, 15, 25, 0, 15, 25},
        {0, 0, 10, 10, 10, 10, 10, 25},
        {0, 0, 15, 15, 0, 0, 15, 15, 10},
        {0, 0, 3.0f}, {5, 0}},
    {"ZTV LW 16", "16", kT95, 0, 0,
        {0, 15, 0, 15, 0, 15, 15},
        {0, 0, 0, 10, 10, 10, 10, 25},
        {0, 0, 0, 10, 0, 0, 15, 10, 10},
        {0, 0, 2.5f}, {10, 0}},
    {"ZTV BEA", "09/13", kT95, 0, 0,
        {0, 0, 0, 0, 0, 15, 0},
        {0, 0, 0, 10, 10, 0, 10, 25},
        {0, 0, 0, 0, 0, 0, 15, 0, 10},
        {0, 0, 2.5f}, {0, 0}},
    {"ZTV Asphalt - StB 26, Teil 1", "26", kT95, 1, 0,
        {10, 15, 15, 25, 0, 15, 25},
        {0, 0, 10, 10, 10, 10, 10, 25},
        {0, 0, 15, 15, 15, 15, 15, 15, 10},
        {2.5f, 2.5f, 2.5f}, {3, 5}},
    {"ZTV Asphalt - StB 26, Teil 1 (Vollgeb. Oberbau)", "26", kT95A, 1, 1,
        {10, 15, 15, 25, 0, 15, 25},
        {0, 0, 10, 10, 10, 10, 10, 25},
        {0, 0, 15, 15, 15, 15, 15, 15, 10},
        {2.5f, 2.5f, 3.0f}, {3, 5}},
    {"ZTV Asphalt - StB 26, Teil 2", "26", kNoZtvt, 1, 0,
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 10, 10, 0, 0, 25},
        {0, 0, 0, 0, 15, 15, 0, 0, 0},
        {2.5f, 2.5f, 0}, {3, 5}},
};
// clang-format on

ZTVA_Data ToRecord(const EditionRow& row) {
    ZTVA_Data e;
    e.Vorschrift = row.vorschrift;
    e.Fassung = row.fassung;
    e.eigene_Def = 0;
    e.ED_DEBIATS = row.ed.DEBIATS;
    e.ED_DEATS = row.ed.DEATS;
    e.ED_DEBI = row.ed.DEBI;
    e.ED_DE = row.ed.DE;
    e.ED_TS = row.ed.TS;
    e.ED_DS_PA = row.ed.DS_PA;
    e.ED_TDS = row.ed.TDS;
    e.AD_GR_DEBIATS = row.gr.DEBIATS;
    e.AD_GR_DEATS = row.gr.DEATS;
    e.AD_GR_DEBI = row.gr.DEBI;
    e.AD_GR_DE = row.gr.DE;
    e.AD_GR_DS_PA = row.gr.DS_PA;
    e.AD_GR_TDS = row.gr.TDS;
    e.AD_GR_TS = row.gr.TS;
    e.AD_GR_TDS2 = row.gr.TDS2;
    e.AD_KL_DEBIATS = row.kl.DEBIATS;
    e.AD_KL_DEATS = row.kl.DEATS;
    e.AD_KL_DEBI = row.kl.DEBI;
    e.AD_KL_DE = row.kl.DE;
    e.AD_KL_DE3 = row.kl.DE3;
    e.AD_KL_DE4 = row.kl.DE4;
    e.AD_KL_DS_PA = row.kl.DS_PA;
    e.AD_KL_TDS = row.kl.TDS;
    e.AD_KL_TS = row.kl.TS;
    e.CM_KL_DS_BS_TS = row.cm.DS_BS_TS;
    e.CM_KL_DS_TS = row.cm.DS_TS;
    e.CM_KL_TS = row.cm.TS;
    e.vergueteter_ME = row.me.top;
    e.vergueteter_ME_R = row.me.rest;
    e.def_ZTVT_ID = row.defZtvt;
    e.OptZTVA_2026 = row.optZtva2026;
    e.Option1 = row.option1;
    return e;
}

} // namespace

std::vector<ZTVT_Data> SuppliedBaseCourseEditions() {
    return {ZTVT_Data{kZtvtStB95Key, "98", "ZTVT - StB 95", 0, 2.5f, 10.0f},
            ZTVT_Data{kZtvtStB95AsphaltoberbauKey, "98", "ZTVT - StB 95 (Asphaltoberbau)", 0, 3.0f,
                      10.0f}};
}

std::vector<ZTVA_Data> SuppliedAsphaltEditions() {
    std::vector<ZTVA_Data> editions;
    for (const auto& row : kEditions)
        editions.push_back(ToRecord(row));
    return editions;
}

std::vector<ZTVA_Data> NewDatabaseAsphaltEditions() {
    std::vector<ZTVA_Data> editions;
    for (const auto& row : kEditions)
        if (std::string_view(row.vorschrift) != "ZTV Asphalt - StB 07 / 13")
            editions.push_back(ToRecord(row));
    return editions;
}

ZTVA_Data SuppliedAsphaltEdition(const std::string& vorschrift) {
    for (const auto& row : kEditions)
        if (vorschrift == row.vorschrift)
            return ToRecord(row);
    throw std::out_of_range("unknown asphalt edition " + vorschrift);
}

std::vector<std::string> SuppliedCounterPoles() {
    return {"AL 30x50",     "AL 30x60", "AL 30x70", "AL 30x100", "AL 33x33",
            "AL 16,5x16,5", "AL RO 07", "AL RO 12", "AL RO 30",  "ST RO 30"};
}
