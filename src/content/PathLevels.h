// PathLevels: the path race's level scenes, each a different road with its race path, finish
// line, camera cues, boost zones, ramps and landing surfaces, and placed police, small and big
// cars. The race manager loads them by name.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

// The level scenes' names, in the order the race manager plays them.
std::vector<std::string> PathLevelSceneNames();
void RegisterPathLevels(engine::World& world);
