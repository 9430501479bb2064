// The path race as the main interface scene holds it: the race manager with the name table,
// the flags, the player's car and fifteen opponents at their starts, the generated cars'
// templates and the level list; the hit effects; and the in-race panel's race widgets.
#pragma once

namespace engine {
class Transform;
}

class GamingPanel;
class GamingResult;
class PathCarManager;
class PathPlayer;

// Stands a car where a straight road along +z, its normal to the right, would put it at its
// travelled distance. Cars keep this pose until a level puts them on its path, so cars built
// at different starts never overlap (and crash) while the first level loads.
void StandOnStraightRoad(PathPlayer& car);

// The manager, its cars and the hit effects. Call while the main interface scene is built.
PathCarManager* BuildPathRace();

// Under the in-race panel's body: the drag steering area for the player's car, the result
// widget (progress bar with the player's and the leader's icons, rank, kills, level, money,
// kill caption) and the kill animations, handed to the panel. Build it before the panel's
// other overlays so that it lies beneath them.
void BuildPathRaceHud(GamingPanel& gaming, engine::Transform& body, PathCarManager& race);

// The completed share and the kill count the result widget writes for the fail screen.
void BuildPathRaceCrashFigures(GamingResult& result, engine::Transform& failScreen);
