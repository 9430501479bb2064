// Particle emission, simulation and billboards.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Spawns particles in world space, ages and moves them, and turns the living ones into quads.
// lateUpdate and simulate both go through advance, which moves existing particles before it emits,
// so new ones first move on the next step. Bursts, the steady rate and emit share spawn and its
// cap. onEnable must run before lateUpdate, which uses the render system found there.
constexpr float kGravity = 9.81f;

// Each system gets its own stream so effects never disturb the game's seeded random draws.
std::uint32_t nextSeed() {
    static std::uint32_t counter = 0;
    // The pre-increment skips zero, and the odd multiplier gives each counter value its own seed
    // until the counter wraps.
    return 0x9e3779b9U * ++counter;
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(nextSeed()) {}

void ParticleSystem::play() {
    if (!playing_) {
        cycleTime_ = 0.0f;
        emissionDebt_ = 0.0f;
    }
    playing_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    spawn(count);
}

void ParticleSystem::onEnable() {
    EffectRenderer::onEnable();
    renderSystem_ = world().service<RenderSystem>();
    if (playOnAwake) {
        clear();
        // play resets the cycle only when playing_ is false, so this forces a restart.
        playing_ = false;
        play();
    }
}

void ParticleSystem::lateUpdate() {
    advance(Time::deltaTime(), renderSystem_->effectsAnimated());
}

float ParticleSystem::draw(float lo, float hi) {
    // The distribution needs lo <= hi; equal or reversed limits give lo and use up no random
    // number.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(random_);
}

Vec3 ParticleSystem::spawnDirection() {
    switch (shape) {
        case ParticleShape::Cone: {
            // The angle is drawn evenly, so directions crowd toward the cone's axis.
            float spread = draw(0.0f, coneAngle * kDegToRad);
            float around = draw(0.0f, 2.0f * kPi);
            return {std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around),
                    std::cos(spread)};
        }
        case ParticleShape::Sphere:
        case ParticleShape::Point: {
            // Uniform on the unit sphere.
            float z = draw(-1.0f, 1.0f);
            float around = draw(0.0f, 2.0f * kPi);
            // At height z = 0.6 the circle's radius is 0.8. The max keeps rounding from handing
            // sqrt a negative value.
            float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            return {r * std::cos(around), r * std::sin(around), z};
        }
    }
    return Vec3::forward();
}

void ParticleSystem::spawn(int count) {
    const Transform& t = transform();
    Vec3 origin = t.position();
    Quat rotation = t.rotation();
    // With 995 alive and a cap of 1000, a request for 10 adds 5 and drops the rest.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vec3 dir = spawnDirection();
        Vec3 offset = shape == ParticleShape::Point ? Vec3{} : dir * draw(0.0f, shapeRadius);
        Particle p;
        p.position = origin + rotation * offset;
        p.velocity = rotation * dir * draw(startSpeedMin, startSpeedMax);
        // appendGeometry divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(draw(startLifetimeMin, startLifetimeMax), 0.001f);
        p.size = draw(startSizeMin, startSizeMax);
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    advance(dt, true);
}

void ParticleSystem::advance(float dt, bool withParticles) {
    if (dt < 0.0f) return;
    if (!withParticles) particles_.clear();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= kGravity * gravityModifier * dt;
        // Drag 2 with dt 0.1 keeps 80% of the velocity; the max stops a long step from reversing
        // it.
        if (drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;

    float after = cycleTime_ + dt;
    if (withParticles) {
        fireBursts(cycleTime_, std::min(after, duration));
        emissionDebt_ += emissionRate * dt;
        // The fraction carries over: at 10 per second and dt 0.016, the seventh step reaches 1.12,
        // spawns one and keeps 0.12.
        int whole = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(whole);
        spawn(whole);
    }

    if (after < duration) {
        cycleTime_ = after;
    } else if (looping && duration > 0.0f) {
        // With duration 2, a step of 0.3 from 1.9 lands on 0.2, after bursts in [1.9, 2) above and
        // [0, 0.2) here.
        cycleTime_ = std::fmod(after, duration);
        if (withParticles) fireBursts(0.0f, cycleTime_);
    } else {
        cycleTime_ = duration;
        playing_ = false;
    }
}

void ParticleSystem::fireBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        if (b.time >= from && b.time < to) spawn(b.count);
    }
}

void ParticleSystem::appendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const {
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        Color c = Color::lerp(startColor, endColor, life);
        float half = p.size * lerpUnclamped(1.0f, endSizeFactor, life) * 0.5f;
        Vec3 r = view.right * half, u = view.up * half;
        appendQuad(out, {p.position - r - u, c, {0, 1}}, {p.position - r + u, c, {0, 0}},
                   {p.position + r + u, c, {1, 0}}, {p.position + r - u, c, {1, 1}});
    }
}

}  // namespace engine
