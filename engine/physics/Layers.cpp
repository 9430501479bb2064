// Layers: the default layer names and the name lookups.
#include "engine/physics/Layers.h"

#include <stdexcept>

namespace engine {

// Index 3 and those from 6 up keep empty names.
Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

// Unnamed layers hold empty strings, so without the empty check "" would return 3 under the
// default names. When two layers share a name, the lowest index wins.
int Layers::nameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::layerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[layer] : none;
}

void Layers::setName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount)
        throw std::out_of_range("layer index " + std::to_string(layer) + " is outside 0..31");
    names_[layer] = std::move(name);
}

// With the default names, {"Water", "UI"} gives 16 | 32 = 48.
std::uint32_t Layers::mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t m = 0;
    for (std::string_view n : names) {
        int layer = nameToLayer(n);
        if (layer >= 0) m |= bit(layer);
    }
    return m;
}

}  // namespace engine
