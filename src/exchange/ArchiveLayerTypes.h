#pragma once

#include "evaluation/LayerCatalogues.h"

#include <cstdint>
#include <span>
#include <string>

// The archive names a lot's layer types (and its foundation layer) by their names in the
// catalogues, so that the keys never travel between databases.

// The name of the first row with this key; empty when the catalogue has none.
std::string LayerTypeName(std::span<const LayerType> catalogue, int16_t key);
// The key of the first row with this name; 0 (no layer) when the catalogue has none.
int16_t LayerTypeKey(std::span<const LayerType> catalogue, const std::string& name);
