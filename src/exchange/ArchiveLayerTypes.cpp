/*
 * Converts between a layer type's catalogue key and its name by a linear search of the given
 * catalogue.
 */
#include "exchange/ArchiveLayerTypes.h"

std::string LayerTypeName(std::span<const LayerType> catalogue, int16_t key) {
    return LayerTypeOf(catalogue, key).name;
}

int16_t LayerTypeKey(std::span<const LayerType> catalogue, const std::string& name) {
    for (const auto& type : catalogue)
        if (type.name == name)
            return type.key;
    return 0;
}
