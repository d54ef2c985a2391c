#pragma once

#include <array>
#include <string>

// Per-point records shared by the evaluation, the compensation and the deduction. Item
// index: 0 TS, 1 BS, 2 DS, 3 Decke, 4 DS+BS+TS, 5 TS2.
inline constexpr int kItems = 6;
enum DeductionItem : int {
    kItemTS = 0,
    kItemBS = 1,
    kItemDS = 2,
    kItemDecke = 3,
    kItemPackage = 4,
    kItemTS2 = 5,
};
// The evaluation column of each item.
inline constexpr std::array<int, kItems> kItemColumn = {0, 1, 3, 4, 5, 6};

// The transfer amounts of a point, by pair.
enum PointTransfer : int {
    kDSToBS = 0,
    kBSToTS2 = 1,
    kTS2ToTS = 2,
    kDSToTS2 = 3,
    kDSToTS = 4,
    kBSToTS = 5,
};

// One measuring point in the compensation and the deduction by single values.
struct CAbrechnungszeile {
    std::string number;
    std::string station;
    std::array<float, kItems> values{};    // current values, cm
    std::array<std::string, kItems> areas; // partial areas, m²
    std::array<int, kItems> compensated{};
    std::array<float, kItems> valuesBefore{}; // before the compensation
    std::array<int, kItems> below{};
    std::array<float, kItems> spare{};
    // DS to BS, BS to TS2, TS2 to TS, DS to TS2, DS to TS, BS to TS.
    std::array<float, 6> transfers{};
};

// The offer and billing unit prices (slots 0 to 11, "%.2f" texts, empty for none).
using CEinheitspreisTabelle = std::array<std::string, 12>;
