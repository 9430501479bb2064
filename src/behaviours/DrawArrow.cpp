// DrawArrow: a wire sphere and a one-metre ray along the object's forward direction.
#include "behaviours/DrawArrow.h"

#include "engine/core/Transform.h"
#include "engine/render/DebugDraw.h"

void DrawArrow::update() {
    engine::Vec3 at = transform().position();
    engine::DebugDraw::wireSphere(at, mSize, mColor);
    engine::DebugDraw::ray(at, transform().forward(), mColor);
}
