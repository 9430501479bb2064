// The ghost of the player's best finish in the main interface scene: its recorder, its car with
// the "best" tag, and the gap line on the in-race panel. It follows whichever race is current.
#pragma once

namespace engine {
class Transform;
}

class GhostCar;

GhostCar* BuildGhost(engine::Transform& gamingBody);
