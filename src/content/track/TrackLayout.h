// TrackLayout: a whole track race as its scene holds it, laid along one of the courses: the
// player's path (a waypoint every ten metres) and the opponents' and the traffic's (one every
// metre, so ten to one of the player's), the player's car and five opponents on the grid, the
// traffic and obstacle templates and their spawner, the boost and slow-down pads, the finish
// line with its police, and the manager that runs them.
#pragma once

namespace engine {
class GameObject;
}

class TrackCarManager;

// Metres between two waypoints of the player's path, and of the others' paths.
inline constexpr float kPlayerWaypointMetres = 10.0f;
inline constexpr float kDenseWaypointMetres = 1.0f;
// Money for each place of the finish, first place first, paid with the player's score.
inline constexpr float kTrackRewards[] = {600, 450, 350, 250, 180, 120};

// Builds course `index` (wrapping round kTrackCount) in the scene being built. The player's car
// body carries the object the scene hangs its camera on ("Body/CameraMount").
TrackCarManager* BuildTrackLayout(int index);
