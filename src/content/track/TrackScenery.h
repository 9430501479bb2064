// TrackScenery: the ground a course is raced on and what stands around it. The road with its
// kerbs and markings and the shoulders beyond it are one mesh, carried by a collider in pieces
// along the course (tag "Ground", on the ground layer the ground keepers probe); the stadium adds
// its infield, barriers and grandstands, the mountain its rock faces, drops and pines. Built into
// a few merged meshes.
#pragma once

namespace engine {
class GameObject;
}

struct TrackCourse;

void BuildTrackScenery(engine::GameObject& track, const TrackCourse& course);
