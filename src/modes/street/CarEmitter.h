// CarEmitter: the pooled audio object a street car keeps as its own sound emitter: taken from
// the audio manager once, kept from running out and riding at the car, and given back when the
// car goes.
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

class AudioObject;

namespace CarEmitter {
// Takes an emitter when the car has none (none while there is no audio manager) and puts it at
// the car, awake.
void Attach(engine::Ref<AudioObject>& emitter, engine::Transform& car);
void Return(const engine::Ref<AudioObject>& emitter);
}  // namespace CarEmitter
