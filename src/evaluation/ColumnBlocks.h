#pragma once

#include "records/LotRecords.h"

#include <array>
#include <string>

// The evaluation columns: 0 TS, 1 BS, 2 empty, 3 DS, 4 Decke (DS+BS), 5 DS+BS+TS, 6 TS2, 7 FS.
enum EvaluationColumn : int {
    kColumnTS = 0,
    kColumnBS = 1,
    kColumnEmpty = 2,
    kColumnDS = 3,
    kColumnDecke = 4,
    kColumnPackage = 5,
    kColumnTS2 = 6,
    kColumnFS = 7,
};
inline constexpr int kEvaluationColumns = 8;

// Which rule governed a single-value limit.
inline constexpr int kRuleCm = 1;
inline constexpr int kRulePercent = 2;

// The texts of one evaluation column. Numbers are "%.2f" texts (SD "%.1f"); an empty text
// means there is no such value.
struct ColumnBlock {
    std::string limit;       // single-value limit thickness (Grenzdicke)
    std::string times;       // formula "0.85 x SD"
    std::string minus;       // formula "SD - 2.5"
    std::string sd;          // target thickness
    std::string billing;     // billing thickness, written by the compensation
    std::string meanLimit;   // mean-value limit
    std::string sum;         // over the selected lines
    std::string mean;        // over the selected lines
    std::string meanFormula; // formula of the mean-value limit
    int ruleBits = 0;
};

using ColumnBlocks = std::array<ColumnBlock, kEvaluationColumns>;

// The single-value limit of a target thickness: SD · (100 - percent) / 100, or SD - cm when
// cm > 0 and either percent is 0 or SD - cm is the larger.
struct LimitResult {
    double limit = 0;
    int ruleBits = 0;
};
LimitResult Limit(double sd, double percent, double cm);

// SD, limits, formula texts and rule bits of all eight columns for the lot; the billing,
// sum and mean texts stay empty.
ColumnBlocks SetUpColumnBlocks(const CBauleistung& lot);
