// Drawing the sky's gradient, sun and clouds, and the sun's part in the lit shader's haze.
#include "engine/render/internal/GlSky.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/GlHelpers.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GlScreenTriangles.h"
#include "engine/render/internal/GlTextures.h"

namespace engine {

namespace {
// The sun: a round disc of kSunDiscShare of the width, crisp to a pixel or two, in a halo
// fading to nothing at the edge, inside a soft glow kSunGlowWidths discs across. The lit shader
// gives the haze the same glow and disc.
constexpr float kSunDiscShare = 0.42f;
constexpr float kSunGlowWidths = 7.0f;
constexpr float kSunGlowAlpha = 0.16f;
constexpr Color kSunDiscColor{1.0f, 0.97f, 0.84f, 1.0f};

// Toward the sky's sun disc, when it shows.
std::optional<Vec3> drawnSun(const RenderSettings& s) {
    const Vec3 toSun = s.sunDiscDirection.value_or(-s.sunDirection).normalized();
    if (!s.sunDisc || toSun.y <= -0.05f) return std::nullopt;
    return toSun;
}

Color sunGlow(const RenderSettings& s) {
    return {s.sunColor.r, s.sunColor.g * 0.97f, s.sunColor.b * 0.9f, kSunGlowAlpha};
}

std::shared_ptr<Texture> makeSunSprite() {
    constexpr int kSize = 96;
    return roundSprite(kSize, [](float d) {
        float disc = clamp01((kSunDiscShare - d) * kSize * 0.5f + 0.5f);
        float halo = clamp01(1.0f - (d - kSunDiscShare) / (1.0f - kSunDiscShare));
        return std::max(disc, 0.3f * halo * halo * halo);
    });
}
}  // namespace

GlSky::GlSky(GlScreenTriangles& screen, GlTextures& textures, std::shared_ptr<Texture> softSprite)
    : screen_(screen), textures_(textures), sprite_(std::move(softSprite)), sun_(makeSunSprite()) {}

void GlSky::draw(const Camera& camera, const RenderSettings& settings) {
    const Transform& t = camera.transform();
    Vec3 level{t.forward().x, 0.0f, t.forward().z};
    if (level.sqrLength() < 1e-6f) return;  // straight up or down: no horizon in view
    // The horizon's row: a far point at eye height straight ahead.
    float horizon =
        camera.worldToScreenPoint(t.position() + level.normalized() * (camera.farClip * 0.9f)).y;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (horizon >= h) return;
    Color low = camera.clearColor, high = camera.skyTopColor;
    std::vector<OverlayVertex> v = {{{0, horizon}, {}, low}, {{w, horizon}, {}, low},
                                    {{w, h}, {}, high},      {{0, horizon}, {}, low},
                                    {{w, h}, {}, high},      {{0, h}, {}, high}};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, textures_.id(nullptr));
    screen_.draw(v, Screen::width(), Screen::height());

    // Sun and clouds as sprites, sized by the angle they cover.
    const float pixelsPerDegree = h / camera.fieldOfView;
    auto puff = [&](std::vector<OverlayVertex>& into, Vec3 direction, float widthDegrees,
                    float heightDegrees, Color c) {
        const Vec3 d = direction.normalized();
        if (Vec3::dot(d, t.forward()) <= 0.1f) return;
        const Vec3 at = camera.worldToScreenPoint(t.position() + d * (camera.farClip * 0.9f));
        const float hw = widthDegrees * pixelsPerDegree * 0.5f;
        const float hh = heightDegrees * pixelsPerDegree * 0.5f;
        if (at.x + hw < 0 || at.x - hw > w || at.y + hh < horizon || at.y - hh > h) return;
        const OverlayVertex a{{at.x - hw, at.y - hh}, {0, 0}, c},
            b{{at.x + hw, at.y - hh}, {1, 0}, c}, cc{{at.x + hw, at.y + hh}, {1, 1}, c},
            dd{{at.x - hw, at.y + hh}, {0, 1}, c};
        into.insert(into.end(), {a, b, cc, a, cc, dd});
    };
    glEnable(GL_BLEND);
    if (const std::optional<Vec3> toSun = drawnSun(settings)) {
        // A wide warm glow added to the sky's light, then the disc in its halo.
        const float r = settings.sunDiscDegrees;
        std::vector<OverlayVertex> glow, disc;
        puff(glow, *toSun, r * kSunGlowWidths, r * kSunGlowWidths, sunGlow(settings));
        puff(disc, *toSun, r / kSunDiscShare, r / kSunDiscShare, kSunDiscColor);
        setBlend(EffectBlend::Additive);
        glBindTexture(GL_TEXTURE_2D, textures_.id(sprite_));
        if (!glow.empty()) screen_.draw(glow, Screen::width(), Screen::height());
        // Laid over rather than added: on a pale sky an added disc would melt into its glow.
        setBlend(EffectBlend::Alpha);
        glBindTexture(GL_TEXTURE_2D, textures_.id(sun_));
        if (!disc.empty()) screen_.draw(disc, Screen::width(), Screen::height());
    }
    std::vector<OverlayVertex> puffs;
    for (const RenderSettings::SkyCloud& cloud : settings.clouds) {
        // A few overlapping blobs, wider than tall, lighter on top.
        const Vec3 right = Vec3::cross(Vec3::up(), cloud.direction).normalized();
        const float k = cloud.degrees * engine::kDegToRad;
        Color shade = cloud.color * Color{0.86f, 0.88f, 0.94f, 1.0f};
        puff(puffs, cloud.direction, cloud.degrees, cloud.degrees * 0.35f, shade);
        puff(puffs, cloud.direction + right * (k * 0.25f) + Vec3{0, k * 0.08f, 0},
             cloud.degrees * 0.55f, cloud.degrees * 0.4f, cloud.color);
        puff(puffs, cloud.direction - right * (k * 0.2f) + Vec3{0, k * 0.1f, 0},
             cloud.degrees * 0.5f, cloud.degrees * 0.36f, cloud.color);
    }
    if (!puffs.empty()) {
        setBlend(EffectBlend::Alpha);
        glBindTexture(GL_TEXTURE_2D, textures_.id(sprite_));
        screen_.draw(puffs, Screen::width(), Screen::height());
    }
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

void GlSky::setHaze(GlProgram& lit, const Camera& camera, const RenderSettings& s) const {
    const std::optional<Vec3> toDisc = camera.skyGradient ? drawnSun(s) : std::nullopt;
    const Vec3 disc = toDisc.value_or(Vec3{});
    const Color glow = sunGlow(s);
    const float r = s.sunDiscDegrees;
    glUniform3f(lit.uniform("uSunDisc"), disc.x, disc.y, disc.z);
    glUniform3f(lit.uniform("uSunDiscColor"), kSunDiscColor.r, kSunDiscColor.g, kSunDiscColor.b);
    glUniform3f(lit.uniform("uSunGlow"), glow.r * glow.a, glow.g * glow.a, glow.b * glow.a);
    glUniform3f(lit.uniform("uSunDiscSizes"), r * 0.5f, r / kSunDiscShare * 0.5f,
                r * kSunGlowWidths * 0.5f);
}

}  // namespace engine
