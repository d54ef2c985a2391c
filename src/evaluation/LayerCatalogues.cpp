/*
 * Holds the four layer-type catalogues as constant tables with static storage, and finds a row by
 * key. The accessors hand out spans over these tables, so the rows and the pointers that
 * FindLayerType returns stay valid for the whole run. A lookup scans a catalogue from its start,
 * so when a key repeats, the earlier row wins.
 */
#include "evaluation/LayerCatalogues.h"

namespace {

// Admission values: 3 offered with every edition, 1 earlier rules only, 2 the 25 rules only,
// 9 earlier rules only and no minimum thickness (ATS, TDS, AC 16 T D).
constexpr LayerType kSurfaceCourseTypes[] = {
    {0, "", 0, 0, 3},
    {23, "AC 16 D S", 0, 16, 3},
    {5, "AC 11 D S", 0, 11, 3},
    {22, "AC 8 D S", 0, 8, 3},
    {6, "AC 11 D N", 0, 11, 3},
    {7, "AC 8 D N", 0, 8, 3},
    {24, "AC 11 D L", 0, 11, 3},
    {8, "AC 8 D L", 0, 8, 3},
    {9, "AC 5 D L", 0, 5, 3},
    {44, "AC 11 D SP", 0, 11, 3},
    {62, "AC 8 D DSHV", 17, 8, 2},
    {63, "AC 5 D DSHV", 17, 5, 2},
    {64, "SMA 11 D S", 0, 11, 2},
    {65, "SMA 8 D S", 0, 8, 2},
    {66, "SMA 5 D S", 0, 5, 2},
    {67, "SMA 8 D LA", 0, 8, 2},
    {68, "SMA 5 D LA", 0, 5, 2},
    {69, "MA 16 S", 0, 16, 2},
    {14, "MA 11 S", 0, 11, 3},
    {16, "MA 8 S", 0, 8, 3},
    {18, "MA 5 S", 0, 5, 3},
    {15, "MA 11 N", 0, 11, 3},
    {17, "MA 8 N", 0, 8, 3},
    {19, "MA 5 N", 0, 5, 3},
    {27, "PA 16", 13, 16, 3},
    {70, "PA 11 D", 13, 11, 2},
    {71, "PA 8 D", 13, 8, 2},
    {72, "PA 8 D WDA", 13, 8, 2},
    {73, "PA 5 D WDA", 13, 5, 2},
    {74, "PA 16 TD WDA", 19, 16, 2},
    {25, "AC 16 TD", 19, 16, 3},
    {61, "AC 11 ZuB", 18, 11, 2},
    {28, "AC 11 D LW", 0, 11, 3},
    {29, "AC 8 D LW", 0, 8, 3},
    {30, "AC 5 D LW", 0, 5, 3},
    {31, "AC 16 TD LW", 12, 16, 3},
    {32, "AC 11 TD LW", 12, 11, 3},
    {33, "AC 16 TD SP LW", 12, 16, 3},
    {47, "AC 16 B N", 0, 16, 1},
    {46, "AC 11 B N", 0, 11, 1},
    {50, "AC 22 B S", 0, 22, 1},
    {48, "AC 16 B S", 0, 16, 1},
    {51, "AC 22 B S SG", 0, 22, 1},
    {49, "AC 16 B SG", 0, 16, 1},
    {45, "AC 5 D LOA", 0, 5, 1},
    {52, "Beton", 0, 0, 1},
    {53, "C30/37", 0, 0, 1},
    {34, "DSK", 16, 0, 1},
    {35, "DSH", 15, 0, 1},
    {60, "DSH-V8", 15, 8, 1},
    {59, "DSH-V5", 15, 5, 1},
    {41, "DSH-V", 15, 0, 1},
    {20, "PA 11", 13, 11, 1},
    {21, "PA 8", 13, 8, 1},
    {58, "PMA 8", 0, 8, 1},
    {57, "PMA 5", 0, 5, 1},
    {36, "SMA 8 LA", 0, 8, 1},
    {54, "SMA 5 LA", 0, 5, 1},
    {12, "SMA 8 N", 0, 8, 1},
    {13, "SMA 5 N", 0, 5, 1},
    {10, "SMA 11 S", 0, 11, 1},
    {11, "SMA 8 S", 0, 8, 1},
    {43, "HVA SMA 11 S", 0, 11, 1},
    {26, "SMA 16 DTS", 12, 16, 1},
    {38, "SMA 16 LA", 0, 16, 1},
    {37, "SMA 11 LA", 0, 11, 1},
    {56, "SMA 22 BS", 0, 22, 1},
    {55, "SMA 16 BS", 0, 16, 1},
    {42, "RF", 16, 0, 1},
    {1, "AB", 0, 0, 1},
    {2, "SMA", 0, 0, 1},
    {3, "OPA", 0, 0, 1},
    {4, "GA", 0, 0, 1},
};

// The fields are, in row order: key, name, class, grain, admission group, and an auB flag that
// only the last row sets. The empty key-0 choice has group 3, so every edition offers it. AC 16
// AuB, with group 2, is admitted under the 25 rules only.
constexpr LayerType kBinderCourseTypes[] = {
    {0, "", 0, 0, 3},
    {1, "1-lagig", 0, 0, 3},
    {2, "2-lagig", 0, 0, 3},
    {3, "AC 22 B S", 0, 22, 3},
    {4, "AC 16 B S", 0, 16, 3},
    {5, "AC 16 B N", 0, 16, 3},
    {6, "AC 11 B N", 0, 11, 3},
    {7, "SMA 22 B S", 0, 22, 3},
    {8, "SMA 16 B S", 0, 16, 3},
    {9, "AC 16 AuB", 0, 16, 2, true},
};

// Here the empty choice carries class 1 (kClassNoBaseCourse) and the asphalt rows carry class 2.
// TDS and AC 16 T D carry class 3 (kClassTragdeckschicht), while ATS keeps class 2. Group 9 is bit
// 1 together with bit 8, the no-minimum-thickness mark.
constexpr LayerType kBaseCourseTypes[] = {
    {0, "", 1, 0, 3},
    {3, "AC 32 T S", 2, 32, 3},
    {4, "AC 22 T S", 2, 22, 3},
    {9, "AC 16 T S", 2, 16, 3},
    {5, "AC 32 T N", 2, 32, 3},
    {6, "AC 22 T N", 2, 22, 3},
    {10, "AC 16 T N", 2, 16, 3},
    {17, "PA 22 T WDA", 2, 22, 2},
    {18, "PA 16 T WDA", 2, 16, 2},
    {19, "AC 22 TuB", 2, 22, 2},
    {13, "AC 32 T LW", 2, 32, 3},
    {14, "AC 22 T LW", 2, 22, 3},
    {11, "AC 32 T L", 2, 32, 1},
    {7, "AC 22 T L", 2, 22, 1},
    {12, "AC 16 T L", 2, 16, 1},
    {15, "AC Tub", 2, 0, 1},
    {16, "PA T WDA", 2, 0, 1},
    {1, "ATS", 2, 0, 9},
    {2, "TDS", 3, 0, 9},
    {8, "AC 16 T D", 3, 16, 9},
};

// Unlike the other catalogues this one has no key-0 row, so LayerTypeOf(FoundationTypes(), 0)
// gives kNoLayerType.
constexpr LayerType kFoundationTypes[] = {
    {1, "FS", 0, 0, 3},
    {2, "HGT", 0, 0, 3},
    {3, "HGF", 0, 0, 3},
};

// It is value-initialised to key 0, an empty name, class 0 and group 0, so it belongs to no
// admission group. It needs static storage because LayerTypeOf returns it by reference.
constexpr LayerType kNoLayerType{};

} // namespace

std::span<const LayerType> SurfaceCourseTypes() {
    return kSurfaceCourseTypes;
}

std::span<const LayerType> BinderCourseTypes() {
    return kBinderCourseTypes;
}

std::span<const LayerType> BaseCourseTypes() {
    return kBaseCourseTypes;
}

std::span<const LayerType> FoundationTypes() {
    return kFoundationTypes;
}

const LayerType* FindLayerType(std::span<const LayerType> catalogue, int key) {
    for (const auto& type : catalogue)
        if (type.key == key)
            return &type;
    return nullptr;
}

const LayerType& LayerTypeOf(std::span<const LayerType> catalogue, int key) {
    const LayerType* found = FindLayerType(catalogue, key);
    // An unknown key gives kNoLayerType, which can differ from the catalogue's own empty row. In
    // the base-course catalogue key 0 yields class 1, but a missing key yields class 0.
    return found ? *found : kNoLayerType;
}
