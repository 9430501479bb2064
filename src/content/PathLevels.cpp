// Stub: the level scenes land with the level work.
#include "content/PathLevels.h"

std::vector<std::string> PathLevelSceneNames() {
    return {};
}

void RegisterPathLevels(engine::World&) {}
