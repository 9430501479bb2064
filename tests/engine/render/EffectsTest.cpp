// Effects and overlays, headless: particle counts over time, trails and lines, the interface
// batch and debug shapes of a frame, and effects in a run that never draws.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Batch2D.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/Scenario.h"

using namespace engine;

namespace {
// Steps a scenario through frames and counts what the effects hold afterwards: live particles,
// trail points, line vertices, interface quads and debug lines. Nothing is drawn; geometry is
// requested directly with a fixed view and judged by its size, six vertices for a particle or a
// ribbon segment. Emission is off and lifetimes are one second unless a test changes them, so the
// counts follow from the elapsed time. The render system also carries the switch that turns effect
// animation off for runs without drawing.
struct EffectScene : Scenario {
    ParticleSystem* particles(bool playOnAwake = true) {
        GameObject* o = object("Particles");
        // The object stays inactive while the component is set up, so that playOnAwake already has
        // its value when activation wakes it.
        o->setActive(false);
        auto* p = o->addComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->emissionRate = 0.0f;
        // Equal bounds take the chance out of the lifetime; the exact counts in the tests depend
        // on it.
        p->startLifetimeMin = p->startLifetimeMax = 1.0f;
        o->setActive(true);
        return p;
    }
    EffectView view() const { return {{0, 0, -10}, Vec3::right(), Vec3::up(), Vec3::forward()}; }
};
}  // namespace

TEST(Particles, BurstsAndSteadyEmissionLiveTheirLifetimeThenGo) {
    EffectScene s;
    ParticleSystem* p = s.particles();
    // Expected timeline: 30 at the start, 30 + 10 = 40 at 0.5 s, 10 once the first burst passes 1
    // s, none after 1.5 s. The duration of 5 s outlasts all of it, so the system is still playing
    // while empty.
    p->bursts = {{0.0f, 30}, {0.5f, 10}};
    p->duration = 5.0f;
    s.frames(1);
    EXPECT_EQ(p->particleCount(), 30);
    s.seconds(0.5f);
    EXPECT_EQ(p->particleCount(), 40);
    s.seconds(0.6f);  // the first burst has lived its second
    EXPECT_EQ(p->particleCount(), 10);
    s.seconds(0.5f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isPlaying());

    p->emissionRate = 20.0f;
    s.seconds(0.5f);
    // 20 per second for half a second makes 10; the tolerance of one allows for how frames fall
    // against the emission steps.
    EXPECT_NEAR(p->particleCount(), 10, 1);
    std::vector<EffectVertex> quads;
    p->appendGeometry(s.view(), quads);
    EXPECT_EQ(quads.size(), static_cast<std::size_t>(p->particleCount()) * 6);
}

TEST(Particles, StopLetsParticlesLiveOutAndClearRemovesThem) {
    EffectScene s;
    ParticleSystem* p = s.particles();
    p->emissionRate = 100.0f;
    s.seconds(0.5f);
    int alive = p->particleCount();
    // About 50 are due after half a second at 100 per second, and none is old enough to die yet.
    EXPECT_GT(alive, 40);
    p->stop();
    s.frames(1);
    EXPECT_LE(p->particleCount(), alive);
    EXPECT_GT(p->particleCount(), 0);
    EXPECT_TRUE(p->isAlive());
    // Longer than the one second lifetime, so even the particles born just before the stop are
    // gone.
    s.seconds(1.1f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isAlive());

    p->emit(25);  // emits while stopped, as hit bursts do
    EXPECT_EQ(p->particleCount(), 25);
    p->clear();
    EXPECT_EQ(p->particleCount(), 0);
    // The limit cuts a single request short: 20 are asked for, 8 are made. The clear above makes
    // sure that all 8 are new.
    p->maxParticles = 8;
    p->emit(20);
    EXPECT_EQ(p->particleCount(), 8);
}

TEST(Particles, RunOnScaledTimeAndStayInWorldSpace) {
    EffectScene s;
    ParticleSystem* p = s.particles(false);
    // Without speed and from a single point, particles stay exactly where they were born, which
    // allows the exact comparison with zero below.
    p->startSpeedMin = p->startSpeedMax = 0.0f;
    p->shape = ParticleShape::Point;
    p->emit(5);
    Time::setTimeScale(0.0f);
    // Twice the lifetime, so particles ageing on unscaled time would be gone.
    s.seconds(2.0f);
    EXPECT_EQ(p->particleCount(), 5) << "paused time ages nothing";
    // The scale is static: left at zero, the ageing checked below would never happen.
    Time::setTimeScale(1.0f);

    p->transform().setPosition({10, 0, 0});
    s.frames(1);
    for (const Particle& q : p->particles())
        EXPECT_EQ(q.position, Vec3::zero()) << "moving the emitter leaves its particles behind";
    s.seconds(1.0f);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(Particles, OneShotEndsAfterItsDurationAndShowingAgainReplays) {
    EffectScene s;
    ParticleSystem* p = s.particles();
    p->looping = false;
    p->duration = 0.5f;
    p->bursts = {{0.0f, 12}};
    s.seconds(0.6f);
    EXPECT_FALSE(p->isPlaying());
    // At 0.6 s the emitter is past its 0.5 s, but its particles have lived only 0.6 of their
    // second.
    EXPECT_EQ(p->particleCount(), 12);
    // The 12 old particles are still alive here. If showing the object did not clear them, the
    // count below would be 24.
    p->gameObject().setActive(false);
    p->gameObject().setActive(true);
    s.frames(1);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 12) << "restarted from empty with its burst";

    p->looping = true;
    // Bursts come again at 0.5 s and 1.0 s, while the one from the start has just expired: 12 + 12
    // = 24.
    s.seconds(1.05f);  // two more cycles, each with its burst
    EXPECT_EQ(p->particleCount(), 24);
}

TEST(Particles, ARunThatNeverDrawsKeepsTheTimingButMovesNoParticles) {
    EffectScene s;
    // Switched off before the emitter exists, so not even its first burst gets through.
    RenderSystem::current().setEffectsAnimated(false);
    ParticleSystem* p = s.particles();
    p->looping = false;
    p->duration = 0.5f;
    p->bursts = {{0.0f, 12}};
    p->emissionRate = 50.0f;
    GameObject* mover = s.object("Mover");
    auto* trail = mover->addComponent<TrailRenderer>();
    for (int i = 0; i < 10; ++i) {
        mover->transform().setPosition({0, 0, static_cast<float>(i)});
        s.frames(1);
    }
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_EQ(trail->positionCount(), 0);
    // Together with the ten frames above this passes the duration of 0.5 s.
    s.seconds(0.5f);
    EXPECT_FALSE(p->isPlaying()) << "a one-shot still ends after its duration";

    RenderSystem::current().setEffectsAnimated(true);
    p->gameObject().setActive(false);
    p->gameObject().setActive(true);
    s.frames(1);
    // Exactly 12 also needs a frame shorter than 1/50 s, so that steady emission at 50 per second
    // does not yet owe a whole particle.
    EXPECT_EQ(p->particleCount(), 12) << "drawing again: emission is back";
}

TEST(Trails, RecordMovementAndFadeOut) {
    EffectScene s;
    GameObject* o = s.object("Mover");
    auto* trail = o->addComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    // Each step of 1 is longer than the minimum of 0.5 and leaves a point, the starting place
    // included. The ten frames must take less than the trail's 0.5 s, or the oldest points would
    // already have faded.
    for (int i = 0; i < 10; ++i) {
        o->transform().setPosition({0, 0, static_cast<float>(i)});
        s.frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 10);
    o->transform().setPosition({0, 0, 9.2f});  // too short a step for a new point
    s.frames(1);
    EXPECT_EQ(trail->positionCount(), 10);
    std::vector<EffectVertex> ribbon;
    trail->appendGeometry(s.view(), ribbon);
    EXPECT_EQ(ribbon.size(), 10u * 6u) << "head plus ten points: ten segments";

    // No new points from here on; 0.6 s is longer than the trail's time, so the old ones run out.
    trail->emitting = false;
    s.seconds(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST(Lines, PointsInLocalSpaceFollowTheObject) {
    EffectScene s;
    GameObject* o = s.object("Line");
    auto* line = o->addComponent<LineRenderer>();
    // Setting index 2 on an empty line grows it to three points.
    line->setPosition(2, {0, 0, 2});
    EXPECT_EQ(line->positionCount(), 3);
    line->setPositions({{0, 0, 0}, {0, 0, 1}});
    line->useWorldSpace = false;
    // The object moves after its points were given, so the offset has to be applied when the
    // geometry is built.
    o->transform().setPosition({5, 0, 0});
    std::vector<EffectVertex> ribbon;
    line->appendGeometry(s.view(), ribbon);
    ASSERT_EQ(ribbon.size(), 6u);
    // Ribbon vertices lie to either side of the line, hence a tolerance of one width.
    for (const EffectVertex& v : ribbon)
        EXPECT_NEAR(v.position.x, 5.0f, line->startWidth);
}

TEST(Overlay, InterfaceQuadsAndDebugLinesLastUntilTheNextFrame) {
    EffectScene s;
    struct Drawer : Component {
        // Submits the same shapes every frame, so anything kept from the frame before would show
        // up as a doubled count.
        void update() override {
            DebugDraw::wireBox({0, 0, 0}, {1, 2, 3});
            DebugDraw::wireSphere({0, 1, 0}, 0.5f);
            DebugDraw::ray({0, 0, 0}, {0, 0, 2});
        }
        void lateUpdate() override {
            Batch2D::current().addRect({0, 0}, {10, 10}, Color::red());
            Batch2D::current().addRect({5, 5}, {20, 20}, Color::green());
        }
    };
    s.object("Drawer")->addComponent<Drawer>();
    s.frames(1);
    RenderSystem& rs = RenderSystem::current();
    ASSERT_EQ(rs.batch().quads().size(), 2u);
    EXPECT_EQ(rs.batch().quads()[1].color, Color::green()) << "kept in submission order";
    EXPECT_EQ(rs.batch().quads()[0].corners[2], Vec2(10, 10));
    // 12 box edges, three circles of 24 segments for the sphere and one line for the ray: 85.
    EXPECT_EQ(rs.debugLines().size(), 12u + 3u * 24u + 1u);
    s.frames(1);
    EXPECT_EQ(rs.batch().quads().size(), 2u) << "a frame's submissions do not pile up";
    EXPECT_FALSE(rs.debugOverlayVisible());
}
