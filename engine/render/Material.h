// Material: how a mesh's surface looks: a colour multiplied with the vertex colours and an
// optional texture. Materials are shared through shared_ptr: changing one changes every
// renderer that uses it.
#pragma once

#include <memory>

#include "engine/core/Color.h"

namespace engine {

class Texture;

struct Material {
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // null: plain colour
    bool unlit = false;                // ignores the sun and ambient light (signs, glows)
    bool transparent = false;          // drawn after opaque meshes, blended by alpha

    static std::shared_ptr<Material> make(Color color, bool unlit = false) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->unlit = unlit;
        return m;
    }
};

}  // namespace engine
