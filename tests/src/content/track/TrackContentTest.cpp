// The two courses as their cars meet them: every car that races keeps its wheels on the road,
// the mountain's climbs tilt the cars, and on the stadium's level oval only its banked turns
// raise or lower them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "content/track/TrackCars.h"
#include "content/track/TrackCourses.h"
#include "engine/core/GameObject.h"
#include "engine/paths/WaypointMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "modes/track/TrackCarManager.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackPlayerOther.h"
#include "modes/track/TrackRaceRules.h"
#include "modes/track/TrackRotationDetector.h"
#include "race/CurrentRace.h"
#include "scenes/TrackRaceSetup.h"
#include "support/Scenario.h"

namespace {
struct Driven {
    float worstGap = 0.0f;   // metres between a racing car's model and the road under it
    float mostPitch = 0.0f;  // degrees
    float lowest = 1e9f, highest = -1e9f;  // the models' heights, metres
    int samples = 0;
};

float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

void Look(const engine::Transform& model, Driven& d) {
    const engine::Vec3 at = model.position();
    const std::optional<engine::RaycastHit> road = engine::PhysicsWorld::current().raycast(
        at + engine::Vec3{0, 6, 0}, {0, -1, 0}, 20.0f, 1u << kTrackGroundLayer, false);
    if (!road) return;
    d.worstGap = std::max(d.worstGap, std::fabs(at.y - road->point.y));
    d.mostPitch = std::max(d.mostPitch, std::fabs(Signed(model.eulerAngles().x)));
    d.lowest = std::min(d.lowest, at.y);
    d.highest = std::max(d.highest, at.y);
    ++d.samples;
}

// The course's cars started and raced for `seconds`, looked at every frame.
Driven Drive(int course, float seconds) {
    Scenario scene;
    TrackCarManager* race = BuildTrackRace(course);
    scene.frames(2);
    race->GameStart();
    Driven d;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        scene.frames(1);
        const TrackPlayer& player = *race->mTrackPlayer;
        Look(*player.transform().find("Body/Model"), d);
        for (const engine::Ref<TrackPlayerOther>& other : race->mTrackPlayerOtherList) {
            if (other->IsKnockedOut()) continue;
            Look(other->mTrackRotationDetector->mCar->transform(), d);
        }
    }
    return d;
}
}  // namespace

TEST(TrackCourses, CarsKeepToTheRoadAndTiltOnTheMountainsClimbsAndRiseOnTheStadiumsBanks) {
    const Driven stadium = Drive(0, 20.0f);
    const Driven mountain = Drive(1, 20.0f);
    for (const Driven* d : {&stadium, &mountain}) {
        ASSERT_GT(d->samples, 1000);
        // The ride height, and a frame's travel up a climb before the keeper sees it.
        EXPECT_LT(d->worstGap, 0.35f) << "a car left the road's surface";
    }
    EXPECT_GT(mountain.mostPitch, 8.0f) << "the climbs tilt the cars";
    EXPECT_LT(stadium.mostPitch, mountain.mostPitch * 0.5f)
        << "the oval is level but for its banks";
    EXPECT_GT(stadium.highest - stadium.lowest, 0.6f) << "the banked turns lift the outside lane";
}

// The ghost rides as the player's model does, on the road's heights and slopes, not as the mover
// under it.
TEST(TrackCourses, TheRaceShowsThePlayersModelToTheGhost) {
    Scenario scene;
    TrackCarManager* race = BuildTrackRace(1);
    scene.frames(2);
    ASSERT_NE(CurrentRace::Get(), nullptr);
    const engine::Transform* model = race->mTrackPlayer->transform().find("Body/Model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(CurrentRace::Get()->PlayerCarModel(), model);
}

// The cars riding movers do not meet the road, but what comes loose does: a knocked-out opponent
// and an obstacle dropped on the mountain's climb come to rest on it, and the opponents' look-ahead
// still sees what lies on the road.
TEST(TrackCourses, LooseBodiesComeToRestOnTheRoad) {
    Scenario scene;
    TrackCarManager* race = BuildTrackRace(1);
    scene.frames(2);
    race->GameStart();
    scene.frames(30);
    TrackPlayerOther& other = *race->mTrackPlayerOtherList.front();
    other.mTrackPath->pause();
    TrackRace::Release(*other.mRigidbody);
    engine::GameObject* crate = engine::createObject("Crate");
    BuildTrackObstacle(*crate, 2);
    crate->transform().setPosition(TrackCourseOf(1).surfaceAt(220.0f, 4.0f));
    scene.frames(4 * 60);

    auto roadUnder = [](engine::Vec3 at) {
        const auto road = engine::PhysicsWorld::current().raycast(
            at + engine::Vec3{0, 10, 0}, {0, -1, 0}, 30.0f, 1u << kTrackGroundLayer, false);
        return road ? road->point.y : -1e9f;
    };
    const engine::Vec3 wreck = other.mRigidbody->transform().position();
    EXPECT_NEAR(wreck.y, roadUnder(wreck), 0.3f) << "the wreck lies on the road";
    // The crate's box stands on the road from 0.8 m above its origin (it is dropped in).
    const engine::Vec3 box = crate->transform().position() + engine::Vec3{0, 0.8f, 0};
    EXPECT_NEAR(box.y, roadUnder(box), 0.3f) << "the crate lies on the road";
    EXPECT_TRUE(other.mLayerMask & engine::Layers::bit(crate->layer()));
    EXPECT_TRUE(other.mLayerMask & engine::Layers::bit(other.mRigidbody->gameObject().layer()));
}
