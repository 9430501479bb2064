// Shader sources of the lit, effect and overlay programs.
#include "engine/render/Shaders.h"

namespace engine {

namespace {
// GLSL bodies for three programs, stored without a version line; lit(), effect() and overlay()
// pair them up and withHeader puts the dialect's header in front. Within a pair, the vertex
// stage's outputs must match the fragment stage's inputs in name and type. The layout locations
// fix which vertex attribute feeds which input, so buffer layouts have to agree with them.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vView;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv;
    vView = world.xyz - uCameraPosition;
    gl_Position = uViewProj * world;
}
)";

// Hemisphere ambient (sky above, ground below) plus one sun, then distance fog toward the sky
// behind: the haze brightens toward the sun's disc as the sky's glow round it does, and what
// has melted into the sky shows the disc itself, so far hills or cliffs do not cut it.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vView;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uUnlit;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uSunDisc;       // toward the drawn disc; zero: no disc
uniform vec3 uSunDiscColor;
uniform vec3 uSunGlow;       // the glow's colour at its middle
uniform vec3 uSunDiscSizes;  // degrees: disc radius, halo's outer radius, glow's outer radius
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColor * max(dot(n, uToSun), 0.0);
    vec3 rgb = mix(base.rgb * light, base.rgb, uUnlit);
    float distance = length(vView);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    vec3 sky = uFogColor;
    if (dot(uSunDisc, uSunDisc) > 0.0) {
        float a = degrees(acos(clamp(dot(vView / max(distance, 0.001), uSunDisc), -1.0, 1.0)));
        float glow = smoothstep(0.0, 1.0, 1.0 - a / uSunDiscSizes.z);
        float halo = clamp(1.0 - (a - uSunDiscSizes.x) / (uSunDiscSizes.y - uSunDiscSizes.x), 0.0, 1.0);
        float disc = clamp((uSunDiscSizes.x - a) * 20.0 + 0.5, 0.0, 1.0);
        float melted = smoothstep(0.8, 1.0, fog);
        sky += uSunGlow * glow;
        sky = mix(sky, uSunDiscColor, max(disc, 0.3 * halo * halo * halo) * melted);
    }
    fragColor = vec4(mix(rgb, min(sky, vec3(1.0)), fog), base.a);
}
)";

// There is no model matrix here: positions are taken as world coordinates, so the geometry must be
// built in world space. The distance is measured per vertex and interpolated, while the lit
// program interpolates the view vector and measures it per fragment.
const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
out vec4 vColor;
out vec2 vUv;
out float vDistance;
void main() {
    vColor = aColor;
    vUv = aUv;
    vDistance = length(aPosition - uCameraPosition);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Fog shifts the colour toward uFogColor and also lowers alpha, reaching zero at the far end of
// the range. With a range of 40 to 220, a fragment at 130 gets (130 - 40) / 180 = 0.5: half fog
// colour, half its alpha. The max keeps the divisor above zero when both ends are equal.
const char* kEffectFragment = R"(
in vec4 vColor;
in vec2 vUv;
in float vDistance;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    float fog = clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(c.rgb, uFogColor, fog), c.a * (1.0 - fog));
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1. Y
// is not flipped, so y = 0 lands on the viewport's bottom edge. Both components of uScreenSize
// must be nonzero.
const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texel multiplies colour and alpha alike, so a plain coloured quad needs a white texture
// bound.
const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";
}  // namespace

// The static is built on the first call and lives until the program ends, so the reference can be
// kept. All three fields are const char*, so the compiler would not notice swapped stages.
const ShaderSource& Shaders::lit() {
    static const ShaderSource s{"lit", kLitVertex, kLitFragment};
    return s;
}

const ShaderSource& Shaders::effect() {
    static const ShaderSource s{"effect", kEffectVertex, kEffectFragment};
    return s;
}

const ShaderSource& Shaders::overlay() {
    static const ShaderSource s{"overlay", kOverlayVertex, kOverlayFragment};
    return s;
}

// Copies only pointers to the literals. A new program has to be added here too, or callers that
// walk this list miss it.
std::vector<ShaderSource> Shaders::all() {
    return {lit(), effect(), overlay()};
}

std::string Shaders::withHeader(const char* body, ShaderDialect dialect) {
    // GLSL wants the version directive before any other code, ended by a newline. ES fragment
    // shaders have no default float precision, so that line is required there.
    std::string header =
        dialect == ShaderDialect::Es300
            ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
            : "#version 330 core\n";
    return header + body;
}

}  // namespace engine
