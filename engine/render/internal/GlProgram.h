// GlProgram: one linked shader program of the backend, with its uniform locations looked up
// once each. Its texture sampler reads unit 0. Private to engine_render.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

struct ShaderSource;

class GlProgram {
  public:
    // Throws std::runtime_error with the compiler's log when the source does not build.
    explicit GlProgram(const ShaderSource& source);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    int uniform(const char* name);

  private:
    unsigned id_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
