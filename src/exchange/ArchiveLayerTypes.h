#pragma once

#include <cstdint>
#include <string>

// The archive names a lot's layer types by the names of the built-in mix-type catalogues
// (surface course, binder course, base course for TS and TS2) and its foundation layer by a
// short code, so that the keys never travel between databases.
enum class LayerCatalogue { SurfaceCourse, BinderCourse, BaseCourse };

// The name of the first row with this key; empty when the catalogue has none.
std::string LayerTypeName(LayerCatalogue catalogue, int16_t key);
// The key of the first row with this name; 0 (no layer) when the catalogue has none.
int16_t LayerTypeKey(LayerCatalogue catalogue, const std::string& name);

// Fundschicht_ID 1 "FS", 2 "HGT", 3 "HGF"; any other key gives the empty text, any other
// text key 0.
std::string FoundationCode(int16_t key);
int16_t FoundationKey(const std::string& code);
