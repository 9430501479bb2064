// PathLevelScenery: the props along a path race level (trees, palms, buildings, rocks, cliffs,
// lamps, billboards), drawn from the level's own seed and merged into one mesh: they only pass
// by, so they cost one draw and no work per frame.
#pragma once

struct PathLevelPlan;

namespace engine {
class GameObject;
}

// Builds the level's scenery as one object "Scenery" in the scene being loaded.
engine::GameObject* BuildPathLevelScenery(const PathLevelPlan& plan);
