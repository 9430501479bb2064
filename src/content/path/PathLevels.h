// PathLevels: the path race's level scenes, each a different road with its race path, finish
// line, camera cues, boost zones, jumps with landing decks, and placed police, small and big
// cars. The race manager loads them by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/path/PathLevelBuilder.h"

namespace engine {
class World;
}

// The level scenes' names, in the order the race manager plays them.
std::vector<std::string> PathLevelSceneNames();
// The plan a level scene is built from (an empty plan for a name that is not a level).
PathLevelPlan PathLevelPlanFor(std::string_view sceneName);
void RegisterPathLevels(engine::World& world);
