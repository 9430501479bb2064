// The renderer's shader programs. Sources are kept to the OpenGL ES 3.0 subset and get their
// version line (and precision for ES) from withHeader, so the same text runs on desktop GL 3.3
// and on phones.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

enum class ShaderDialect { Desktop330, Es300 };

struct Shaders {
    static const ShaderSource& lit();      // meshes: sun, ambient, fog
    static const ShaderSource& effect();   // particles, trails, lines, debug lines
    static const ShaderSource& overlay();  // interface quads in screen pixels
    static std::vector<ShaderSource> all();
    static std::string withHeader(const char* body, ShaderDialect dialect);
};

}  // namespace engine
