// The path race's content. The four levels: each loads with one anchor holding its path, finish
// line and camera cues; the path runs the planned length with its normal level and across the
// road; the marks stand in race order; ground lies under every edge and gap; the placed cars
// stand on the path; the road runs on past the path's end; and a race on a level runs from the
// grid past the finish line without a crash. The car templates: every kind's effects start hidden,
// named cars wear a plate seen by the race camera, wheels spin and trails follow them in a race,
// and a crash throws a car well up but not away.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/path/PathLevels.h"
#include "content/path/RoadBuilder.h"
#include "engine/core/Scene.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "modes/path/PathCarTyreTail.h"
#include "modes/path/PathFinishCameraTrigger.h"
#include "modes/path/PathLevelInit.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"
#include "modes/path/PathSpeedUpTrigger.h"
#include "modes/path/PathStartCameraTrigger.h"
#include "modes/path/PathTriggerFinish.h"
#include "support/Scenario.h"
#include "tests/src/modes/path/PathRaceScene.h"

namespace {
using engine::Vec3;

// One level scene loaded on its own.
struct LoadedLevel {
    // The world comes first because members are built in the order they are declared: the
    // constructor body already needs it, and it outlives the plan when a test ends. The level
    // pointer owns nothing and is valid only while this world lives.
    Scenario s;
    PathLevelPlan plan;
    PathLevelInit* level = nullptr;

    // Takes the plan by name, then loads the scene of the same name, so tests can compare what was
    // planned with what was built. Loading is asynchronous, so the driver steps until it reports
    // done, with a limit of 10, and one further frame runs before the anchor is read.
    explicit LoadedLevel(const std::string& name) : plan(PathLevelPlanFor(name)) {
        RegisterPathLevels(s.world);
        auto op = s.world.scenes().loadSceneAsync(name, engine::LoadMode::Additive);
        s.driver.runUntil([&] { return op->isDone(); }, 10);
        s.frames(1);
        level = PathLevelInit::mInstance;
    }
    // Dereferences both the anchor and its path without a check, so it may be called only after
    // the level has loaded with a path assigned.
    const engine::RacePathComponent& path() const { return *level->mRacePath; }
    // Projects the component onto the path and gives the distance along it. An object standing
    // beside the road therefore measures the same as one on the path line.
    float at(const engine::Component& c) const {
        return path().closestDistance(c.transform().position());
    }
};

// Returns the first thing met straight below the start point, or nothing within the given length.
// Callers start 1 m above the height they expect, so the ray does not begin inside the surface.
std::optional<engine::RaycastHit> Down(Vec3 from, float length = 40.0f) {
    return engine::PhysicsWorld::current().raycast(
        from, Vec3::down(), length, engine::PhysicsWorld::current().defaultRaycastLayers(), false);
}

enum class Under { Road, Gap, GapEdge };

// What lies under the path at a course distance; the deck's ends reach a little over a gap.
Under UnderPath(const PathLevelPlan& plan, float courseDistance) {
    // The inner range is tested first because it lies inside the wider edge range. With a lip at
    // 100, a distance of 103 is 3 m in and counts as Gap if the gap is longer than 5 m, while 99
    // and 102 are both GapEdge. The limits themselves fall to GapEdge.
    for (float lip : plan.jumps) {
        const float into = courseDistance - lip;
        if (into > 2.0f && into < PathLevelJump::kGap - 2.0f) return Under::Gap;
        if (into > -2.0f && into < PathLevelJump::kGap + 2.0f) return Under::GapEdge;
    }
    return Under::Road;
}

class PathLevels : public testing::TestWithParam<std::string> {};

// The flag says whether the kind must carry a name plate canvas and a crown. Tests compare it both
// ways, so a kind without the flag must have neither.
struct Kind {
    const char* name;
    engine::Prefab prefab;
    bool named;
};

std::vector<Kind> EveryKind() {
    // The last three entries are variants 0, 1 and 2 of one big car template, listed apart because
    // each variant has its own model and effects to check.
    return {{"player", PathPlayerCarTemplate(), true}, {"opponent", PathOpponentTemplate(), true},
            {"police", PathPoliceTemplate(), false},   {"small car", PathSmallCarTemplate(), false},
            {"big car", PathBigCarTemplate(0), false}, {"tanker", PathBigCarTemplate(1), false},
            {"crates", PathBigCarTemplate(2), false}};
}

// A missing component counts as not hidden, so expecting true also fails when an effect was never
// assigned. Only the object's own active flag is read, not its parents'.
bool Hidden(const engine::Component* c) {
    return c && !c->gameObject().activeSelf();
}
}  // namespace

TEST(PathLevelNames, FourDistinctRegisteredLevels) {
    const std::vector<std::string> names = PathLevelSceneNames();
    ASSERT_EQ(names.size(), 4u);
    // A set drops duplicates, so its size stays 4 only if no two names are equal.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 4u);
    Scenario s;
    RegisterPathLevels(s.world);
    for (const std::string& name : names)
        EXPECT_TRUE(s.world.scenes().isRegistered(name)) << name;
    // An unknown name gives a plan with an empty course instead of an error, so callers can
    // recognise it by its zero length.
    EXPECT_EQ(PathLevelPlanFor("Levels/Nowhere").course.length(), 0.0f);
}

TEST_P(PathLevels, LoadsOneAnchorHoldingThePathAndTheMarks) {
    LoadedLevel l(GetParam());
    // Exactly one anchor matters because the tests reach the level through a single static
    // instance; a second one would make it unclear which level that means.
    ASSERT_EQ(l.s.world.findObjectsOfType<PathLevelInit>().size(), 1u);
    ASSERT_TRUE(l.level);
    ASSERT_TRUE(l.level->mRacePath);
    ASSERT_TRUE(l.level->mPathTriggerFinish);
    ASSERT_TRUE(l.level->mPathFinishCameraTrigger);
    ASSERT_TRUE(l.level->mPathStartCameraTrigger);
    EXPECT_EQ(l.s.world.findObjectsOfType<PathTriggerFinish>().size(), 1u);

    const float length = l.path().length();
    EXPECT_GE(length, 1300.0f);
    EXPECT_LE(length, 2200.0f);
    // The hills and jumps add a little to the course walked on the flat.
    EXPECT_GE(length, l.plan.course.length() - 0.5f);
    // A course of 1500 m may give a path of 1499.5 to 1515 m. The half metre below allows for
    // curve sampling, the one percent above for the climbs.
    EXPECT_LE(length, l.plan.course.length() * 1.01f);

    // All three marks are measured along the path, so they compare directly with its length. On a
    // path of 1500 m they stand at 30, 1440 and 1480 m, which leaves the camera 40 m between its
    // cue and the finish line.
    const float start = l.at(*l.level->mPathStartCameraTrigger);
    const float cue = l.at(*l.level->mPathFinishCameraTrigger);
    const float finish = l.at(*l.level->mPathTriggerFinish);
    EXPECT_NEAR(start, 30.0f, 0.5f);
    EXPECT_NEAR(cue, length - 60.0f, 0.5f);
    EXPECT_NEAR(finish, length - 20.0f, 0.5f);
    EXPECT_LT(start, cue);
    EXPECT_LT(cue, finish);

    const std::vector<float>& rewards = l.level->mPathTriggerFinish->mRewardList;
    ASSERT_EQ(rewards.size(), 16u);
    // Entry i belongs to place i + 1, and equal rewards for two places fail too. Since the list
    // falls strictly, a last entry above zero proves that the whole list is positive.
    for (std::size_t i = 1; i < rewards.size(); ++i)
        EXPECT_LT(rewards[i], rewards[i - 1]) << "place " << i + 1 << " pays less than " << i;
    EXPECT_GT(rewards.back(), 0.0f);
}

TEST_P(PathLevels, TheSkyGoesOnWhicheverCameraIsTheMainOne) {
    LoadedLevel l(GetParam());
    // The camera is created after the level has loaded, so a sky set once at loading would miss
    // it. The tag is what makes it the main camera.
    auto camera = [&](const char* name) {
        engine::GameObject* o = l.s.object(name);
        o->setTag("MainCamera");
        return o->addComponent<engine::Camera>();
    };
    engine::Camera* first = camera("RaceCamera");
    l.s.frames(1);
    EXPECT_EQ(first->clearColor, l.plan.look.sky);
    EXPECT_EQ(first->skyTopColor, l.plan.look.skyTop);
    // The garage swaps the player's car, and its camera, while the level stays.
    l.s.world.destroy(&first->gameObject());
    // A frame passes between the destruction and the new camera, so the level also lives through a
    // moment with no main camera and must then pick up the replacement.
    l.s.frames(1);
    engine::Camera* second = camera("NewRaceCamera");
    l.s.frames(1);
    EXPECT_EQ(second->clearColor, l.plan.look.sky);
}

TEST_P(PathLevels, TheNormalLiesLevelAcrossTheRoadToItsRight) {
    LoadedLevel l(GetParam());
    float climb = 0.0f;
    for (float d = 0.0f; d <= l.path().length(); d += 2.0f) {
        const Vec3 forward = l.path().directionAtDistance(d);
        const Vec3 normal = l.path().normalAtDistance(d);
        ASSERT_NEAR(normal.y, 0.0f, 1e-3f) << "tilted at " << d;
        ASSERT_NEAR(Vec3::dot(normal, forward), 0.0f, 1e-3f) << d;
        // Up crossed with forward gives right here: heading +z, the result is +x. The limit of
        // 0.999 allows about 2.6 degrees of turn, and a normal pointing left would give about -1.
        ASSERT_GT(Vec3::dot(normal, Vec3::cross(Vec3::up(), forward).normalized()), 0.999f)
            << "not toward the right at " << d;
        // Keeps the steepest slope met, up or down. A vertical part of 0.1 in a unit direction is
        // a slope of just under 6 degrees.
        climb = std::max(climb, std::fabs(forward.y));
    }
    EXPECT_GT(climb, 0.1f) << "every level has a ramp to climb";
}

TEST_P(PathLevels, GroundLiesUnderTheRoadsEdgesAndItsGaps) {
    LoadedLevel l(GetParam());
    const float halfWidth = RoadStyle{}.width * 0.5f;
    for (float d = 5.0f; d < l.plan.course.length() - 5.0f; d += 7.0f) {
        const CoursePoint c = l.plan.course.at(d);
        // The plan counts metres on the flat while the path also counts the climbs, so the same
        // number means different places on each. The planned point is given its height and
        // projected onto the path to find the matching path distance.
        const float pathDistance =
            l.path().closestDistance({c.position.x, PathLevelHeight(l.plan, d), c.position.y});
        const Vec3 centre = l.path().pointAtDistance(pathDistance);
        const Vec3 across = l.path().normalAtDistance(pathDistance);
        const Under under = UnderPath(l.plan, d);
        // Near a lip or a landing the ray may meet either the deck or the ground, so neither
        // answer would prove anything.
        if (under == Under::GapEdge) continue;
        auto road = Down(centre + Vec3{0, 1, 0});
        ASSERT_TRUE(road) << "nothing under the path at " << d;
        EXPECT_TRUE(road->gameObject->compareTag(under == Under::Gap ? "Ground" : "Wall"))
            << road->gameObject->name() << " under the path at " << d;
        // Probes half a metre outside each edge, on the left with -1 and on the right with 1.
        for (float side : {-1.0f, 1.0f}) {
            auto below = Down(centre + across * (side * (halfWidth + 0.5f)) + Vec3{0, 1, 0});
            ASSERT_TRUE(below) << "nothing beside the road at " << d << ", side " << side;
            // A landing deck may be wider than the road, so a solid surface here is accepted under
            // that name alone. The height check below does not apply to it.
            if (below->gameObject->compareTag("Wall")) {
                EXPECT_TRUE(below->gameObject->name() == "LandingDeck") << d;
                continue;
            }
            EXPECT_TRUE(below->gameObject->compareTag("Ground"))
                << below->gameObject->name() << " beside the road at " << d;
            EXPECT_LT(below->point.y, centre.y - 0.2f) << "a car off the edge falls at " << d;
        }
    }
}

// The cars stop at the path's end; the road they stop on, and the camera looks down, goes on.
TEST_P(PathLevels, TheRoadRunsOnPastThePathsEnd) {
    LoadedLevel l(GetParam());
    const float end = l.path().length();
    const Vec3 last = l.path().pointAtDistance(end);
    const Vec3 ahead = l.path().directionAtDistance(end);
    // The points continue straight along the path's final direction. The ray starts only 1 m above
    // that line, so a path that ended on a noticeable slope would miss the road or the expected
    // height at 180 m.
    for (float beyond : {10.0f, 100.0f, 180.0f}) {
        auto road = Down(last + ahead * beyond + Vec3{0, 1, 0});
        ASSERT_TRUE(road) << "nothing " << beyond << " m past the end";
        EXPECT_TRUE(road->gameObject->compareTag("Wall"))
            << road->gameObject->name() << " " << beyond << " m past the end";
        EXPECT_NEAR(road->point.y, last.y, 0.05f) << beyond << " m past the end";
    }
}

TEST_P(PathLevels, PlacedCarsStandOnTheLevelsPathAtTheirDistances) {
    LoadedLevel l(GetParam());
    std::set<std::string> kinds;
    int cars = 0;
    for (PathPlayer* car : l.s.world.findObjectsOfType<PathPlayer>()) {
        ++cars;
        kinds.insert(car->gameObject().tag());
        // Compares the pointers, not the shapes: the car must follow the very path the level's
        // anchor holds.
        EXPECT_EQ(car->mRacePath.get(), l.level->mRacePath.get());
        // The car's root sits on the path line itself. Its offset is carried separately, in the
        // local y of mCarTransform, so the two are checked one after the other.
        const Vec3 onPath = l.path().pointAtDistance(car->mDistanceTravelled);
        EXPECT_LT(Vec3::distance(car->transform().position(), onPath), 1e-2f);
        EXPECT_NEAR(car->mCarTransform->transform().localPosition().y, car->mXOffset, 1e-4f);
        if (!car->gameObject().compareTag("Police")) {
            EXPECT_LE(car->mDistanceTravelled, 200.0f) << "traffic further away leaves at once";
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(cars), l.plan.cars.size());
    // The set holds each tag once, so this demands at least one car of all three kinds on the
    // level and no other tag, however many cars there are.
    EXPECT_EQ(kinds, (std::set<std::string>{"Police", "SmallThing", "BigThing"}));
    const auto boosts = l.s.world.findObjectsOfType<PathSpeedUpTrigger>();
    EXPECT_EQ(boosts.size(), l.plan.boosts.size());
}

TEST_P(PathLevels, TheRaceRunsFromTheGridPastTheFinishLineWithoutACrash) {
    // The player alone with the level's own traffic: what is tried here is the road.
    PathRaceScene race(PathRaceLayout{.opponents = {}});
    RegisterPathLevels(race.scene.world);
    race.manager->mSceneNameList = PathLevelSceneNames();
    const auto names = PathLevelSceneNames();
    const int index =
        static_cast<int>(std::find(names.begin(), names.end(), GetParam()) - names.begin());
    // The level is chosen by its position in the scene list, stored as text. It must be in the
    // data before Load, and the assertion after Load confirms that the race took this level and
    // not another.
    race.data->AddData("Account.GameLevel", std::to_string(index), "");
    race.Load();
    ASSERT_EQ(race.manager->mCurrentScene, GetParam());
    race.Start();
    PathPlayer* player = race.player();
    const float finish = race.path()->length() - PathLevelMarks::kFinishLineBeforeEnd;
    const PathLevelInit& level = *PathLevelInit::mInstance;
    // The finish line may stop the race as the player reaches it.
    race.scene.driver.runUntil(
        [&] {
            // Any of three events ends the run: passing the line by 2 m, a crash, or the finish
            // trigger firing. The checks afterwards tell them apart.
            return player->mDistanceTravelled > finish + 2.0f || player->mIsDeath ||
                   level.mPathTriggerFinish->mIsFinish;
        },
        static_cast<int>(finish / PathCarSpeeds::kPlayer * 60.0f) + 600);
    EXPECT_FALSE(player->mIsDeath) << "crashed at " << player->mDistanceTravelled;
    // The trigger may fire before the car's own position reaches the line, so stopping up to 5 m
    // short still counts.
    EXPECT_GT(player->mDistanceTravelled, finish - 5.0f);
    EXPECT_TRUE(level.mPathStartCameraTrigger->mIsStart);
    EXPECT_TRUE(level.mPathFinishCameraTrigger->mIsFinish);
}

INSTANTIATE_TEST_SUITE_P(Each, PathLevels, testing::ValuesIn(PathLevelSceneNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             // Test names may not contain a slash, so only the part after the last
                             // one is used. A name without a slash is kept whole, because npos + 1
                             // wraps to 0.
                             return param.param.substr(param.param.rfind('/') + 1);
                         });

TEST(PathCarLooks, EveryKindStartsWithItsEffectsHiddenAndNamedCarsWearAPlate) {
    PathRaceScene race;
    for (const Kind& kind : EveryKind()) {
        SCOPED_TRACE(kind.name);
        PathPlayer* car = race.Car(kind.prefab, 100, 0);
        ASSERT_GE(car->mSpeedUpParticleSystems.size(), 2u);
        for (const auto& boost : car->mSpeedUpParticleSystems)
            EXPECT_TRUE(Hidden(boost.get()));
        EXPECT_TRUE(Hidden(car->mOilFireBoom.get()));
        EXPECT_TRUE(car->mSlowDown && !car->mSlowDown->activeSelf());
        ASSERT_TRUE(car->mPathCarTyreTail);
        EXPECT_EQ(car->mPathCarTyreTail->mWheelTailTransform.size(), 2u);
        EXPECT_EQ(car->mPathCarTyreTail->mWheelTransform.size(), 2u);
        // Equality checks both directions: named kinds must have the canvas, and the others must
        // not.
        EXPECT_EQ(static_cast<bool>(car->mSelfCanvas), kind.named);
        EXPECT_EQ(static_cast<bool>(car->mSelfCrown), kind.named);
        if (kind.named) {
            EXPECT_EQ(car->mSelfCanvas->mode, engine::CanvasMode::WorldSpace);
            EXPECT_TRUE(car->mNationalFlagImage && car->mThreeDName && car->mCurrentRankingText);
            EXPECT_FALSE(car->mSelfCrown->activeSelf());
        }
    }
    EXPECT_TRUE(Hidden(race.player()->mFlyParticleSystem.get()));
}

TEST(PathCarLooks, InARaceTrailsFollowTheRearWheelsWhichSpinAboutTheirAxles) {
    PathRaceScene race;
    race.Load();
    race.Start();
    race.scene.seconds(1);
    PathPlayer* player = race.player();
    const PathCarTyreTail& tail = *player->mPathCarTyreTail;
    // Wheels and trails are paired by index, so both lists must keep the same order and length.
    for (std::size_t i = 0; i < tail.mWheelTransform.size(); ++i) {
        const engine::Transform& hub = tail.mWheelTransform[i]->transform();
        const engine::GameObject& trail = *tail.mWheelTailTransform[i];
        EXPECT_TRUE(trail.activeSelf());
        EXPECT_LT(Vec3::distance(trail.transform().position(), hub.position() - Vec3{0, 0.1f, 0}),
                  0.05f);
        // The hub turns about its own x, the axle across the car: the axle stays level.
        EXPECT_NEAR(hub.right().y, 0.0f, 1e-3f);
        const Vec3 across = race.path()->normalAtDistance(player->mDistanceTravelled);
        // The absolute value accepts an axle pointing left or right; 0.99 allows about 8 degrees
        // off the road's normal.
        EXPECT_GT(std::fabs(Vec3::dot(hub.right(), across)), 0.99f)
            << "the axle lies across the road";
        EXPECT_GT(Vec3::angle(hub.up(), Vec3::up()), 5.0f) << "the wheel has turned";
    }
    EXPECT_EQ(player->mSelfCanvas->worldCamera.get(), player->mMainCamera.get());
    EXPECT_GT(player->mSelfCanvas->transform().position().y,
              player->mCarTransform->transform().position().y + 1.5f);
}

TEST(PathCarLooks, ACrashThrowsEveryKindUpButNotAway) {
    for (float force : {200000.0f, 500000.0f}) {
        for (const Kind& kind : EveryKind()) {
            SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(force));
            // A fresh race for each force and kind keeps an earlier throw from affecting the next
            // one.
            PathRaceScene race;
            race.Load();
            PathPlayer* car = race.Car(kind.prefab, 300, 0, &race.manager->transform());
            // This car is added after loading, so it must be given the path before its start
            // position can be worked out from it.
            car->mRacePath = race.manager->mNewPath;
            car->UpdateStartPositon();
            race.scene.frames(2);
            // Height is measured on mCarTransform, the part that is thrown, and relative to where
            // it rests after two frames. The peak over 240 frames is kept because the car may have
            // come down again by the end.
            const float ground = car->mCarTransform->transform().position().y;
            PathRace::ThrowBody(*car, force, 100);
            float peak = ground;
            for (int i = 0; i < 240; ++i) {
                race.scene.frames(1);
                peak = std::max(peak, car->mCarTransform->transform().position().y);
            }
            EXPECT_GT(peak - ground, 0.4f) << "barely moved";
            EXPECT_LT(peak - ground, 25.0f) << "thrown out of sight";
        }
    }
}
