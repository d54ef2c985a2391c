#pragma once

#include <array>
#include <cstdint>
#include <string>

// The lot-size class and the option bits as the lot's further settings and the default
// settings show them: the radio buttons "<= 6000 m²" (0), ">   6000 m²" (1) and "ca." (2)
// with an area field, and one box per option bit.

inline constexpr int kLotSizeAbout = 2;
inline constexpr float kLargeLotArea = 6000.0f;
inline constexpr const char* kLotSizeTexts[] = {"<= 6000 m²", ">   6000 m²", "ca."};

struct LotSizeEntries {
    int radio = 0;
    std::string area; // "%.1f", empty for 0 or less
};
// BaulosTyp, BaulosM2 and the large-lot flag of a lot or of the defaults.
struct LotSizeColumns {
    int16_t type = 1;
    float area = 0;
    int32_t large = 0;
};

// "ca." for type 3, else the large-lot flag chooses.
LotSizeEntries LotSizeEntriesOf(const LotSizeColumns& columns);
// Type = radio + 1; the area read with comma or point; with "ca." the lot is large above
// 6000 m², otherwise when the second radio is chosen.
LotSizeColumns StoreLotSize(const LotSizeEntries& entries);

inline constexpr std::array<int32_t, 5> kLotFlagBits{1, 2, 4, 8, 32};
inline constexpr const char* kLotFlagTexts[] = {
    "Kommunale Straßen mit Randbefestigungen über 1.000 m²",
    "Asphaltdeckschichten mit mehr als 50 kg/m²", "Asphaltdeckschichten bis zu 50 kg/m²",
    "Zweistufiger Aufbau, 1. Baustufe", "Bk 3,2"};
// Ticked boxes in the order of kLotFlagBits.
using LotFlagBoxes = std::array<bool, 5>;

LotFlagBoxes LotFlagBoxesOf(int32_t flags);
// `flags` with the bits of the boxes set or cleared; every other bit is kept.
int32_t WithLotFlagBoxes(int32_t flags, const LotFlagBoxes& boxes);
