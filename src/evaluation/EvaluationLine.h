#pragma once

#include "evaluation/ColumnBlocks.h"

#include <array>
#include <cstdint>
#include <string>

// The station text of a line at the same station as the line before it.
inline constexpr const char* kDittoMark = "\"";
// The station value of a line that has no station (object lines).
inline constexpr double kNoStationValue = -9999.99;

// One line of the evaluation: a measuring point, or an object of the lot.
struct CAuswertungszeile {
    // The numbers first and side by side: the profile and the sums run over every line and
    // read only these, so they stay within one or two cache lines of a line.
    double stationValue = kNoStationValue;
    // 1 for object lines and for points with a fractional LfdNr.
    int32_t object = 0;
    std::array<float, kEvaluationColumns> values{};
    std::array<uint8_t, kEvaluationColumns> below{};
    std::array<uint8_t, kEvaluationColumns> missing{};
    std::array<uint8_t, kEvaluationColumns> zero{};
    std::array<uint8_t, kEvaluationColumns> notApplicable{};
    int32_t Bauleistung_ID = -1;
    std::string number; // LfdNr as "%d"; empty for a fractional LfdNr
    std::string station;
    std::string lateral;
    std::array<std::string, kEvaluationColumns> valueTexts;
    std::string remark;
    std::string objectName;
    // Hoehe3, HoeheDeckbuch, HoeheDecke, Hoehe4, Hoehe5 as "%.3lf", empty unless positive.
    std::array<std::string, 5> heights;
    std::string lageZurAchse;

    // None of the not-applicable, missing and zero flags is set.
    bool Applicable(int column) const {
        const auto c = static_cast<size_t>(column);
        return !notApplicable[c] && !missing[c] && !zero[c];
    }
};
