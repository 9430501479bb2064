// The national flag pictures of the path race's name plates, drawn procedurally (48 x 32):
// at least nine, as the opponents draw from the first nine and the player shows the third.
#pragma once

#include <vector>

#include "engine/ui/Sprite.h"

std::vector<engine::Sprite> MakeNationalFlags();
