// Compiling and linking a shader program, and its uniform locations.
#include "engine/render/internal/GlProgram.h"

#include <stdexcept>
#include <string>

#include "engine/render/Shaders.h"
#include "engine/render/internal/GlHeaders.h"

namespace engine {

namespace {
// Deletes a shader or program whose compile or link step failed and throws with the driver's log.
template <class GetStatus, class GetLog, class Delete>
void throwOnFailure(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, Delete remove,
                    const std::string& what) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return;
    // A log longer than 2047 characters is cut to fit, and the zero fill keeps the string valid if
    // the driver writes nothing.
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    // The log has to be read before this, as it goes with the object. No GlProgram owns the object
    // yet, so its destructor would not free it after the throw.
    remove(object);
    throw std::runtime_error(what + log);
}

GLuint compileStage(GLenum stage, const char* body, const char* name) {
    std::string source = Shaders::withHeader(body, LANECLASH_GL_DIALECT);
    // Points into source, which must live until glShaderSource has copied the text.
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    throwOnFailure(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
                   std::string("shader ") + name + " does not compile: ");
    return shader;
}

GLuint linkProgram(const ShaderSource& source) {
    GLuint vs = compileStage(GL_VERTEX_SHADER, source.vertex, source.name);
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, source.fragment, source.name);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes when the program does, so the
    // program's destructor has no shaders to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    throwOnFailure(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
                   std::string("shader ") + source.name + " does not link: ");
    return program;
}
}  // namespace

GlProgram::GlProgram(const ShaderSource& source) : id_(linkProgram(source)) {
    // glUniform1i writes to the program in use, so this comes first. The new program stays in use
    // after construction.
    glUseProgram(id_);
    glUniform1i(uniform("uTexture"), 0);
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

// Asks the driver once per name and answers from uniforms_ afterwards. A name the program lacks is
// cached as -1, which the glUniform calls ignore. The locations stay valid because the program is
// never linked again.
int GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int location = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
