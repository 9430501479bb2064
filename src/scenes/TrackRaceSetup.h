// The track race as a scene holds it: the course the account's level races on, with its cars,
// paths, pads and finish, and the chase camera on the player's car.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

class TrackCarManager;

// Each course is a scene of its own ("Scenes/Track/Stadium", "Scenes/Track/Mountain"), loaded
// beside the main interface while the track race is the chosen mode. One is loaded for every
// race: the course follows the level, and the spent pads and the obstacles of the race before
// are gone.
inline constexpr std::string_view kTrackScenePrefix = "Scenes/Track/";

// The course raced at an account level: the level modulo the number of courses.
int TrackForLevel(int level);
std::string TrackSceneName(int course);
// The scene of the account's level (course 0 without an account store).
std::string TrackSceneForAccount();
bool IsTrackScene(std::string_view name);
// Registers every course's scene.
void RegisterTrackScenes(engine::SceneManager& scenes);

// Builds a course's race in the scene being built: lit, the race and its camera. Its manager
// registers the track race as the current race.
TrackCarManager* BuildTrackRace(int course);
