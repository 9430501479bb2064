// RotateSelf: local Euler angles advanced by the rates each frame.
#include "behaviours/RotateSelf.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateSelf::update() {
    if (!mTransform) return;
    engine::Transform& t = mTransform->transform();
    if (!(t.localRotation() == written_)) angles_ = t.localEulerAngles();  // turned by someone else
    angles_ += mSpeed * engine::Time::deltaTime();
    t.setLocalEulerAngles(angles_);
    written_ = t.localRotation();
}
