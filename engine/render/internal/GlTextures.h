// GlTextures: the GL copies of the textures the backend draws with. A texture is uploaded on
// first use and again when its version changes; copies of freed textures go when asked.
// Private to engine_render.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Texture;

class GlTextures {
  public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The GL name of texture (of the white texture for none), uploaded first if it is new or
    // changed. Leaves it bound when it uploads.
    unsigned id(const std::shared_ptr<Texture>& texture);
    void releaseUnused();

  private:
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        unsigned id = 0;
        std::uint64_t version = 0;
    };

    std::unordered_map<const Texture*, GpuTexture> textures_;
};

}  // namespace engine
