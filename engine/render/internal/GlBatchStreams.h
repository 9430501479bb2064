// GlBatchStreams: the GL buffers the dynamic batch streams into, one vertex array per camera and
// kind of the batch, so each keeps what it drew the frame before and only the pieces that
// changed since are sent. Private to engine_render.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/render/DynamicBatch.h"

namespace engine {

class Camera;

class GlBatchStreams {
  public:
    GlBatchStreams() = default;
    ~GlBatchStreams();
    GlBatchStreams(const GlBatchStreams&) = delete;
    GlBatchStreams& operator=(const GlBatchStreams&) = delete;

    // Binds the vertex array of camera's stream for kind number `index` with what changed of
    // its vertices and indices sent, ready for the draw; the stream counts as used in `frame`.
    void bind(const Camera* camera, std::size_t index, const DynamicBatch::Kind& kind,
              std::int64_t frame);
    // Frees the streams last bound more than `idleFrames` frames before `frame`: a camera that has
    // gone, or a kind the batch no longer has, leaves its stream unused.
    void releaseUnused(std::int64_t frame, std::int64_t idleFrames);

  private:
    // A GL buffer the dynamic batch streams into, with a copy of what it holds.
    struct StreamSide {
        unsigned buffer = 0;
        std::vector<std::uint8_t> copy;
    };
    struct BatchStream {
        unsigned vao = 0;
        StreamSide vertices, indices;
        std::int64_t lastFrame = 0;  // drawn in
    };

    BatchStream& batchStream(const Camera* camera, std::size_t kind, std::int64_t frame);
    static void deleteStream(BatchStream& stream);
    static void uploadChanged(unsigned target, StreamSide& side, const void* data,
                              std::size_t bytes);

    std::map<std::pair<const Camera*, std::size_t>, BatchStream> batchStreams_;
};

}  // namespace engine
