// A street car's own sound emitter, shared by the getaway car and the police.
#include "modes/street/CarEmitter.h"

#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kEmitterLifetime = 10000.0f;  // the car's own emitter never runs out
}  // namespace

namespace CarEmitter {
void Attach(engine::Ref<AudioObject>& emitter, engine::Transform& car) {
    if (!emitter && AudioManager::mInstance) emitter = AudioManager::mInstance->GetCustomAudio();
    if (!emitter) return;
    emitter->mCurrentTime = kEmitterLifetime;
    emitter->transform().setParent(&car, false);
    emitter->transform().setLocalPosition({});
    emitter->gameObject().setActive(true);
}

void Return(const engine::Ref<AudioObject>& emitter) {
    if (emitter && AudioManager::mInstance) AudioManager::mInstance->ReturnAudio(emitter.get());
}
}  // namespace CarEmitter
