// The track race's layout: its paths, cars, pads, finish and manager, on one course.
#include "content/track/TrackLayout.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/track/TrackCars.h"
#include "content/track/TrackCourses.h"
#include "content/track/TrackScenery.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/paths/WaypointCircuit.h"
#include "engine/paths/WaypointMover.h"
#include "engine/paths/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Primitives.h"
#include "modes/track/TrackCarManager.h"
#include "modes/track/TrackNormalCar.h"
#include "modes/track/TrackNormalCarCollider.h"
#include "modes/track/TrackOtherCarManager.h"
#include "modes/track/TrackPathManager.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackPlayerOther.h"
#include "modes/track/TrackPlayerOtherCollider.h"
#include "modes/track/TrackRaceRules.h"
#include "modes/track/TrackRotationDetector.h"
#include "modes/track/TrackSmallThingCreateor.h"
#include "modes/track/TrackTriggerFinish.h"
#include "modes/track/TrackTriggerSpeedDown.h"
#include "modes/track/TrackTriggerSpeedUp.h"
#include "race/CarDecor.h"
#include "race/RaceLayers.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec3;
// The course's ground heights, which every car's ground keeper reads.
using Ground = std::shared_ptr<const engine::GroundHeightField>;

// The opponents' speeds along their paths: their random speed-ups (1.3 times, most of the
// time) bring them close to the player's 20.
constexpr float kOpponentSpeeds[kTrackOpponents] = {15.5f, 14.8f, 16.0f, 15.0f, 15.8f};
// The player starts at 30, so the first two stand behind it and the other three ahead. Even
// indices take the left lane, at 18, 34 and 50, odd ones the right, at 26 and 42: 16 m apart
// within a lane.
constexpr float kOpponentStarts[kTrackOpponents] = {18, 26, 34, 42, 50};  // metres on their path
constexpr const char* kOpponentNames[kTrackOpponents] = {"Rossi", "Tanaka", "Okafor", "Lindqvist",
                                                         "Moreau"};
// With the lanes 2.5 m off the centre, the bands cover 0.5 to 4.5 m on each side and do not meet.
constexpr float kOpponentBand = 2.0f;  // either side of its lane, where it comes back
// Below the slowest opponent's 14.8, so the racers catch up with it.
constexpr float kTrafficSpeed = 11.0f;
// Pads along the course: metres from the first point and across the road.
struct Pad {
    float at;
    float across;
    bool boost;
};

// The heading in degrees about y, from x and z alone: 0 along +z, 90 along +x and 180 along -z,
// the way both courses set off.
float YawOf(Vec3 forward) {
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

// A waypoint path along the course from `from` to `to`, `across` metres right of the centre.
engine::WaypointPath* LayPath(GameObject& track, const TrackCourse& course, const char* name,
                              float from, float to, float step, float across) {
    GameObject* holder = AddChild(track, name);
    std::vector<engine::Ref<GameObject>> points;
    // The 0.01 lets the last point in when rounding has pushed m just past to. Where step does not
    // divide the span the path ends short: 0 to 25 in steps of 10 stops at 20. The step must be
    // above zero, or the loop would not end.
    for (float m = from; m <= to + 0.01f; m += step) {
        GameObject* point = AddChild(*holder, "Waypoint");
        point->transform().setPosition(across == 0.0f ? course.pointAt(m)
                                                      : course.surfaceAt(m, across));
        points.emplace_back(point);
    }
    return holder->addComponent<engine::WaypointPath>(std::move(points));
}

// Goes on the car's root, which it carries and turns along the path. The start waypoint and the
// speed are left to the caller.
engine::WaypointMover* Mover(GameObject& car, engine::WaypointPath& path) {
    auto* mover = car.addComponent<engine::WaypointMover>(engine::Ref<engine::WaypointPath>(&path));
    mover->setOrientToPath(true);
    return mover;
}

// A flat volume on the road, out of every ray, facing along the course.
GameObject* Volume(GameObject& track, const TrackCourse& course, const std::string& name, float at,
                   float across, Vec3 size) {
    GameObject* volume = AddChild(track, name);
    volume->setTag("Trigger");
    volume->setLayer(RaceLayers::kIgnoreRaycast);
    volume->transform().setPosition(course.surfaceAt(at, across));
    // The roll is negated because a positive bank lifts the left edge: the right side has to drop,
    // as it does in surfaceAt. The pitch is 0, so on a climb the volume stays level along the
    // road.
    volume->transform().setEulerAngles({0, YawOf(course.forwardAt(at)), -course.bankAt(at)});
    auto* box = volume->addComponent<engine::BoxCollider>();
    box->setSize(size);
    // Puts the base of the box at the object's origin on the road, so that parts added to a volume
    // can take y as the height above the surface.
    box->setCenter({0, size.y * 0.5f, 0});
    box->setTrigger(true);
    return volume;
}

void Pads(GameObject& track, const TrackCourse& course) {
    const float end = course.finish - 40.0f;
    std::vector<Pad> pads;
    int n = 0;
    // The pads repeat in threes, left boost, middle slow, right boost: n = 0 gives -3.5, 1 gives 0
    // and 2 gives 3.5. On the mountain, with its finish at 1025, they stand at 110, 205 and so on
    // to 965, the last one below 985.
    for (float m = 110.0f; m < end; m += 95.0f, ++n)
        pads.push_back({m, (n % 3 - 1) * 3.5f, n % 3 != 1});
    for (const Pad& pad : pads) {
        GameObject* volume = Volume(track, course, pad.boost ? "SpeedUpPad" : "SpeedDownPad",
                                    pad.at, pad.across, {3.2f, 1.2f, 5.0f});
        // The slab has the trigger's 3.2 by 5 footprint, so the two sizes must change together.
        // Its top is at 0.05 and that of the arrow bars at 0.075, which keeps them visible.
        AddPart(*volume, "Look", engine::Primitives::box({3.2f, 0.04f, 5.0f}), {0, 0.03f, 0},
                pad.boost ? Color::rgb255(40, 220, 120) : Color::rgb255(150, 90, 40));
        if (pad.boost) {
            for (float z : {-1.2f, 0.6f})
                AddPart(*volume, "Arrow", engine::Primitives::box({1.6f, 0.05f, 0.5f}),
                        {0, 0.05f, z}, Color::rgb255(240, 255, 240));
            volume->addComponent<TrackTriggerSpeedUp>();
        } else {
            volume->addComponent<TrackTriggerSpeedDown>();
        }
    }
}

TrackTriggerFinish* Finish(GameObject& track, const TrackCourse& course) {
    // 32 m with the shoulders, so that a car off the road still crosses the trigger.
    const float across = (kRoadHalfWidth + kShoulder) * 2.0f;
    GameObject* line = Volume(track, course, "Finish", course.finish, 0.0f, {across, 6.0f, 3.0f});
    auto* finish = line->addComponent<TrackTriggerFinish>();
    finish->mRewardList.assign(std::begin(kTrackRewards), std::end(kTrackRewards));
    // A chequered strip and a gantry over the road.
    for (int i = 0; i < 18; ++i) {
        // Eighteen one-metre tiles, centred from -8.5 to 8.5, fill the road exactly; their count
        // has to follow kRoadHalfWidth.
        const float x = -kRoadHalfWidth + 0.5f + static_cast<float>(i);
        for (int row = 0; row < 2; ++row)
            AddPart(*line, "Check", engine::Primitives::box({1.0f, 0.03f, 1.0f}),
                    {x, 0.02f, row - 0.5f},
                    (i + row) % 2 == 0 ? Color::rgb255(20, 20, 20) : Color::rgb255(245, 245, 245));
    }
    for (float side : {-1.0f, 1.0f})
        AddPart(*line, "Post", engine::Primitives::box({0.6f, 7.0f, 0.6f}),
                {side * (kRoadHalfWidth + 1.5f), 3.5f, 0}, Color::rgb255(60, 60, 66));
    AddPart(*line, "Banner", engine::Primitives::box({(kRoadHalfWidth + 2.0f) * 2, 1.4f, 0.4f}),
            {0, 7.2f, 0}, Color::rgb255(220, 30, 40));
    // Police parked on both shoulders just past the line, thrown apart at the finish.
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // The integer division sets the cars in pairs, one on each side: i = 0 and 1 stand 6 m
        // past the line, 2 and 3 stand 13 m past it.
        const float at = course.finish + 6.0f + static_cast<float>(i / 2) * 7.0f;
        GameObject* police = AddChild(track, "FinishPolice" + std::to_string(i));
        police->transform().setPosition(course.surfaceAt(at, side * (kRoadHalfWidth + 3.5f)) +
                                        Vec3{0, 0.1f, 0});
        // Turns the left cars further left and the right ones further right, noses away from the
        // road.
        police->transform().setEulerAngles(
            {0, YawOf(course.forwardAt(at)) + side * 60.0f, -course.bankAt(at)});
        finish->mPoliceList.emplace_back(BuildFinishPolice(*police));
    }
    return finish;
}

TrackPlayer* PlayerCar(GameObject& track, const TrackCourse& course, engine::WaypointPath& path,
                       const Ground& ground) {
    GameObject* root = AddChild(track, "TrackPlayer");
    root->transform().setPosition(course.pointAt(kPlayerStart));
    root->transform().setLocalEulerAngles({0, 180.0f, 0});
    const TrackCarParts parts =
        BuildTrackCar(*root, TrackPlayerShape(), "trackplayer", "Player", ground);
    auto* player = root->addComponent<TrackPlayer>();
    player->mTrackPath = Mover(*root, path);
    // The waypoint must name the place where the root was put above. The division rounds down, so
    // kPlayerStart has to be a whole number of player waypoints, or the mover would begin from a
    // point behind the car.
    player->mTrackPath->setStartWaypoint(static_cast<int>(kPlayerStart / kPlayerWaypointMetres));
    player->mCarName = "Player";
    // How many dense waypoints make one of the player's, which relates its index to the others':
    // at ten to one, player waypoint 3 is the same place as dense waypoint 30.
    player->mWaypointRatio = static_cast<int>(kPlayerWaypointMetres / kDenseWaypointMetres);
    player->mRigidbody = parts.body;
    // On the body, so that the view follows the car across the road.
    AddChild(parts.body->gameObject(), "CameraMount");
    return player;
}

// The opponents stand under a group turned about, as their start pose is their local
// rotation (0, 0, 0) and the courses start heading along -z.
std::vector<TrackPlayerOther*> Opponents(GameObject& track, engine::WaypointPath* lanes[2],
                                         TrackPlayer& player, const Ground& ground) {
    GameObject* group = AddChild(track, "Opponents");
    group->transform().setLocalEulerAngles({0, 180.0f, 0});
    std::vector<TrackPlayerOther*> others;
    for (int i = 0; i < kTrackOpponents; ++i) {
        engine::WaypointPath& lane = *lanes[i % 2];
        GameObject* root = AddChild(*group, std::string("Opponent") + kOpponentNames[i]);
        // One index both places the car and starts its mover, so the two agree. A start between
        // two waypoints falls back to the earlier one.
        const int start = static_cast<int>(kOpponentStarts[i] / kDenseWaypointMetres);
        root->transform().setPosition(lane.position(start));
        root->transform().setLocalEulerAngles(Vec3::zero());
        const CarShape& shape = TrackOpponentShape(i);
        // A key for each opponent, since models are kept by key alone: a shared one would give all
        // five the first one's colours.
        const TrackCarParts parts =
            BuildTrackCar(*root, shape, "trackopponent" + std::to_string(i), "NormalCar", ground);
        auto* other = root->addComponent<TrackPlayerOther>();
        other->mTrackPath = Mover(*root, lane);
        other->mTrackPath->setStartWaypoint(start);
        other->mCarName = kOpponentNames[i];
        other->mSpeed = kOpponentSpeeds[i];
        other->mCurrentSpeed = kOpponentSpeeds[i];
        other->mMoveLimitX = {-kOpponentBand, kOpponentBand};
        other->mRigidbody = parts.body;
        other->mTrackPlayer = &player;
        other->mTrackRotationDetector = parts.keeper;
        // The check points sit 0.2 m ahead of the body's front corners, outside the car's own
        // collider, which is itself on one of the layers in the mask below.
        const float front = shape.size.length * 0.5f + 0.2f;
        other->mLeftCheckPoint = AddChild(parts.body->gameObject(), "LeftCheck",
                                          {-shape.size.width * 0.5f, 0.6f, front});
        other->mRightCheckPoint = AddChild(parts.body->gameObject(), "RightCheck",
                                           {shape.size.width * 0.5f, 0.6f, front});
        other->mLayerMask =
            engine::Layers::bit(RaceLayers::kCar) | engine::Layers::bit(TrackRace::kLooseLayer);
        // The collider component goes on the body, where the box is, and points back to the
        // opponent's component on the root.
        parts.body->gameObject().addComponent<TrackPlayerOtherCollider>()->mTrackPlayerOther =
            other;
        others.push_back(other);
    }
    return others;
}

// Copies are placed under the track's holder, so that they go with the track.
engine::Prefab TrafficTemplate(GameObject& holder, engine::WaypointPath& path, int kind,
                               const Ground& ground) {
    // Held as Refs, because the builder below can run long after this function has returned; both
    // are tested before use.
    engine::Ref<GameObject> into = &holder;
    engine::Ref<engine::WaypointPath> along = &path;
    return engine::Prefab(
        "TrackTraffic" + std::to_string(kind), [into, along, kind, ground](GameObject& root) {
            if (into) root.transform().setParent(&into->transform());
            const TrackCarParts parts =
                BuildTrackCar(root, TrackTrafficShape(kind), "tracktraffic" + std::to_string(kind),
                              "NormalCar", ground);
            auto* car = root.addComponent<TrackNormalCar>();
            // Without the path the car gets neither mover nor speed. No start waypoint or position
            // is set here in either case.
            if (along) car->mTrackPath = Mover(root, *along);
            if (car->mTrackPath) car->mTrackPath->setSpeed(kTrafficSpeed);
            car->mRigidbody = parts.body;
            car->mCar = &parts.body->gameObject();
            auto* rule = parts.body->gameObject().addComponent<TrackNormalCarCollider>();
            rule->mTrackNormalCar = car;
            rule->mTrackRotationDetector = parts.keeper;
        });
}

// Works as TrafficTemplate does but needs no path: the obstacle's rigid body is on the root
// itself, free to fall.
engine::Prefab ObstacleTemplate(GameObject& holder, int kind) {
    engine::Ref<GameObject> into = &holder;
    return engine::Prefab("TrackObstacle" + std::to_string(kind), [into, kind](GameObject& root) {
        if (into) root.transform().setParent(&into->transform());
        BuildTrackObstacle(root, kind);
    });
}
}  // namespace

TrackCarManager* BuildTrackLayout(int index) {
    const TrackCourse& course = TrackCourseOf(index);
    GameObject* track = engine::createObject("Track" + course.name);
    // The scenery comes first, as it returns the ground heights that the cars built below are
    // given.
    const Ground ground = BuildTrackScenery(*track, course);

    // Every path starts at the course's first point, so that a waypoint index means the same
    // place on each (ten of the others' to one of the player's).
    engine::WaypointPath* playerPath =
        LayPath(*track, course, "PlayerPath", 0.0f, course.end, kPlayerWaypointMetres, 0.0f);
    // On the mountain this is 1055 + 85 = 1140, the course's last point. On the stadium it is 998
    // + 80 = 1078 on a lap of 958 m, so the last waypoints wrap round to 120 m into the lap.
    const float runOut = course.end + course.runOut;
    engine::WaypointPath* lanes[2] = {LayPath(*track, course, "OpponentPathLeft", 0.0f, runOut,
                                              kDenseWaypointMetres, -kOpponentLane),
                                      LayPath(*track, course, "OpponentPathRight", 0.0f, runOut,
                                              kDenseWaypointMetres, kOpponentLane)};
    engine::WaypointPath* trafficPath =
        LayPath(*track, course, "TrafficPath", 0.0f, runOut, kDenseWaypointMetres, 0.0f);

    auto* circuits = AddChild(*track, "TrackPathManager")->addComponent<TrackPathManager>();
    // Made from the player path's own waypoints, so the circuit and the path cannot drift apart in
    // their layout.
    auto* lap =
        AddChild(*track, "Circuit")->addComponent<engine::WaypointCircuit>(playerPath->waypoints());
    circuits->mPathList.emplace_back(lap);

    TrackPlayer* player = PlayerCar(*track, course, *playerPath, ground);
    const std::vector<TrackPlayerOther*> others = Opponents(*track, lanes, *player, ground);
    // The two lists are filled side by side: entry i of both belongs to opponent i, so they must
    // grow together.
    auto* starts = AddChild(*track, "TrackOtherCarManager")->addComponent<TrackOtherCarManager>();
    for (TrackPlayerOther* other : others) {
        starts->mOtherCarPathMover.emplace_back(other->mTrackPath);
        starts->mOtherCarChildTransform.emplace_back(&other->mRigidbody->gameObject());
    }

    GameObject* spawned = AddChild(*track, "Spawned");
    auto* spawner =
        AddChild(*track, "TrackSmallThingCreateor")->addComponent<TrackSmallThingCreateor>();
    spawner->mTrackPlayer = player;
    // Templates are added in order of kind, so a template's place in its list is its kind.
    for (int kind = 0; kind < kTrackTrafficKinds; ++kind)
        spawner->mSmallCarTemplate.push_back(TrafficTemplate(*spawned, *trafficPath, kind, ground));
    for (int kind = 0; kind < kTrackObstacleKinds; ++kind)
        spawner->mSmallThingTemplate.push_back(ObstacleTemplate(*spawned, kind));

    Pads(*track, course);
    TrackTriggerFinish* finish = Finish(*track, course);

    // Comes last, since it is handed the player, starts, finish and spawner built above. The
    // opponents go in with the same order as in starts.
    auto* manager = AddChild(*track, "TrackCarManager")->addComponent<TrackCarManager>();
    manager->mTrackPlayer = player;
    manager->mTrackOtherCarManager = starts;
    for (TrackPlayerOther* other : others)
        manager->mTrackPlayerOtherList.emplace_back(other);
    manager->mTrackTriggerFinish = finish;
    manager->mTrackSmallThingCreator = spawner;
    return manager;
}
