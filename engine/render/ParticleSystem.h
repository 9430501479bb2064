// ParticleSystem: camera-facing particles emitted from its object and simulated in world space
// on scaled game time (also in headless runs, so their numbers can be checked). Emission runs
// while playing: a steady rate plus bursts at set times of each cycle; emit(n) adds particles at
// once whether playing or not. Colour and size change linearly over each particle's life.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/EffectRenderer.h"

namespace engine {

class RenderSystem;

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;  // at birth, metres
};

enum class ParticleShape { Point, Sphere, Cone };

class ParticleSystem : public EffectRenderer {
  public:
    ParticleSystem();

    float duration = 2.0f;  // seconds per cycle
    bool looping = true;
    bool playOnAwake = true;  // plays, from empty, whenever it is enabled
    float startLifetimeMin = 0.8f, startLifetimeMax = 1.2f;
    float startSpeedMin = 2.0f, startSpeedMax = 4.0f;
    float startSizeMin = 0.3f, startSizeMax = 0.5f;
    Color startColor = Color::white();
    Color endColor = Color{1, 1, 1, 0};  // the colour at the end of life (fades out by default)
    float endSizeFactor = 1.0f;          // size at the end of life, times the start size
    float gravityModifier = 0.0f;        // times 9.81 m/s² downward
    float drag = 0.0f;                   // fraction of speed lost per second
    float emissionRate = 10.0f;          // particles per second while playing
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;  // degrees around the object's +z
    int maxParticles = 1000;

    void play();
    // Emission stops; particles alive live out their lives unless clear is asked.
    void stop(bool clearParticles = false);
    void clear();
    void emit(int count);
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the simulation; the component calls it every frame with the scaled frame time
    // (without particles, only the playing state and timing, when the renderer animates no
    // effects).
    void simulate(float dt);

    void appendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const override;
    bool wantsSprite() const override { return true; }

  protected:
    void onEnable() override;
    void lateUpdate() override;

  private:
    float draw(float lo, float hi);
    Vec3 spawnDirection();
    void spawn(int count);
    void advance(float dt, bool withParticles);
    // Bursts whose time lies in [from, to) of the cycle.
    void fireBursts(float from, float to);

    // Found once when enabled, where the base registers the system: a world keeps its services
    // until it ends, and every system asks it each frame whether effects are animated.
    const RenderSystem* renderSystem_ = nullptr;
    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emissionDebt_ = 0.0f;
};

}  // namespace engine
