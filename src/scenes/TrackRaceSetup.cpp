// The track race's objects: the course of the level, the camera, and the way to the next race.
#include "scenes/TrackRaceSetup.h"

#include <string>

#include "content/track/TrackCars.h"
#include "content/track/TrackCourses.h"
#include "content/track/TrackLayout.h"
#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "modes/track/TrackCarManager.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackRaceRules.h"
#include "race/RaceLayers.h"
#include "scenes/RaceSky.h"

namespace {
using engine::Vec3;

// Behind and above the player's car, looking down the road ahead of it.
constexpr Vec3 kCameraOffset{0, 6.5f, -12.0f};
constexpr float kCameraPitch = 17.0f;
constexpr float kCameraFieldOfView = 60.0f;

// A clear summer sky over the stands: clouds round the horizon, and the sun in the band of
// sky over the road ahead, following the course round (an oval faces every way in a lap).
RaceSky TrackSky() {
    RaceSky sky;
    sky.horizon = engine::Color::rgb255(176, 210, 238);
    sky.zenith = engine::Color::rgb255(56, 118, 210);
    sky.clouds.count = 12;
    sky.cloudSeed = 7;
    sky.pitchDegrees = kCameraPitch;
    sky.fieldOfViewDegrees = kCameraFieldOfView;
    sky.sunBearingOffsetDegrees = 8.0f;
    sky.sunFollowSeconds = 0.6f;  // the turns are long: a slower sun would leave the picture
    return sky;
}

void AddCamera(TrackPlayer& player) {
    engine::Transform* mount = player.transform().find("Body/CameraMount");
    engine::GameObject* rig = engine::createObject("TrackCamera");
    rig->transform().setParent(mount ? mount : &player.transform());
    rig->transform().setLocalPosition(kCameraOffset);
    rig->transform().setLocalEulerAngles({kCameraPitch, 0, 0});
    auto* camera = rig->addComponent<engine::Camera>();
    camera->fieldOfView = kCameraFieldOfView;
    camera->farClip = 900.0f;
    DressRaceSky(*camera, TrackSky());
}

// After a race is put back to its start (the next level after collect, or a new try), the scene
// is built again: the level may race the other course, and a new race starts with every pad.
void ReloadAfterReset(TrackCarManager& manager) {
    engine::Ref<TrackCarManager> race = &manager;
    manager.mOnResetGame = [race] {
        if (!race) return;
        engine::SceneManager& scenes = engine::World::current().scenes();
        const std::string name = race->gameObject().scene().name();
        if (!scenes.loadedScene(name)) return;
        scenes.unloadSceneAsync(name);
        scenes.loadSceneAsync(TrackSceneForAccount(), engine::LoadMode::Additive);
    };
}

void Light() {
    engine::RenderSettings& light = engine::RenderSettings::current();
    light.sunDirection = Vec3{0.3f, -1.0f, 0.45f}.normalized();
    light.fog = true;
    light.fogMatchesSky = true;
    light.fogStart = 250.0f;
    light.fogEnd = 800.0f;
}
}  // namespace

int TrackForLevel(int level) {
    return ((level % kTrackCount) + kTrackCount) % kTrackCount;
}

std::string TrackSceneName(int course) {
    return std::string(kTrackScenePrefix) + TrackCourseOf(course).name;
}

std::string TrackSceneForAccount() {
    const int level =
        DataManager::mInstance ? DataManager::mInstance->GetAccountInt("Account.GameLevel") : 0;
    return TrackSceneName(TrackForLevel(level));
}

bool IsTrackScene(std::string_view name) {
    return name.substr(0, kTrackScenePrefix.size()) == kTrackScenePrefix;
}

void RegisterTrackScenes(engine::SceneManager& scenes) {
    for (int course = 0; course < kTrackCount; ++course)
        scenes.registerScene(TrackSceneName(course),
                             [course](engine::Scene&) { BuildTrackRace(course); });
}

TrackCarManager* BuildTrackRace(int course) {
    Light();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
    RaceLayers::Configure(physics);
    physics.layers().setName(kTrackGroundLayer, "TrackGround");
    physics.layers().setName(TrackRace::kLooseLayer, "Loose");
    // Only loose bodies meet the road (see TrackRace::kLooseLayer).
    physics.setLayerCollision(RaceLayers::kCar, kTrackGroundLayer, false);
    TrackCarManager* manager = BuildTrackLayout(course);
    manager->mGhostCourse = course + 1;
    if (manager->mTrackPlayer) AddCamera(*manager->mTrackPlayer);
    ReloadAfterReset(*manager);
    return manager;
}
