// A track race on a short straight test track along +z: the home and gaming panels with a rank
// list, the manager, the player's car on a path with a waypoint every 10 m, opponents on paths
// of their own with a waypoint every metre (each 20 m to the side of the one before, so no two
// cars meet unless a test moves them), a finish line, and a spawner whose traffic rides a
// path like the opponents'. Obstacles the opponents' rays see sit on layer kObstacleLayer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/paths/WaypointMover.h"
#include "engine/paths/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "modes/track/TrackCarManager.h"
#include "modes/track/TrackNormalCar.h"
#include "modes/track/TrackNormalCarCollider.h"
#include "modes/track/TrackOtherCarManager.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackPlayerOther.h"
#include "modes/track/TrackPlayerOtherCollider.h"
#include "modes/track/TrackRotationDetector.h"
#include "modes/track/TrackSmallThingCreateor.h"
#include "modes/track/TrackTriggerFinish.h"
#include "race/CurrentRace.h"
#include "support/Scenario.h"
#include "ui/GamingPanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/TrackRankList.h"

// Box sets no layer, so a test has to put an obstacle on this one itself. The mask below is the
// only one the opponents are given.
inline constexpr int kObstacleLayer = 10;
inline constexpr std::uint32_t kObstacleMask = 1u << kObstacleLayer;

// The paths are tied together by length: 21 player waypoints 10 m apart cover 200 m, and the other
// paths get 10 * 20 + 1 = 201 waypoints 1 m apart for the same 200 m. Player waypoint 3 is
// therefore level with waypoint 30 of an opponent.
struct TrackLayout {
    int playerWaypoints = 21;  // 200 m
    // This does not follow playerWaypoints. A shorter track needs a smaller value, or the line
    // lies past the end of the paths: 11 waypoints end at 100 m.
    float finishZ = 150.0f;
    // One opponent per entry: its start waypoint on its own path.
    std::vector<int> opponents{20, 30};
    // Set apart from the number of cars: by default there are four rows for three cars, the player
    // and two opponents.
    int rankRows = 4;
};

// The scene is the first member, so it is built before the objects made through it and destroyed
// after the other members. The raw pointers own nothing and are good only as long as the objects
// in the scene live.
struct TrackRaceScene {
    Scenario scene;
    TrackLayout layout;
    MainUI* ui = nullptr;
    HomePanel* home = nullptr;
    GamingPanel* gaming = nullptr;
    TrackRankList* rankList = nullptr;
    TrackCarManager* manager = nullptr;
    TrackPlayer* player = nullptr;
    std::vector<TrackPlayerOther*> others;
    TrackOtherCarManager* otherManager = nullptr;
    TrackTriggerFinish* finish = nullptr;
    TrackSmallThingCreateor* spawner = nullptr;
    engine::WaypointPath* playerPath = nullptr;
    engine::WaypointPath* trafficPath = nullptr;

    // The order matters where a step reads a member set by an earlier one: the rank list before
    // its rows, the player's path before the player's car, the player before the opponents that
    // point to it, and the traffic path before the template that captures it.
    explicit TrackRaceScene(TrackLayout l = {}) : layout(std::move(l)) {
        engine::GameObject* root = scene.object("MainUI");
        ui = root->addComponent<MainUI>();
        home = scene.object("HomePanel", &root->transform())->addComponent<HomePanel>();
        gaming = scene.object("GamingPanel", &root->transform())->addComponent<GamingPanel>();
        ui->mHomePanel = home;
        ui->mGamingPanel = gaming;
        rankList = scene.object("RankList", &gaming->transform())->addComponent<TrackRankList>();
        gaming->mTrackRankList = rankList;
        // The three lists are filled together, so one index means the same row in each of them.
        for (int row = 0; row < layout.rankRows; ++row) {
            rankList->mPlayerNameTextList.emplace_back(RowText("Name", row));
            rankList->mPlayerScoreTextList.emplace_back(RowText("Score", row));
            rankList->mPlayerKillTextList.emplace_back(RowText("Kill", row));
        }

        engine::GameObject* race = scene.object("TrackCarManager");
        manager = race->addComponent<TrackCarManager>();
        playerPath = Path("PlayerPath", 0.0f, layout.playerWaypoints, 10.0f);
        player = PlayerCar();
        manager->mTrackPlayer = player;
        otherManager = race->addComponent<TrackOtherCarManager>();
        manager->mTrackOtherCarManager = otherManager;
        // Opponent 0 gets x 20 and opponent 1 gets x 40; the player drives at x 0 and the traffic
        // at x -20. A new path should keep clear of these, since the lane changes reach 5 m to
        // either side.
        for (std::size_t i = 0; i < layout.opponents.size(); ++i) {
            const float x = 20.0f * static_cast<float>(i + 1);
            engine::WaypointPath* path = Path("OtherPath" + std::to_string(i), x,
                                              10 * (layout.playerWaypoints - 1) + 1, 1.0f);
            TrackPlayerOther* other = Opponent(static_cast<int>(i), *path, layout.opponents[i]);
            others.push_back(other);
            manager->mTrackPlayerOtherList.emplace_back(other);
            otherManager->mOtherCarPathMover.emplace_back(other->mTrackPath);
        }
        // The box reaches from x -30 to 30. The player's path and the first opponent's at x 20 run
        // through it, while an opponent at x 40 passes beside it.
        finish = Box("Finish", "Trigger", {0, 1, layout.finishZ}, {60, 4, 1}, true)
                     ->addComponent<TrackTriggerFinish>();
        finish->mRewardList = {300, 200, 100, 50};
        manager->mTrackTriggerFinish = finish;

        trafficPath = Path("TrafficPath", -20.0f, 10 * (layout.playerWaypoints - 1) + 1, 1.0f);
        spawner = race->addComponent<TrackSmallThingCreateor>();
        spawner->mTrackPlayer = player;
        spawner->mSmallCarTemplate.push_back(TrafficTemplate());
        // The builder adds nothing to the object, so a spawned small thing has no collider that
        // could touch a car or stop a ray.
        spawner->mSmallThingTemplate.push_back(
            engine::Prefab("Obstacle", [](engine::GameObject&) {}));
        manager->mTrackSmallThingCreator = spawner;
        // The first frame runs only after every reference above is set, so the components' first
        // updates see the finished scene. Anything added to the fixture belongs before this line.
        scene.frames(1);
    }

    // The end of the home panel's countdown.
    void Start() {
        // The call goes through the race slot, so a race must be registered by now; with none, Get
        // returns null. Both steps are needed for a moving race: a test that sets only the flag
        // has the race on while the movers stand still.
        CurrentRace::Get()->StartRace();
        home->mIsGameStart = true;
    }

    // Finds the body by the child's name, which CarBody sets, so it works for the player,
    // opponents and traffic alike. The child must exist, as the result of find is used unchecked.
    engine::RigidBody* Body(engine::Component& car) const {
        return car.transform().find("Body")->gameObject().getComponent<engine::RigidBody>();
    }
    // The x is local to the car's root, which stays on the path, so this is the offset across the
    // road whatever the path's own x.
    float BodyX(engine::Component& car) const { return Body(car)->transform().localPosition().x; }

    // A straight path along +z at x, with count waypoints spaced apart.
    engine::WaypointPath* Path(const std::string& name, float x, int count, float spacing) {
        engine::GameObject* root = scene.object(name);
        std::vector<engine::Ref<engine::GameObject>> points;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* w =
                scene.object(name + "_" + std::to_string(i), &root->transform());
            // Waypoint i ends up at z = spacing * i, so with a spacing of 1 the waypoint's index
            // is also its distance in metres.
            w->transform().setPosition({x, 0.0f, spacing * static_cast<float>(i)});
            points.emplace_back(w);
        }
        return root->addComponent<engine::WaypointPath>(points);
    }

    // With a parent the centre is relative to it, without one it is a world position. The function
    // is static and uses the current world, so the traffic template can build bodies without
    // holding on to this fixture; a scene must be alive when it is called.
    static engine::GameObject* Box(const std::string& name, const std::string& tag,
                                   engine::Vec3 centre, engine::Vec3 size, bool trigger,
                                   engine::Transform* parent = nullptr) {
        engine::GameObject* o = engine::World::current().createObject(name, parent);
        o->setTag(tag);
        if (parent)
            o->transform().setLocalPosition(centre);
        else
            o->transform().setPosition(centre);
        auto* box = o->addComponent<engine::BoxCollider>();
        box->setSize(size);
        box->setTrigger(trigger);
        return o;
    }

    // A car body under root that follows its transform until something knocks it loose.
    static engine::RigidBody* CarBody(engine::GameObject& root, const std::string& tag) {
        // The tag goes on the body and not on the root, because the collider that meets other cars
        // is here. Contacts are told apart by it: only a hit by "Player" counts as the player's
        // kill.
        engine::GameObject* body = Box("Body", tag, {}, {2, 1, 4}, false, &root.transform());
        auto* rb = body->addComponent<engine::RigidBody>();
        // Frozen, the body is moved only through its parent. Tests read the constraints to tell a
        // driving car from one knocked out, which has FreezeNone.
        rb->setConstraints(engine::FreezeAll);
        return rb;
    }

  private:
    engine::Ref<engine::Text> RowText(const std::string& what, int row) {
        // The rows hang under the rank list, so rankList must be set before this is called.
        return scene.object(what + std::to_string(row), &rankList->transform())
            ->addComponent<engine::Text>();
    }

    TrackPlayer* PlayerCar() {
        engine::GameObject* root = scene.object("Player");
        auto* mover = root->addComponent<engine::WaypointMover>(playerPath);
        mover->setOrientToPath(true);
        auto* car = root->addComponent<TrackPlayer>();
        car->mTrackPath = mover;
        car->mCarName = "You";
        car->mRigidbody = CarBody(*root, "Player");
        return car;
    }

    TrackPlayerOther* Opponent(int i, engine::WaypointPath& path, int startWaypoint) {
        engine::GameObject* root = scene.object("Other" + std::to_string(i));
        auto* mover = root->addComponent<engine::WaypointMover>(&path);
        mover->setOrientToPath(true);
        mover->setStartWaypoint(startWaypoint);
        // The mover only stores the start waypoint, so the root is put there by hand: start
        // waypoint 20 stands at z 20 from the beginning.
        root->transform().setPosition(path.position(startWaypoint));
        auto* car = root->addComponent<TrackPlayerOther>();
        car->mTrackPath = mover;
        car->mCarName = "Other" + std::to_string(i);
        car->mTrackPlayer = player;
        car->mLayerMask = kObstacleMask;
        car->mRigidbody = CarBody(*root, "NormalCar");
        // The contact component sits beside the collider and the rigid body, and reaches the car
        // on the root through this back pointer.
        car->mRigidbody->gameObject().addComponent<TrackPlayerOtherCollider>()->mTrackPlayerOther =
            car;
        // The check points hang on the body, so they move across the lanes with it. The body is 4
        // m long, which puts its front at z 2 and the points at 2.1, outside its own collider. A 1
        // m obstacle at x 1 and z 3 covers x 0.5 to 1.5 from z 2.5 on, straight ahead of the right
        // point.
        engine::Transform& body = car->mRigidbody->transform();
        car->mLeftCheckPoint = scene.object("Left", &body);
        car->mLeftCheckPoint->transform().setLocalPosition({-1, 0.1f, 2.1f});
        car->mRightCheckPoint = scene.object("Right", &body);
        car->mRightCheckPoint->transform().setLocalPosition({1, 0.1f, 2.1f});
        return car;
    }

    engine::Prefab TrafficTemplate() {
        // The builder runs later, each time a car is made from the template, so it captures this
        // reference by value; the local itself is gone by then.
        engine::Ref<engine::WaypointPath> path = trafficPath;
        return engine::Prefab("Traffic", [path](engine::GameObject& root) {
            auto* mover = root.addComponent<engine::WaypointMover>(path);
            auto* car = root.addComponent<TrackNormalCar>();
            car->mTrackPath = mover;
            car->mRigidbody = CarBody(root, "NormalCar");
            car->mRigidbody->gameObject().addComponent<TrackNormalCarCollider>()->mTrackNormalCar =
                car;
        });
    }
};
