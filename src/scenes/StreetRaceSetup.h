// The street chase as a scene holds it: the street builder with its level table, block
// templates and traffic stages, the bank block with its start sequence, the getaway car, the
// street camera, the police dispatcher with its pools, and the hit effects with their tuning.
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

class StreeManager;

// The street chase's scene, loaded beside the main interface while the street is the chosen
// mode.
inline constexpr std::string_view kStreetSceneName = "Scenes/Street";
inline constexpr const char* kStreetLevelTable = "tables/StreetLevels.csv";

// Builds the street in the scene being built (or the active scene). The street's manager
// registers the street as the current race. The getaway car is the garage's vehicle when the
// player manager and the garage stand, else the first vehicle's.
StreeManager* BuildStreetRace();

// The street chase's scene (kStreetSceneName), loaded beside the main interface: lit, and the
// street in it.
void BuildStreetScene(engine::Scene& scene);
