// Streaming the dynamic batch's kinds into GL buffers, sending only the pieces that changed.
#include "engine/render/internal/GlBatchStreams.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Mesh.h"
#include "engine/render/internal/GlHelpers.h"

namespace engine {

GlBatchStreams::~GlBatchStreams() {
    for (auto& [key, stream] : batchStreams_)
        deleteStream(stream);
}

void GlBatchStreams::bind(const Camera* camera, std::size_t index, const DynamicBatch::Kind& kind,
                          std::int64_t frame) {
    BatchStream& stream = batchStream(camera, index, frame);
    glBindVertexArray(stream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vertices.buffer);
    uploadChanged(GL_ARRAY_BUFFER, stream.vertices, kind.vertices.data(),
                  kind.vertices.size() * sizeof(MeshVertex));
    uploadChanged(GL_ELEMENT_ARRAY_BUFFER, stream.indices, kind.indices.data(),
                  kind.indices.size() * sizeof(std::uint32_t));
}

void GlBatchStreams::releaseUnused(std::int64_t frame, std::int64_t idleFrames) {
    for (auto it = batchStreams_.begin(); it != batchStreams_.end();) {
        if (frame - it->second.lastFrame > idleFrames) {
            deleteStream(it->second);
            it = batchStreams_.erase(it);
        } else {
            ++it;
        }
    }
}

GlBatchStreams::BatchStream& GlBatchStreams::batchStream(const Camera* camera, std::size_t kind,
                                                         std::int64_t frame) {
    BatchStream& s = batchStreams_[{camera, kind}];
    s.lastFrame = frame;
    if (s.vao) return s;
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vertices.buffer);
    glGenBuffers(1, &s.indices.buffer);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices.buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices.buffer);
    meshVertexLayout();
    return s;
}

void GlBatchStreams::deleteStream(BatchStream& stream) {
    glDeleteVertexArrays(1, &stream.vao);
    glDeleteBuffers(1, &stream.vertices.buffer);
    glDeleteBuffers(1, &stream.indices.buffer);
}

void GlBatchStreams::uploadChanged(unsigned target, StreamSide& side, const void* data,
                                   std::size_t bytes) {
    // A threaded GL driver (Mesa's glthread) queues small uploads and the draws behind them for
    // its own thread, but for one bigger than its command size (about 8 KB) it drains its queue
    // and does the work on this thread. Pieces keep it queueing; a piece the buffer already
    // holds (parts that stood still since the last frame) is not sent at all.
    constexpr std::size_t kPiece = 4096;
    const auto* from = static_cast<const std::uint8_t*>(data);
    const bool resized = side.copy.size() != bytes;
    if (resized) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
        side.copy.assign(from, from + bytes);
    }
    for (std::size_t at = 0; at < bytes; at += kPiece) {
        const std::size_t n = std::min(kPiece, bytes - at);
        if (!resized) {
            if (std::memcmp(side.copy.data() + at, from + at, n) == 0) continue;
            std::memcpy(side.copy.data() + at, from + at, n);
        }
        glBufferSubData(target, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(n), from + at);
    }
}

}  // namespace engine
