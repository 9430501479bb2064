// TrackScenery: the ground a course is raced on and what stands around it. The road with its
// kerbs and markings and the shoulders beyond it are one mesh, carried by a collider in pieces
// along the course (tag "Ground", on kTrackGroundLayer, where what comes loose lands); the
// stadium adds its infield, barriers and grandstands, the mountain its rock faces, drops and
// pines. Built into a few merged meshes.
#pragma once

#include <memory>

namespace engine {
class GameObject;
class GroundHeightField;
}  // namespace engine

struct TrackCourse;

// Builds the course's ground and scenery under track, and gives the ground's heights, which the
// cars' ground keepers read (made once per course, shared by every load of it).
std::shared_ptr<const engine::GroundHeightField> BuildTrackScenery(engine::GameObject& track,
                                                                   const TrackCourse& course);
