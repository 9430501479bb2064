// Frustum: the six planes of a camera's view volume, taken from its view-projection matrix,
// for skipping what the camera cannot see before it costs a draw call.
#pragma once

#include <array>

#include "engine/core/Matrix.h"
#include "engine/core/Vector.h"

namespace engine {

class Mesh;

class Frustum {
  public:
    // From a world-to-clip matrix with GL clip space (-w..w on every axis).
    explicit Frustum(const Mat4& viewProj);

    // False only when the sphere lies wholly outside one of the planes.
    bool intersectsSphere(Vec3 centre, float radius) const;
    // The mesh's bounds, placed by the model matrix, as a sphere around their box.
    bool intersectsMesh(const Mesh& mesh, const Mat4& model) const;

  private:
    struct Plane {
        Vec3 normal;  // points into the volume
        float offset;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace engine
