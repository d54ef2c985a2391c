#pragma once

#include <array>
#include <cstdint>
#include <string>

// Deduction items: 0 TS, 1 BS, 2 DS, 3 Decke, 4 DS+BS+TS, 5 TS2.
inline constexpr int kDeductionItems = 6;

// The deduction settings of a lot (table Abzugsberechnung, at most one row per lot).
struct CAbzugsberechnung {
    int32_t Bauleistung_ID = -1;
    int32_t Ausgleich_nur1Schicht = 1;
    int32_t Teilflaeche_berechnen = 0;
    float AEP_TS = 0;
    float AEP_TS2 = 0;
    float AEP_BS = 0;
    float AEP_DS = 0;
    float Flaeche_GesamtesLos = 0;
    float Flaeche_TS = 0;
    float Flaeche_TS2 = 0;
    float Flaeche_BS = 0;
    float Flaeche_DS = 0;
    float Flaeche_Decke = 0;
    float Teilflaeche_GesamtesLos = 0;
    float Teilflaeche_TS = 0;
    float Teilflaeche_TS2 = 0;
    float Teilflaeche_BS = 0;
    float Teilflaeche_DS = 0;
    float Teilflaeche_Decke = 0;
    float Teilflaeche_DeckePlusTS = 0;
    uint8_t Waehrungs_ID = 255;
    // Indexed by deduction item; Mittel[4] has no column and stays 0.
    std::array<int32_t, kDeductionItems> Mittel{};
    std::array<int32_t, kDeductionItems> Einzel{};
    std::array<int16_t, kDeductionItems> Anz{};
    int32_t EP_berechnen = 0;
    // Single-value deduction totals as text: TS, TS2, BS, DS, Decke, DS+BS+TS.
    std::array<std::string, 6> EinzelSummen;
};
