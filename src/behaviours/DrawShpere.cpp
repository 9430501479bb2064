// DrawShpere.
#include "behaviours/DrawShpere.h"

#include "engine/core/Transform.h"
#include "engine/render/DebugDraw.h"

// Draws the sphere anew each frame, sized by mRadius alone and not by the object's scale.
void DrawShpere::update() {
    engine::DebugDraw::wireSphere(transform().position(), mRadius, mColor);
}
