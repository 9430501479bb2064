// GlSky: the sky a camera with a sky gradient paints before its scene: the gradient from the
// horizon up, the sun's glow and disc and the clouds, as sprites sized by the angle they cover.
// It also gives the lit shader's haze the same disc and glow. Private to engine_render.
#pragma once

#include <memory>

namespace engine {

class Camera;
class GlProgram;
class GlScreenTriangles;
class GlTextures;
class Texture;
struct RenderSettings;

class GlSky {
  public:
    // softSprite: the round sprite of the glow and the clouds.
    GlSky(GlScreenTriangles& screen, GlTextures& textures, std::shared_ptr<Texture> softSprite);

    // Over the cleared picture. Wants depth test and culling on and blending off, and leaves
    // them so.
    void draw(const Camera& camera, const RenderSettings& settings);
    // The haze's sun uniforms of the lit program in use; a camera with no sky shows no disc.
    void setHaze(GlProgram& lit, const Camera& camera, const RenderSettings& s) const;

  private:
    GlScreenTriangles& screen_;
    GlTextures& textures_;
    std::shared_ptr<Texture> sprite_;
    std::shared_ptr<Texture> sun_;  // the sun's disc in its halo
};

}  // namespace engine
