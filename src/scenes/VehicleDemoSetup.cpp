// The vehicle demo's objects: the arena, the force car with its camera and steering, the
// reset with the scenery it rebuilds, and the free drive's display.
#include "scenes/VehicleDemoSetup.h"

#include "content/HitEffectTemplates.h"
#include "content/demo/DemoArena.h"
#include "content/demo/DemoCars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NoDraw.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/CarDecor.h"
#include "race/HitEffectConfig.h"
#include "race/HitEffectManager.h"
#include "scenes/DemoRace.h"
#include "ui/FreeDriveHud.h"
#include "ui/GamingPanel.h"
#include "ui/MainUI.h"
#include "ui/kit/UiKit.h"
#include "vehicles/CameraControl.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/DemoOperationB.h"
#include "vehicles/DemoSetting.h"

namespace {
using engine::Vec3;

// Assembles a free-drive arena in the current world: ground, force car, follow camera, trigger
// volumes, marks and a screen overlay. BuildVehicleDemoScene sets the light and fog, then calls
// BuildVehicleDemo, which creates the objects and wires them to each other before the construction
// bracket closes. DemoRace sits on the car object and ties the car, camera, setting, marks and
// overlay together. The order matters, since later steps take objects made by earlier ones: the
// volumes need the camera, the scenery template the car, and the overlay a race whose car is
// already set.
const Vec3 kCameraOffset{0, 7, -13};
// One unit up and eight ahead of the car, so the camera's target lies on the road in front and not
// on the car itself.
const Vec3 kLookAhead{0, 1, 8};
constexpr float kFieldOfView = 60.0f;
constexpr int kOverlayOrder = 1;  // over the main interface (0), under the ads

// The rig is an object of its own, not a child of the car: CameraControl gets the car and a
// look-at child to follow. The returned component is what the arena volumes and the race work
// with.
CameraControl* AddCamera(CarControllerForce& car) {
    engine::GameObject* rig = engine::createObject("DemoCamera");
    // The offset is added along the world's axes. That puts the rig behind the car because the car
    // is instantiated with no rotation, facing +z.
    rig->transform().setPosition(car.transform().position() + kCameraOffset);
    auto* camera = rig->addComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->farClip = 500.0f;
    car.mCamera = camera;
    auto* follow = rig->addComponent<CameraControl>();
    follow->mCarController = &car.gameObject();
    follow->mLookAt = AddChild(car.gameObject(), "LookAt", kLookAhead);
    return follow;
}

// Over the arena and the in-race panel while the car drives (hidden while the home screen shows):
// the steering area over the whole screen, the counts along the top, the reset button and,
// beside the main interface, the way home.
engine::GameObject* AddOverlay(DemoRace& race, engine::Camera& camera) {
    engine::Canvas* canvas = UiKit::ScreenCanvas("FreeDrive", kOverlayOrder);
    engine::GameObject* overlay = UiKit::Fill(canvas->transform(), "Overlay");
    engine::GameObject* area = UiKit::Fill(overlay->transform(), "SteerArea");
    area->addComponent<engine::NoDraw>();
    auto* steer = area->addComponent<DemoOperationB>();
    steer->mTigger = area->addComponent<engine::PointerEvents>();
    // Copied from the race, so race.mCar has to be assigned before this function is called.
    steer->mCar = race.mCar;
    steer->mCamera = &camera;

    auto* hud = overlay->addComponent<FreeDriveHud>();
    engine::Image* bar = UiKit::Panel(overlay->transform(), "Counts", {0.5f, 1.0f}, {0, -70},
                                      {660, 72}, UiKit::Palette::kShade, 36);
    // The bar lies over the steering area; as a raycast target its image would take touches meant
    // for steering.
    bar->raycastTarget = false;
    // CountLine is called here before mCar is assigned, so this first text cannot depend on the
    // car.
    hud->mCountText = UiKit::Label(bar->transform(), "Text", hud->CountLine(), {0.5f, 0.5f}, {0, 0},
                                   {640, 64}, 30);
    // The race is a component of the car object, so this is the car.
    hud->mCar = &race.gameObject();
    race.mHud = hud;
    // The button hangs under its own canvas, not under the car, so it may outlive the race; the
    // handler tests this reference before using it.
    engine::Ref<DemoRace> owner = &race;
    UiKit::MakeButton(overlay->transform(), "Reset", UiKit::Term("drive_reset"), {1.0f, 1.0f},
                      {-110, -170}, {180, 80}, UiKit::Palette::kAccent, [owner] {
                          if (owner) owner->OnClickReset();
                      });
    // Decided once, when the overlay is built. The handler looks the interface up again at the
    // click, as it or its panel may be gone by then.
    if (MainUI::mInstance) {
        UiKit::MakeButton(overlay->transform(), "Home", UiKit::Term("drive_home"), {0.0f, 1.0f},
                          {110, -170}, {180, 80}, UiKit::Palette::kSurfaceLight, [] {
                              if (MainUI::mInstance && MainUI::mInstance->mGamingPanel)
                                  MainUI::mInstance->mGamingPanel->OnClickBackStart();
                          });
    }
    return overlay;
}
}  // namespace

DemoRace* BuildVehicleDemo() {
    // Both effect singletons are created only if none exists, so a demo opened beside other scenes
    // shares theirs.
    if (!HitEffectConfig::mInstance)
        engine::createObject("HitEffectConfig")->addComponent<HitEffectConfig>();
    if (!HitEffectManager::mInstance) HitEffectManagerTemplate().instantiate();
    engine::World& world = engine::World::current();
    // Components are added first and get their fields afterwards; the bracket stays open until the
    // last reference is set.
    world.beginConstruction();
    engine::GameObject* root = engine::createObject("VehicleDemo");
    BuildDemoArenaGround(*root);
    engine::GameObject* carObject =
        DemoForceCarTemplate().instantiate(DemoSetting::kStartPosition, engine::Quat::identity());
    auto* car = carObject->getComponent<CarControllerForce>();
    CameraControl* camera = AddCamera(*car);
    BuildDemoArenaVolumes(*root, *camera);

    auto* setting = root->addComponent<DemoSetting>();
    setting->mCar = car;
    // Only stored here, not instantiated. The template is made for this car, so the car must exist
    // first.
    setting->mSceneTemplate = DemoArenaSceneryTemplate(*car);
    setting->mSceneParent = root;

    auto* race = carObject->addComponent<DemoRace>();
    race->mCar = car;
    race->mCamera = camera;
    race->mSetting = setting;
    race->mStartMark = AddChild(*root, "StartMark", DemoSetting::kStartPosition);
    // The same sum that placed the camera rig, so the mark coincides with the camera's first
    // position.
    race->mCameraMark = AddChild(*root, "CameraMark", DemoSetting::kStartPosition + kCameraOffset);
    race->mOverlay = AddOverlay(*race, *camera->getComponent<engine::Camera>());
    world.endConstruction();
    // Comes after the bracket is closed, when the setting has its car, template and parent.
    setting->OnClickReset();
    // Beside the home screen the car waits for its start button.
    if (MainUI::mInstance) race->HoldAtStart();
    return race;
}

void BuildVehicleDemoScene(engine::Scene&) {
    engine::RenderSettings& light = engine::RenderSettings::current();
    light.sunDirection = Vec3{-0.3f, -1.0f, 0.4f}.normalized();
    light.fog = true;
    light.fogMatchesSky = true;
    light.fogStart = 200.0f;
    // Equal to the camera's far clip of 500, so objects are already lost in the fog where the
    // camera stops drawing them.
    light.fogEnd = 500.0f;
    BuildVehicleDemo();
}
