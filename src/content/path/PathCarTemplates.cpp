// The path race's car and prop templates.
#include "content/path/PathCarTemplates.h"

#include <iterator>
#include <memory>
#include <string>

#include "content/path/PathCarDecor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "modes/path/PathAICollider.h"
#include "modes/path/PathAITrigger.h"
#include "modes/path/PathBigCarCollider.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathPlayerCollider.h"
#include "modes/path/PathPlayerTrigger.h"
#include "modes/path/PathPlayerWallTrigger.h"
#include "modes/path/PathPoliceCollider.h"
#include "modes/path/PathPoliceTrigger.h"
#include "modes/path/PathSelectAI.h"
#include "modes/path/PathSelectPlayer.h"
#include "modes/path/PathSelectPolice.h"
#include "modes/path/PathSmallCarCollider.h"
#include "modes/path/PathSpeedProp.h"
#include "race/Cam_Follow.h"
#include "race/CarDecor.h"
#include "race/CarShadow.h"
#include "race/RaceLayers.h"

namespace {
using engine::Color;
using engine::Vec3;

// Bodies and their front volumes ride this far above the road, metres: clear of it, the
// physics world has no triangles of the road to test against them each step (and the
// opponents' lane rays, 0.1 m up, still meet them). The landing volume alone reaches the road.
constexpr float kRideHeight = 0.05f;

// A car's parts as the rules find them.
struct CarParts {
    // These pointers lead into the object tree that BuildCar makes; the struct owns none of them.
    // The root carries the tag and PathPlayer.
    engine::GameObject* root;
    // Child of the root, turned upright in the path's frame. Collider, rigid body, effects and
    // volumes go here.
    engine::GameObject* body;
    // Child of the body; trim and cargo are attached here so that they follow the drawn car.
    engine::GameObject* model;
    PathPlayer* car;
};

// A trigger volume under the body, in the body's own frame (x right, y up, z forward).
engine::GameObject* TriggerVolume(engine::GameObject& body, const std::string& name, Vec3 centre,
                                  Vec3 size, int layer = RaceLayers::kIgnoreRaycast) {
    // The child is given no offset. The volume's place is set on the box instead, so `centre` is
    // measured straight in the body's frame.
    engine::GameObject* volume = AddChild(body, name);
    volume->setTag("Trigger");
    // On a child of its own, so the body can stay on kCar, the layer the opponents' steering looks
    // for.
    volume->setLayer(layer);
    auto* box = volume->addComponent<engine::BoxCollider>();
    box->setCenter(centre);
    box->setSize(size);
    box->setTrigger(true);
    return volume;
}

// The root, the body with its model, collider and frozen rigid body, the effects every car
// shows (boosts, slow-down, crash fire) and its wheels with their trails.
CarParts BuildCar(engine::GameObject& root, const char* tag, const CarShape& shape, float speed,
                  Color trail) {
    const CarSize& size = shape.size;
    // The tag goes on both root and body: PathPlayer sits on the root, but the collider that
    // others touch is on the body.
    root.setTag(tag);
    engine::GameObject* body = AddChild(root, "Body");
    body->setTag(tag);
    body->setLayer(RaceLayers::kCar);
    // A path's frame doesn't have its y pointing up from the road. This quarter turn about z takes
    // the body's up to the root's -x and its right to the root's y, so everything under the body
    // can be laid out with x right, y up and z forward.
    body->transform().setLocalEulerAngles({0, 0, 90});
    // Copied so the drawn car takes its length and width from the same size as the collider,
    // without touching the shared shape.
    CarModelStyle style = shape.style;
    style.length = size.length;
    style.width = size.width;
    engine::GameObject* model = CarModel::build(style).instantiate("Model", &body->transform());
    AddCarShadow(*body, size);
    auto* box = body->addComponent<engine::BoxCollider>();
    box->setSize({size.width, size.height, size.length});
    box->setCenter({0, kRideHeight + size.height * 0.5f, 0});
    auto* rigid = body->addComponent<engine::RigidBody>();
    rigid->setMass(shape.mass);
    // Physics can neither move nor turn the body while this holds. PathPlayer gets the rigid body
    // and so can change it.
    rigid->setConstraints(engine::FreezeAll);

    // Must come before the effects and wheels below, which are stored in it.
    auto* car = root.addComponent<PathPlayer>();
    car->mCarTransform = body;
    car->mRigidbody = rigid;
    car->mSpeed = speed;
    // Starting equal to mSpeed, the car has its cruise speed from the outset and doesn't build up
    // to it.
    car->mCurrentSpeed = speed;
    // Read at the moment the car is built, so a manager that appears later isn't picked up here.
    // PlaceCar in the level builder sets it again for the cars it places.
    car->mPathCarManager = PathCarManager::mInstance;
    // Hung on the body, so the flames and smoke share its upright frame.
    const SpeedEffects speedEffects = AddSpeedEffects(*body, size);
    for (engine::ParticleSystem* flame : speedEffects.boosts)
        car->mSpeedUpParticleSystems.emplace_back(flame);
    car->mSlowDown = speedEffects.slowDown;
    car->mOilFireBoom = AddCrashFire(*body, size);
    // Finds the wheels in the model by name, so it needs the finished model. The hubs go under the
    // model, but the trail objects go under the root.
    AddWheelsAndTrails(*car, *model, trail);
    return {&root, body, model, car};
}

// A named car: its name plate and the crown it wears while it leads.
void Name(const CarParts& parts, const CarShape& shape) {
    // The player and the opponents get these; police, small and big cars go without. Both parts
    // start inactive and are reached through PathPlayer's mSelfCanvas and mSelfCrown.
    AddNamePlate(*parts.car, *parts.body, shape.size);
    AddCrown(*parts.car, *parts.body, shape.size);
}

// In front of the car, as wide as the car.
engine::GameObject* FrontTrigger(const CarParts& parts, const CarSize& size) {
    // Centred on the front bumper and 1.2 deep, so half of it lies inside the car: with a length
    // of 4 it covers z from 1.4 to 2.6. That leaves no gap at the bumper. Its height matches the
    // body's box, so it too rides clear of the road.
    return TriggerVolume(*parts.body, "Trigger",
                         {0, kRideHeight + size.height * 0.5f, size.length * 0.5f},
                         {size.width, size.height, 1.2f}, RaceLayers::kCarVolume);
}

const CarShape kPoliceShape{
    {3.8f, 1.5f, 1.3f}, 300.0f, CarStyle(Color::rgb255(28, 40, 92), Color::rgb255(240, 242, 246))};
const CarShape kSmallShape{
    {3.0f, 1.3f, 1.2f},
    320.0f,
    CarStyle(Color::rgb255(120, 200, 80), Color::rgb255(246, 246, 236), 0.32f, CarBody::Micro)};
// The style is left empty because PathBigCarTemplate fills it in for each variant.
const CarShape kBigShape{{6.5f, 2.0f, 2.6f}, 500.0f, {}};

// Opponents take these body colours in turn, so a field of them is told apart at a glance.
const Color kOpponentColors[] = {Color::rgb255(214, 52, 64),  Color::rgb255(64, 120, 220),
                                 Color::rgb255(150, 80, 200), Color::rgb255(240, 240, 244),
                                 Color::rgb255(40, 170, 160), Color::rgb255(236, 110, 170),
                                 Color::rgb255(70, 74, 86)};
// For every kind but the player, whose trail colour comes from its look. AddWheelsAndTrails caps
// the opacity at 0.22, so the 0.3 here is drawn as 0.22.
const Color kTrail{1, 1, 1, 0.3f};
}  // namespace

engine::Prefab PathPlayerCarTemplate() {
    return PathPlayerCarTemplate(0);
}

engine::Prefab PathPlayerCarTemplate(int look) {
    const VehicleLook& chosen = VehicleLookOf(look);
    // The lambda keeps a reference to the look, not a copy, so what VehicleLookOf returns must
    // live at least as long as the prefab.
    return engine::Prefab("PathPlayerCar", [&chosen](engine::GameObject& root) {
        const CarSize& size = chosen.shape.size;
        const CarParts parts =
            BuildCar(root, "Player", chosen.shape, PathCarSpeeds::kPlayer, chosen.trail);
        Name(parts, chosen.shape);
        // The flight effect is given to the player's car alone among the path cars.
        parts.car->mFlyParticleSystem = AddFlightEffect(*parts.body, size);
        AddVehicleTrim(*parts.model, chosen);

        // The contact rule sits on the body, beside the collider, and reaches the car's state on
        // the root through mPathPlayer.
        parts.body->addComponent<PathPlayerCollider>()->mPathPlayer = parts.car;
        FrontTrigger(parts, size)->addComponent<PathPlayerTrigger>()->mPathPlayer = parts.car;
        // Just under the wheels: it leaves the road when the car takes off.
        engine::GameObject* landing = TriggerVolume(*parts.body, "LandingTrigger", {0, -0.15f, 0},
                                                    {size.width, 0.3f, size.length});
        // The landing volume is 0.3 high and centred at -0.15, so it spans -0.3 to 0 in the body's
        // frame. It overlaps the road while the car drives and loses it once the car has risen by
        // more than 0.3. The body's own box, starting at 0.05, can't tell this.
        auto* wall = landing->addComponent<PathPlayerWallTrigger>();
        wall->mPathPlayer = parts.car;
        parts.car->mPathPlayerWallTrigger = wall;

        auto* steering = root.addComponent<PathSelectPlayer>();
        steering->mPathPlayer = parts.car;
        // Car and steering point at each other, so both links have to be set.
        parts.car->mPathSelectPlayer = steering;

        // Under the root and not the body, so the camera doesn't take on the body's quarter turn.
        engine::GameObject* rig = AddChild(root, "CameraRig");
        auto* follow = rig->addComponent<Cam_Follow>();
        parts.car->mCameraFollow = follow;
        parts.car->mMainCamera = rig->addComponent<engine::Camera>();
        // The level's Light uses the same constant to keep the sun within view, so a different
        // angle here would put the two out of step.
        parts.car->mMainCamera->fieldOfView = Cam_Follow::kChaseFieldOfView;
    });
}

engine::Prefab PathOpponentTemplate() {
    return engine::Prefab("PathOpponent", [](engine::GameObject& root) {
        // Shared by all opponents for as long as the program runs, so colours carry on from one
        // field to the next. With seven colours, the eighth car gets the first again.
        static std::size_t copies = 0;
        // Built like the cheapest player's car, in the next colour of the field.
        CarShape shape = VehicleLookOf(0).shape;
        // Replaces the whole style of the copied shape; size and mass stay those of look 0.
        shape.style = CarStyle(kOpponentColors[copies++ % std::size(kOpponentColors)],
                               Color::rgb255(235, 235, 230));
        const CarSize& size = shape.size;
        const CarParts parts = BuildCar(root, "NormalCar", shape, PathCarSpeeds::kOpponent, kTrail);
        Name(parts, shape);
        parts.body->addComponent<PathAICollider>()->mPathAI = parts.car;
        FrontTrigger(parts, size)->addComponent<PathAITrigger>()->mPathAI = parts.car;
        auto* steering = root.addComponent<PathSelectAI>();
        steering->mPathPlayer = parts.car;
        // Holds just the layer of car bodies. Front triggers, on kCarVolume, and volumes on
        // kIgnoreRaycast are outside the mask, so a ray using it meets cars and not their volumes.
        steering->mLayerMask = engine::Layers::bit(RaceLayers::kCar);
        // A little beyond the bumper, so that a ray starting at a check point begins outside the
        // car's own box: a length of 4 gives 2.1 where the box ends at 2.0.
        const float front = size.length * 0.5f + 0.1f;
        // Inside the flanks: a width of 1.6 gives 0.64 where the flank is at 0.8.
        const float side = size.width * 0.4f;
        const float y = size.height * 0.5f;
        steering->mLeftCheckPoint = AddChild(*parts.body, "LeftCheckPoint");
        steering->mLeftCheckPoint->transform().setLocalPosition({-side, y, front});
        steering->mRightCheckPoint = AddChild(*parts.body, "RightCheckPoint");
        steering->mRightCheckPoint->transform().setLocalPosition({side, y, front});
        // The back points mirror the front ones, 0.1 behind the rear bumper.
        steering->mLeftBackPoint = AddChild(*parts.body, "LeftBackPoint");
        steering->mLeftBackPoint->transform().setLocalPosition({-side, y, -front});
        steering->mRightBackPoint = AddChild(*parts.body, "RightBackPoint");
        steering->mRightBackPoint->transform().setLocalPosition({side, y, -front});
    });
}

engine::Prefab PathPoliceTemplate() {
    return engine::Prefab("PathPolice", [](engine::GameObject& root) {
        const CarSize& size = kPoliceShape.size;
        const CarParts parts =
            BuildCar(root, "Police", kPoliceShape, PathCarSpeeds::kPolice, kTrail);
        AddLightBar(*parts.body, CarRoof(kPoliceShape.style));
        // White doors under the dark bonnet and boot.
        AddPart(*parts.model, "Doors",
                engine::Primitives::box({size.width * 1.01f, 0.4f, size.length * 0.42f}),
                {0, CarRoof(kPoliceShape.style) - 0.78f, -size.length * 0.05f},
                Color::rgb255(240, 242, 246));
        auto* rule = parts.body->addComponent<PathPoliceCollider>();
        rule->mPathPolice = parts.car;
        // BuildCar has already added this box to the body. The front trigger's box is on a child
        // object, so the lookup can't confuse the two.
        rule->mPoliceCollider = parts.body->getComponent<engine::BoxCollider>();
        // Police are the one other kind besides player and opponents with both a front trigger and
        // a steering component.
        FrontTrigger(parts, size)->addComponent<PathPoliceTrigger>()->mPolicePathPlayer = parts.car;
        root.addComponent<PathSelectPolice>()->mPathPlayer = parts.car;
    });
}

engine::Prefab PathSmallCarTemplate() {
    return engine::Prefab("PathSmallCar", [](engine::GameObject& root) {
        // Small cars get neither steering nor a front trigger, just the contact rule on the body.
        const CarParts parts =
            BuildCar(root, "SmallThing", kSmallShape, PathCarSpeeds::kSmallCar, kTrail);
        // A roof box: the small cars are holiday runabouts.
        AddPart(*parts.model, "RoofBox",
                engine::Primitives::box({kSmallShape.size.width * 0.6f, 0.22f, 1.1f}),
                {0, CarRoof(kSmallShape.style) + 0.11f, -0.2f}, Color::rgb255(50, 54, 62));
        auto* rule = parts.body->addComponent<PathSmallCarCollider>();
        rule->mSmallCarPathPlayer = parts.car;
        // Despite the field's name this is the body's box; no mesh collider is made.
        rule->mSmallCarMeshCollider = parts.body->getComponent<engine::BoxCollider>();
    });
}

engine::Prefab PathBigCarTemplate(int variant) {
    // Brings any number into 0 to 2, negatives too, since % keeps the sign in C++: 4 gives 1, and
    // -1 gives -1, then 2, then 2.
    const int look = ((variant % kPathBigCarVariants) + kPathBigCarVariants) % kPathBigCarVariants;
    // The name keeps the number as it was given, while the looks use the wrapped one.
    return engine::Prefab("PathBigCar" + std::to_string(variant), [look](engine::GameObject& root) {
        // Indexed by the wrapped look. Raising kPathBigCarVariants also calls for a colour here
        // and a load below, or the new look has a default colour and an empty deck.
        static const Color kCabs[kPathBigCarVariants] = {
            Color::rgb255(230, 160, 40), Color::rgb255(90, 120, 200), Color::rgb255(200, 60, 50)};
        CarShape shape = kBigShape;
        shape.style = CarStyle(kCabs[look], Color::rgb255(230, 230, 226), 0.5f, CarBody::Truck);
        const CarSize& size = shape.size;
        const CarParts parts = BuildCar(root, "BigThing", shape, PathCarSpeeds::kBigCar, kTrail);
        // Behind the cab: a box van, a tanker or a load of crates.
        const float deck = CarModel::deckHeight(shape.style);
        // The height puts a 1.6 high load with its underside right on the deck. At a length of 6.5
        // the centre is 1.3 behind the middle.
        const Vec3 load{0, deck + 0.8f, -size.length * 0.2f};
        // At a length of 6.5 this is 3.575, so the load runs from about -3.09 to 0.49 and stays
        // within the rear end at -3.25.
        const float loadLength = size.length * 0.55f;
        if (look == 0)
            AddPart(*parts.model, "Cargo", engine::Primitives::box({size.width, 1.6f, loadLength}),
                    load, Color::rgb255(236, 236, 232));
        if (look == 1) {
            engine::GameObject* tank = AddChild(*parts.model, "Tank");
            tank->transform().setLocalPosition(load);
            // A cylinder stands along y, so a quarter turn about x lays it along the truck. Its
            // radius of 0.85 is a little more than the 0.8 its centre is above the deck, so it
            // sinks in by 0.05 and shows no gap.
            tank->transform().setLocalEulerAngles({90, 0, 0});
            tank->addComponent<engine::MeshRenderer>(
                engine::Primitives::cylinder(0.85f, loadLength, 12),
                engine::Material::make(Color::rgb255(200, 204, 210)));
        }
        if (look == 2) {
            // Two crates, each resting on the deck by half its height of 1.1. At a length of 6.5
            // their centres are at -2.77 and -0.3; being 1.6 long, they leave 0.87 between them.
            for (float z : {-0.38f, 0.0f})
                AddPart(*parts.model, "Crate",
                        engine::Primitives::box({size.width * 0.9f, 1.1f, 1.6f}),
                        {0, deck + 0.55f, size.length * z - 0.3f}, Color::rgb255(170, 120, 70));
        }
        auto* rule = parts.body->addComponent<PathBigCarCollider>();
        rule->mPathPlayer = parts.car;
        rule->mBigCarCollider = parts.body->getComponent<engine::BoxCollider>();
    });
}

engine::Prefab PathSpeedPropTemplate() {
    return engine::Prefab("PathSpeedProp", [](engine::GameObject& root) {
        auto* prop = root.addComponent<PathSpeedProp>();
        engine::GameObject* pickup = AddChild(root, "SpeedUp");
        // The tag is on the child because that is where the collider is, so it is what a car's
        // contact meets.
        pickup->setTag("SpeedProp");
        pickup->setLayer(RaceLayers::kIgnoreRaycast);
        // Upright in the path's frame, like a car body.
        pickup->transform().setLocalEulerAngles({0, 0, 90});
        // Centred at half its height, the box stands on the road from 0 to 1.2. The visible cube
        // of 0.8 shares that centre, so the pickup reaches 0.2 past what is drawn on each side.
        auto* box = pickup->addComponent<engine::BoxCollider>();
        box->setCenter({0, 0.6f, 0});
        box->setSize({1.2f, 1.2f, 1.2f});
        box->setTrigger(true);
        engine::GameObject* look = AddChild(*pickup, "Look");
        look->transform().setLocalPosition({0, 0.6f, 0});
        look->addComponent<engine::MeshRenderer>(
            engine::Primitives::box({0.8f, 0.8f, 0.8f}, engine::Color::rgb255(60, 200, 255)),
            nullptr);
        // Gives the rule on the root a hold on the pickup, so it can act on the child while the
        // root stays in place.
        prop->mSpeedUpTransform = pickup;
    });
}
