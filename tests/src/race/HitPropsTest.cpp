// The breakable props and volumes of a street block, hit for real by a car rolling into them:
// boxes, hydrants, trash bins and bushes burst only for the player's car, the explosion volume
// blows its police cars away, and the firework volume goes off five times.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/HitEffectTemplates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "race/BoomTrigger.h"
#include "race/FireWorkTrigger.h"
#include "race/HitEffectManager.h"
#include "race/ParticleEnterTrigger.h"
#include "support/Scenario.h"

namespace {

using engine::Vec3;

// A car's front starts at z = -4, so at this speed it reaches z = 0 in about 0.4 s, well inside
// the 2 s the tests allow.
constexpr float kCarSpeed = 10.0f;  // m/s

// Flat ground, the hit effects, and cars that roll along +z into what stands at z = 0.
struct StreetPropScene : Scenario {
    // No test hands the manager to a prop; the props have to find it themselves, and the tests
    // read their hits from it.
    HitEffectManager& effects =
        *HitEffectManagerTemplate().instantiate()->getComponent<HitEffectManager>();

    // The box is 1 m thick and centred at -0.5, so its top is at y = 0. It reaches 40 m each way,
    // which leaves room for the lane at x = 10.
    StreetPropScene() {
        engine::GameObject* ground = object("Ground");
        ground->setTag("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<engine::BoxCollider>()->setSize({80, 1, 80});
    }

    engine::GameObject& Place(const engine::Prefab& prop, Vec3 at) {
        engine::GameObject* o = prop.instantiate();
        o->transform().setPosition(at);
        return *o;
    }

    // A car of the tag, six metres short of z = 0 in lane x, already rolling.
    engine::RigidBody& Car(const std::string& tag, float x = 0) {
        // The collider is 1.4 m high and Roll puts its centre at 0.75, so the car starts 0.05 m
        // above the ground and not inside it.
        engine::GameObject* car = object("Car");
        car->setTag(tag);
        car->addComponent<engine::BoxCollider>()->setSize({2, 1.4f, 4});
        auto* body = car->addComponent<engine::RigidBody>();
        body->setMass(1200);
        Roll(*body, x);
        return *body;
    }

    // Resets pose, speed and spin together, so it serves a new car and one that has already
    // crashed. Leftover spin would turn the car out of its lane.
    void Roll(engine::RigidBody& car, float x) {
        car.transform().setPositionAndRotation({x, 0.75f, -6}, engine::Quat::identity());
        car.setVelocity({0, 0, kCarSpeed});
        car.setAngularVelocity({});
    }

    // Runs frames until done() or the time is up; true when done() came true.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // Two seconds become at most 120 frames. The condition is tested after each one, so a
        // state that lasts a single frame is still caught, but it is not tested before the first.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            frames(1);
            if (done()) return true;
        }
        return false;
    }
};

bool Near(Vec3 a, Vec3 b, float metres) {
    return (a - b).length() <= metres;
}

}  // namespace

// Runs each prop against both tags. The player's car must bring on the prop's own reaction, and
// the other car must get through the whole time without it.
TEST(HitProps, APropBurstsWhereItStandsWhenThePlayersCarHitsItAndOnlyThen) {
    using Reacted = std::function<bool(const HitEffectManager&, const engine::GameObject& prop)>;
    // The prop is held as a function and not as a built prefab, so each scene makes its own.
    struct Case {
        const char* prop;
        engine::Prefab (*make)();
        Reacted reacted;
    };
    const Vec3 at{0, 0, 0};
    const Case cases[] = {
        {"box", HitBoxPropTemplate,
         [at](const HitEffectManager& e, const engine::GameObject&) {
             // The exact counts match on the frame of the burst, before particles die, and only
             // for a single burst: two would give 22 and 70. Element 0 carries the position for
             // the whole group.
             return e.mHitBox[1]->particleCount() == 11 && e.mHitBox[2]->particleCount() == 35 &&
                    Near(e.mHitBox[0]->transform().position(), at, 0.5f);
         }},
        {"hydrant", HydrantPropTemplate,
         [at](const HitEffectManager& e, const engine::GameObject&) {
             // The jets start inactive and the index moves on by one per hit, so an index of 1
             // means exactly one hit was taken.
             return e.mHydrant[0]->gameObject().activeSelf() && e.mCurrentHydrant == 1 &&
                    Near(e.mHydrant[0]->transform().position(), at, 0.5f);
         }},
        {"trash bin", TrashbinPropTemplate,
         [at](const HitEffectManager& e, const engine::GameObject&) {
             return e.mHitTrashbin[1]->particleCount() == 40 &&
                    Near(e.mHitTrashbin[0]->transform().position(), at, 0.5f);
         }},
        {"bush", BushPropTemplate,
         [at](const HitEffectManager&, const engine::GameObject& prop) {
             // The bush plays a particle system of its own, so the manager is not consulted.
             const auto& leaves = *prop.getComponent<ParticleEnterTrigger>()->mParticle;
             return leaves.particleCount() > 0 && Near(leaves.transform().position(), at, 0.5f);
         }},
    };
    for (const Case& c : cases) {
        for (const char* tag : {"Player", "NormalCar"}) {
            // A new scene for each pair keeps the particles and indices of one run out of the
            // next.
            StreetPropScene scene;
            engine::GameObject& prop = scene.Place(c.make(), at);
            scene.Car(tag);
            const bool reacted =
                scene.RunUntil([&] { return c.reacted(scene.effects, prop); }, 2.0f);
            // For the car that must not set the prop off, RunUntil uses up its full 2 s, so a late
            // reaction would count as a failure too.
            EXPECT_EQ(reacted, std::string(tag) == "Player") << c.prop << " hit by " << tag;
        }
    }
}

TEST(HitProps, ABoxHitTwiceBurstsTwice) {
    StreetPropScene scene;
    engine::GameObject& box = scene.Place(HitBoxPropTemplate(), {0, 0, 0});
    engine::RigidBody& car = scene.Car("Player");
    const HitEffectManager& effects = scene.effects;
    // Makes the condition for a burst at one place. The position is captured by value because the
    // returned lambda outlives this call's parameter; effects is a reference to the scene's
    // manager, which lives on.
    auto burstAt = [&effects](Vec3 at) {
        return [&effects, at] {
            return effects.mHitBox[1]->particleCount() > 0 &&
                   Near(effects.mHitBox[0]->transform().position(), at, 0.5f);
        };
    };
    ASSERT_TRUE(scene.RunUntil(burstAt({0, 0, 0}), 2.0f));
    // The first burst has to die out, or its particles could satisfy the count in the second
    // check.
    scene.seconds(2);
    ASSERT_EQ(effects.mHitBox[1]->particleCount(), 0);

    // The thrown box is stood up again in the next lane and hit again.
    auto* body = box.getComponent<engine::RigidBody>();
    box.transform().setPositionAndRotation({10, 0, 0}, engine::Quat::identity());
    // The first crash left the box moving; without this it could drift out of the lane before the
    // car arrives.
    body->setVelocity({});
    body->setAngularVelocity({});
    scene.Roll(car, 10);
    EXPECT_TRUE(scene.RunUntil(burstAt({10, 0, 0}), 2.0f));
}

// The police hang in the air ahead of the volume with gravity off, so they stay at rest until
// something pushes them and their velocity shows the blast directly.
TEST(HitProps, TheExplosionVolumeBlowsItsPoliceAwayFromOnePointForThePlayerOnly) {
    for (const char* tag : {"Player", "NormalCar"}) {
        StreetPropScene scene;
        auto& boom = *scene.Place(BoomVolumeTemplate(), {0, 0, 0}).getComponent<BoomTrigger>();
        std::vector<engine::RigidBody*> police;
        for (Vec3 at : {Vec3{0, 1, 15}, Vec3{4, 1, 18}}) {
            engine::GameObject* car = scene.object("Police");
            car->setTag("Police");
            car->transform().setPosition(at);
            car->addComponent<engine::BoxCollider>()->setSize({2, 1.4f, 4});
            auto* body = car->addComponent<engine::RigidBody>();
            body->setUseGravity(false);
            police.push_back(body);
            // The volume is given its police by hand, through the list it keeps.
            boom.mPoliceList.emplace_back(body);
        }
        scene.Car(tag);
        const bool exploded = scene.RunUntil([&] { return boom.mBoomEffect->activeSelf(); }, 2);
        const bool isPlayer = std::string(tag) == "Player";
        EXPECT_EQ(exploded, isPlayer) << tag;
        if (!isPlayer) {
            EXPECT_FLOAT_EQ(police[0]->velocity().length(), 0) << "nobody pushed";
            continue;
        }
        // Gives the push time to show in the bodies' velocities after the effect has been switched
        // on.
        scene.frames(2);
        EXPECT_GT(police[0]->velocity().y, 5) << "both are thrown up";
        EXPECT_GT(police[1]->velocity().y, 5);
        // From a point below the first car: the second, to its right, flies off to the right.
        EXPECT_NEAR(police[0]->velocity().x, 0, 1e-3f);
        // This car stands at x = 4, so a push from a point near x = 0 must send it towards
        // positive x, while the first car, at x = 0, gets no sideways speed.
        EXPECT_GT(police[1]->velocity().x, 0);
        EXPECT_TRUE(boom.mBoomEffect->getComponent<engine::ParticleSystem>()->isAlive());
    }
}

TEST(HitProps, TheFireworkGoesOffFiveTimesRoundWhereItWasSetUp) {
    for (const char* tag : {"Player", "NormalCar"}) {
        StreetPropScene scene;
        auto& volume =
            *scene.Place(FireWorkVolumeTemplate(), {0, 0, 0}).getComponent<FireWorkTrigger>();
        const engine::ParticleSystem& firework = *volume.mFireWork;
        // Taken before a car arrives, because each firing moves the effect and the offsets are
        // measured from here.
        const Vec3 home = firework.transform().position();
        scene.Car(tag);

        std::vector<double> firedAt;
        bool wasPlaying = false;
        // Runs the full four seconds without stopping at the fifth firing, so a sixth would be
        // counted as well.
        for (int frame = 0; frame < 4 * 60; ++frame) {
            scene.frames(1);
            // Counts only the change from stopped to playing, so a firing that lasts many frames
            // is recorded once.
            if (firework.isPlaying() && !wasPlaying) {
                firedAt.push_back(engine::Time::time());
                const Vec3 offset = firework.transform().position() - home;
                // Offsets are whole metres with the upper end left out, so x can be -3, -2, -1, 0
                // or 1. Measuring each from home also shows that they do not add up from one
                // firing to the next.
                EXPECT_EQ(offset.x, std::round(offset.x));
                EXPECT_TRUE(offset.x >= -3 && offset.x < 2) << offset.x;
                EXPECT_TRUE(offset.y >= -5 && offset.y < 4) << offset.y;
                EXPECT_TRUE(offset.z >= -6 && offset.z < 5) << offset.z;
            }
            wasPlaying = firework.isPlaying();
        }
        if (std::string(tag) != "Player") {
            EXPECT_TRUE(firedAt.empty());
            continue;
        }
        // The volume keeps the starting position, and the moves of the effect have not changed it.
        EXPECT_FLOAT_EQ(volume.mPosition.y, home.y);
        ASSERT_EQ(firedAt.size(), 5u);
        // Four pauses of 0.1 to 0.4 s, each ending on the first frame after it is over.
        const double span = firedAt.back() - firedAt.front();
        // Five firings have four pauses between them: at least 4 x 0.1 = 0.4 s, and at most 4 x
        // 0.4 = 1.6 s plus one frame of lateness for each, about 1.67 s.
        EXPECT_GE(span, 0.4);
        EXPECT_LE(span, 1.6 + 4.0 / 60.0);
    }
}
