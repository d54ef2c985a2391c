#pragma once

#include "records/LotRecords.h"

#include <string>

// Which rules and options apply to a lot, and the factors of its regulation editions that
// turn a target thickness SD into a limit (each a multiplier of SD).

bool HasDS(const CBauleistung& lot);
bool HasBS(const CBauleistung& lot);
bool HasTS(const CBauleistung& lot);
bool HasTS2(const CBauleistung& lot);
bool HasFS(const CBauleistung& lot);
// Presence of the layer with this Schicht bit.
bool HasLayer(const CBauleistung& lot, unsigned layer);

// Bit value 1 of OptZTVA_2026 of the lot's asphalt edition: ZTV Asphalt-StB 25/26.
bool UsesRules25(const CBauleistung& lot);
// Binder and package limits 0.75 x SD / 0.85 x SD (Flags bit 8, earlier rules only).
bool UsesF8(const CBauleistung& lot);
// Fixed 20 % for the DS+BS single values (Flags bit 32).
bool UsesF32(const CBauleistung& lot);
// Range texts search forward for the station of a ditto line (Flags bit 16).
bool StationsDescending(const CBauleistung& lot);
bool IsLargeLot(const CBauleistung& lot);
// The surface course is porous asphalt (class 13 or 14).
bool IsPorousAsphalt(const CBauleistung& lot);

// Regional rules (SpAuswertung).
inline constexpr int kRegionalNone = 0;
inline constexpr int kRegionalSH = 1;
inline constexpr int kRegionalLSA = 2;
inline constexpr int kRegionalAutobahn = 3;

// 0 = not allowed; otherwise the combination of layers (1 surface course only, 2 on an
// asphalt base course, 3 on a Tragdeckschicht, 4 DS+BS, 8 BS on asphalt base course,
// 11 DS+BS on asphalt base course).
int LayerCombinationCode(const CBauleistung& lot);

// (100 - percent) / 100.
double PercentFactor(double percent);

double SingleDE(const CBauleistung& lot);
double MeanDE(const CBauleistung& lot);
double SingleDEBI(const CBauleistung& lot);
double MeanDEBI(const CBauleistung& lot);
double SingleDEATS(const CBauleistung& lot);
double MeanDEATS(const CBauleistung& lot);
double SingleDEBIATS(const CBauleistung& lot);
double MeanDEBIATS(const CBauleistung& lot);
double SingleTDS(const CBauleistung& lot);
double MeanTDS(const CBauleistung& lot);
double MeanTS(const CBauleistung& lot);
double MeanATS(const CBauleistung& lot);
double PaidTop(const CBauleistung& lot);
double PaidRest(const CBauleistung& lot);

// "0.85 x SD" for a factor below 1, else empty.
std::string TimesText(double factor);
// "SD - 2.5" for a positive cm value, else empty.
std::string MinusText(double cm);

// The regulation line under which the evaluation is printed.
std::string RegulationTitle(const ZTVA_Data& asphalt, const ZTVT_Data& base, int regionalRule);
// The measuring standard: Vorschrift, and " (Fassung: ...)" when there is one.
std::string MeasuringStandardText(const CTPD& standard);
// The footnote of a regional rule; empty for none.
std::string RegionalRuleFootnote(int regionalRule);
