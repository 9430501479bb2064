// DrawCube.
#include "behaviours/DrawCube.h"

#include "engine/core/Transform.h"
#include "engine/render/DebugDraw.h"

// Draws the box anew each frame from position and local scale; rotation is not passed.
void DrawCube::update() {
    engine::DebugDraw::wireBox(transform().position(), transform().localScale(), mColor);
}
