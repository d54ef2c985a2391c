#pragma once

#include <cstdint>
#include <span>

// One material type of a layer-type catalogue. `group` is the admission bit set of the row
// (1 earlier rules, 2 the 25 rules, 8 marks the base-course types without a minimum
// thickness); `auB` marks the binder type whose paid surplus is capped at SD + 1 cm.
struct LayerType {
    int16_t key = 0;
    const char* name = "";
    int klass = 0;
    int grain = 0;
    int group = 0;
    bool auB = false;
};

// Classes of surface-course types that the evaluation tests.
inline constexpr int kClassPorousAsphalt = 13;
inline constexpr int kClassPorousAsphalt2 = 14;
inline constexpr int kClassNoLargeLotMean = 17;
inline constexpr int kClassZuB = 18;
inline constexpr int kClassTD = 19;
// Classes of base-course types.
inline constexpr int kClassNoBaseCourse = 1;
inline constexpr int kClassAsphaltBaseCourse = 2;
inline constexpr int kClassTragdeckschicht = 3;

// The four catalogues in their order (the lot dialog offers them in this order).
std::span<const LayerType> SurfaceCourseTypes();
std::span<const LayerType> BinderCourseTypes();
std::span<const LayerType> BaseCourseTypes();
std::span<const LayerType> FoundationTypes();

// The first row with the key; nullptr when the catalogue has none.
const LayerType* FindLayerType(std::span<const LayerType> catalogue, int key);
// The first row with the key, or the empty type (empty name, class 0).
const LayerType& LayerTypeOf(std::span<const LayerType> catalogue, int key);
