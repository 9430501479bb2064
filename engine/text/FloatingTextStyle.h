// FloatingTextStyle: how a floating text looks and moves, registered by name with FloatingText.
#pragma once

#include "engine/core/Color.h"

namespace engine {

struct FloatingTextStyle {
    Color color = Color::white();
    float size = 32.0f;      // text height, screen pixels
    float riseSpeed = 1.0f;  // metres a second, straight up in the world
    float life = 1.0f;       // seconds of game time
    float fadeStart = 0.5f;  // fraction of the life after which alpha falls from 1 to 0
};

}  // namespace engine
