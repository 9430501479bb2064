// Layers: the 32 named layers objects live on, name <-> index, and the layer masks built from them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
  public:
    static constexpr int kCount = 32;

    Layers();

    // -1 when no layer has that name.
    int nameToLayer(std::string_view name) const;
    // Empty for an unnamed layer or an index outside 0..31.
    const std::string& layerToName(int layer) const;
    // Throws std::out_of_range for an index outside 0..31.
    void setName(int layer, std::string name);

    // Mask with the bits of the named layers; unknown names add nothing.
    std::uint32_t mask(std::initializer_list<std::string_view> names) const;
    static constexpr std::uint32_t bit(int layer) { return std::uint32_t{1} << layer; }

  private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
