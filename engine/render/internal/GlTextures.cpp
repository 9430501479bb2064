// Uploading textures to GL and releasing the copies of freed ones.
#include "engine/render/internal/GlTextures.h"

#include "engine/render/Texture.h"
#include "engine/render/internal/GlHeaders.h"

namespace engine {

// Keeps one GL texture per Texture address and frees them all at the end, so the GL context must
// still be current then. id() creates or refreshes a copy when it is asked for, and
// releaseUnused() drops those whose Texture has gone. Entries hold weak references, so the cache
// never keeps a Texture alive.
GlTextures::~GlTextures() {
    for (auto& [key, t] : textures_)
        glDeleteTextures(1, &t.id);
}

unsigned GlTextures::id(const std::shared_ptr<Texture>& texture) {
    const std::shared_ptr<Texture>& t = texture ? texture : Texture::white();
    GpuTexture& g = textures_[t.get()];
    // A freed texture's address can come back for a new one: the owner check catches that.
    bool same = !g.owner.expired() && g.owner.lock() == t;
    // This path binds nothing, so callers bind the returned name themselves.
    if (same && g.version == t->version()) return g.id;
    // A changed texture, or a new one at a reused address, is uploaded into the GL name already
    // there.
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Only level 0 is uploaded, so the minifying filter must be one without mipmaps; GL's default
    // would leave the texture incomplete.
    GLint filter = t->smooth() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    g.owner = t;
    g.version = t->version();
    return g.id;
}

void GlTextures::releaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            // erase returns the next entry, so the loop advances only when it keeps one.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
