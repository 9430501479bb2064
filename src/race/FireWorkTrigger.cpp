// FireWorkTrigger: the five firings, each followed by a short random pause.
#include "race/FireWorkTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace {
constexpr int kFirings = 5;
constexpr float kPauseMin = 0.1f;  // seconds
constexpr float kPauseMax = 0.4f;
}  // namespace

void FireWorkTrigger::start() {
    if (mFireWork) mPosition = mFireWork->transform().position();
}

void FireWorkTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) startCoroutine(FireFiveTimes(this));
}

engine::Coroutine FireWorkTrigger::FireFiveTimes(FireWorkTrigger* self) {
    for (int i = 0; i < kFirings; ++i) {
        self->Fire();
        co_await engine::WaitForSeconds{engine::Random::range(kPauseMin, kPauseMax)};
    }
}

// A whole-metre offset: x in [-3, 2), y in [-5, 4), z in [-6, 5). The firework restarts, so a
// firing while the last one still plays goes off as well.
void FireWorkTrigger::Fire() {
    if (!mFireWork) return;
    const engine::Vec3 offset{static_cast<float>(engine::Random::range(-3, 2)),
                              static_cast<float>(engine::Random::range(-5, 4)),
                              static_cast<float>(engine::Random::range(-6, 5))};
    mFireWork->transform().setPosition(mPosition + offset);
    mFireWork->stop();
    mFireWork->play();
}
