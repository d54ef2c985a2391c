#pragma once

#include <cstdint>
#include <string>

// The single row of table Standard: the defaults for new lots and for printing.
struct CStandard {
    int16_t AG_ID = 0;
    int16_t AN_ID = 0;
    int16_t ZTVA_ID = 0;
    int16_t ZTVT_ID = 0;
    int16_t TPD_ID = 0;
    int16_t Gegenpol_ID = 0;
    int16_t Geraetetyp_ID = 0;
    int16_t QSNr_ID = 0;
    int32_t Ausgleich_nur1Schicht = 0;
    int32_t DeckSchicht48 = 0;
    int32_t SpAuswertung = 0;
    int32_t Grosses_Baulos = 0;
    int16_t BaulosTyp = 0;
    float BaulosM2 = 0;
    int32_t Flags = 0;
    int32_t Teilflaeche_berechnen = 0;
    uint8_t Waehrungs_ID = 0;
    int32_t Einzel_BS = 0;
    int32_t Einzel_Decke = 0;
    int32_t Einzel_DS = 0;
    int32_t Einzel_Gesamt = 0;
    int32_t Einzel_TS = 0;
    int32_t Mittel_BS = 0;
    int32_t Mittel_Decke = 0;
    int32_t Mittel_DS = 0;
    int32_t Mittel_TS = 0;
    int32_t EP_berechnen = 0;
    int16_t Messmethode_ID = 0;
    int16_t OrtAuswertung_ID = 0;
    int16_t OrtAufmassblatt_ID = 0;
    int32_t Aufm_AG = 0;
    int32_t Aufm_AN = 0;
    int32_t Ausw_AG = 0;
    int32_t Ausw_AN = 0;
};

// The defaults as the store keeps them: the row plus the TS flags kept a second time for
// TS2 (the defaults have no TS2 columns of their own).
struct CDefaults {
    CStandard row;
    int32_t Einzel_TS2 = 0;
    int32_t Mittel_TS2 = 0;
};

// The row of table Version.
struct CVersion {
    std::string VersNr;
    std::string Datum;
    std::string Bemerkungen;
};
