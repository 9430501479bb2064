// StaticBatch: merges the meshes of scenery that never moves into a few large ones, one per kind
// of material (lit or unlit, opaque or blended, texture) and square of ground, so a level costs
// a handful of draws instead of one per piece while the camera's view still drops the squares
// out of sight. The material's colour goes into the vertex colours and the object's transform
// into the positions and normals. Do not batch anything that moves, is switched on and off, or
// whose material is changed later: the merged copy would not follow.
#pragma once

#include <vector>

namespace engine {

class GameObject;

class StaticBatch {
  public:
    struct Result {
        int merged = 0;   // source renderers folded into batches (and disabled)
        int batches = 0;  // new objects, each with one mesh renderer
    };

    // Every enabled mesh renderer in the subtrees of `roots` (active objects only). The sources
    // are disabled, their objects and other components stay; the batches are new root objects
    // named "StaticBatch" at the world origin. cellSize: metres of the ground squares (x, z).
    static Result combine(const std::vector<GameObject*>& roots, float cellSize);
};

}  // namespace engine
