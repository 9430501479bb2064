// The path race's car and prop templates.
#include "content/PathCarTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/CarModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "modes/path/Cam_Follow.h"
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

namespace {
using engine::Vec3;

// Builds the path race's cars and its speed prop as prefabs, each wrapping a function that fills a
// given root object. BuildCar does the work common to the five car kinds and returns the root, the
// body and the PathPlayer as CarParts, so it has to run first. Each template then hangs its
// contact rules on the body, and volumes or steering where the kind has them, all pointing at that
// one PathPlayer. Model, box and volumes take their sizes from the same CarShape, so they agree
// with each other.
struct CarShape {
    float length;
    float width;
    float height;
    float mass;  // kg: the crash strengths (2e5 to 5e5) throw a 200 kg car 10 to 30 m/s
    engine::CarModelStyle style;
};

// A car's parts as the rules find them.
struct CarParts {
    engine::GameObject* root;
    // Turned a quarter against the root; holds the box, the rigid body and the contact rules.
    engine::GameObject* body;
    PathPlayer* car;
};

engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    return engine::World::current().createObject(name, &parent.transform());
}

// A trigger volume under the body, in the body's own frame (x right, y up, z forward).
engine::GameObject* TriggerVolume(engine::GameObject& body, const std::string& name, Vec3 centre,
                                  Vec3 size) {
    engine::GameObject* volume = Child(body, name);
    volume->setTag("Trigger");
    // The opponents' ray mask holds the car layer alone, so a volume on this layer is not taken
    // for a car body.
    volume->setLayer(PathCarLayers::kIgnoreRaycast);
    auto* box = volume->addComponent<engine::BoxCollider>();
    box->setCenter(centre);
    box->setSize(size);
    box->setTrigger(true);
    return volume;
}

CarParts BuildCar(engine::GameObject& root, const char* tag, const CarShape& shape, float speed) {
    root.setTag(tag);
    engine::GameObject* body = Child(root, "Body");
    // The collider sits on the body, so the tag is repeated here and the object that is touched
    // tells the car's kind too.
    body->setTag(tag);
    body->setLayer(PathCarLayers::kCar);
    // A quarter turn about z lays the body's up along the root's x axis and leaves forward alone.
    // Children of the body are placed in this turned frame, so their y is height above the ground.
    body->transform().setLocalEulerAngles({0, 0, 90});
    // A copy, so the shape's own style stays as it was. Length and width are overwritten to make
    // the model fit the box; the height goes to the box alone.
    engine::CarModelStyle style = shape.style;
    style.length = shape.length;
    style.width = shape.width;
    engine::CarModel::build(style).instantiate("Model", &body->transform());
    auto* box = body->addComponent<engine::BoxCollider>();
    box->setSize({shape.width, shape.height, shape.length});
    // Raised by half its height so that it stands on the origin: a 1.3 m high box spans y from 0
    // to 1.3.
    box->setCenter({0, shape.height * 0.5f, 0});
    auto* rigid = body->addComponent<engine::RigidBody>();
    rigid->setMass(shape.mass);
    // With all axes frozen, forces and contacts leave the body where it is; the constraints must
    // be lifted before a crash force can throw it.
    rigid->setConstraints(engine::FreezeAll);

    auto* car = root.addComponent<PathPlayer>();
    car->mCarTransform = body;
    car->mRigidbody = rigid;
    car->mSpeed = speed;
    // Equal to the cruise speed from the start, so the car does not begin at a standstill.
    car->mCurrentSpeed = speed;
    // Read once, here: the manager's instance must be set before a car is built, or the car keeps
    // the older value.
    car->mPathCarManager = PathCarManager::mInstance;
    return {&root, body, car};
}

// In front of the car, as wide as the road's lanes around it.
engine::GameObject* FrontTrigger(const CarParts& parts, const CarShape& shape) {
    // Centred on the nose. For a 3.6 m car the centre is at z = 1.8 and the volume spans 1.2 to
    // 2.4, so it reaches 0.6 m ahead of the body.
    return TriggerVolume(*parts.body, "Trigger", {0, shape.height * 0.5f, shape.length * 0.5f},
                         {shape.width, shape.height, 1.2f});
}

const CarShape kPlayerShape{3.6f, 1.45f, 1.3f, 200.0f, {}};
const CarShape kOpponentShape{3.6f, 1.45f, 1.3f, 200.0f, {}};
const CarShape kPoliceShape{3.8f, 1.5f, 1.3f, 250.0f, {}};
const CarShape kSmallShape{3.0f, 1.3f, 1.2f, 150.0f, {}};
// At three times the player's mass, the same crash force gives a third of the acceleration.
const CarShape kBigShape{6.5f, 2.0f, 2.2f, 600.0f, {}};
}  // namespace

engine::Prefab PathPlayerCarTemplate() {
    return engine::Prefab("PathPlayerCar", [](engine::GameObject& root) {
        const CarParts parts = BuildCar(root, "Player", kPlayerShape, PathCarSpeeds::kPlayer);
        parts.body->addComponent<PathPlayerCollider>()->mPathPlayer = parts.car;
        FrontTrigger(parts, kPlayerShape)->addComponent<PathPlayerTrigger>()->mPathPlayer =
            parts.car;
        // Just under the wheels: it leaves the road when the car takes off.
        engine::GameObject* landing =
            TriggerVolume(*parts.body, "LandingTrigger", {0, -0.15f, 0},
                          {kPlayerShape.width, 0.3f, kPlayerShape.length});
        // Linked both ways, since the car also holds its landing trigger. The volume spans y from
        // -0.3 to 0, directly below the body's box.
        auto* wall = landing->addComponent<PathPlayerWallTrigger>();
        wall->mPathPlayer = parts.car;
        parts.car->mPathPlayerWallTrigger = wall;

        auto* steering = root.addComponent<PathSelectPlayer>();
        steering->mPathPlayer = parts.car;
        parts.car->mPathSelectPlayer = steering;

        // A child of the root, not of the body, so the camera takes on neither the body's quarter
        // turn nor its tumbling in a crash.
        engine::GameObject* rig = Child(root, "CameraRig");
        auto* follow = rig->addComponent<Cam_Follow>();
        parts.car->mCameraFollow = follow;
        parts.car->mMainCamera = rig->addComponent<engine::Camera>();
    });
}

engine::Prefab PathOpponentTemplate() {
    return engine::Prefab("PathOpponent", [](engine::GameObject& root) {
        const CarParts parts =
            BuildCar(root, "NormalCar", kOpponentShape, PathCarSpeeds::kOpponent);
        parts.body->addComponent<PathAICollider>()->mPathAI = parts.car;
        FrontTrigger(parts, kOpponentShape)->addComponent<PathAITrigger>()->mPathAI = parts.car;
        auto* steering = root.addComponent<PathSelectAI>();
        steering->mPathPlayer = parts.car;
        steering->mLayerMask = engine::Layers::bit(PathCarLayers::kCar);
        // 1.9 m, which is 0.1 m past the end of the box, so a ray cast outwards from a check point
        // does not start inside the car's own collider.
        const float front = kOpponentShape.length * 0.5f + 0.1f;
        const float side = kOpponentShape.width * 0.4f;
        const float y = kOpponentShape.height * 0.5f;
        steering->mLeftCheckPoint = Child(*parts.body, "LeftCheckPoint");
        steering->mLeftCheckPoint->transform().setLocalPosition({-side, y, front});
        steering->mRightCheckPoint = Child(*parts.body, "RightCheckPoint");
        steering->mRightCheckPoint->transform().setLocalPosition({side, y, front});
        steering->mLeftBackPoint = Child(*parts.body, "LeftBackPoint");
        steering->mLeftBackPoint->transform().setLocalPosition({-side, y, -front});
        steering->mRightBackPoint = Child(*parts.body, "RightBackPoint");
        steering->mRightBackPoint->transform().setLocalPosition({side, y, -front});
    });
}

engine::Prefab PathPoliceTemplate() {
    return engine::Prefab("PathPolice", [](engine::GameObject& root) {
        CarShape shape = kPoliceShape;
        shape.style.body = engine::Color::rgb255(30, 40, 90);
        const CarParts parts = BuildCar(root, "Police", shape, PathCarSpeeds::kPolice);
        auto* rule = parts.body->addComponent<PathPoliceCollider>();
        rule->mPathPolice = parts.car;
        // The box BuildCar added; the front volume's box is on a child object, so this lookup
        // cannot pick it up.
        rule->mPoliceCollider = parts.body->getComponent<engine::BoxCollider>();
        FrontTrigger(parts, shape)->addComponent<PathPoliceTrigger>()->mPolicePathPlayer =
            parts.car;
        root.addComponent<PathSelectPolice>()->mPathPlayer = parts.car;
    });
}

engine::Prefab PathSmallCarTemplate() {
    return engine::Prefab("PathSmallCar", [](engine::GameObject& root) {
        // Copied because the shared constant must keep its default style. This kind gets no front
        // volume and no steering, just its contact rule.
        CarShape shape = kSmallShape;
        shape.style.body = engine::Color::rgb255(80, 170, 90);
        const CarParts parts = BuildCar(root, "SmallThing", shape, PathCarSpeeds::kSmallCar);
        auto* rule = parts.body->addComponent<PathSmallCarCollider>();
        rule->mSmallCarPathPlayer = parts.car;
        rule->mSmallCarMeshCollider = parts.body->getComponent<engine::BoxCollider>();
    });
}

engine::Prefab PathBigCarTemplate(int variant) {
    static const engine::Color kLooks[kPathBigCarVariants] = {engine::Color::rgb255(230, 160, 40),
                                                              engine::Color::rgb255(90, 120, 200),
                                                              engine::Color::rgb255(200, 200, 190)};
    // The double modulo brings negative variants into range as well: 4 gives look 1, and -1 gives
    // (-1 + 3) % 3 = 2.
    const engine::Color look =
        kLooks[((variant % kPathBigCarVariants) + kPathBigCarVariants) % kPathBigCarVariants];
    // The colour is captured by value because the function outlives this call. The name keeps the
    // variant as passed, before wrapping.
    return engine::Prefab("PathBigCar" + std::to_string(variant), [look](engine::GameObject& root) {
        CarShape shape = kBigShape;
        shape.style.body = look;
        const CarParts parts = BuildCar(root, "BigThing", shape, PathCarSpeeds::kBigCar);
        auto* rule = parts.body->addComponent<PathBigCarCollider>();
        rule->mPathPlayer = parts.car;
        rule->mBigCarCollider = parts.body->getComponent<engine::BoxCollider>();
    });
}

engine::Prefab PathSpeedPropTemplate() {
    return engine::Prefab("PathSpeedProp", [](engine::GameObject& root) {
        auto* prop = root.addComponent<PathSpeedProp>();
        engine::GameObject* pickup = Child(root, "SpeedUp");
        pickup->setTag("SpeedProp");
        pickup->setLayer(PathCarLayers::kIgnoreRaycast);
        // Upright in the path's frame, like a car body.
        pickup->transform().setLocalEulerAngles({0, 0, 90});
        auto* box = pickup->addComponent<engine::BoxCollider>();
        // Half of the 1.2 m size, so the volume rests on the ground. The visible 0.8 m box shares
        // this centre, which lets the pickup trigger 0.2 m beyond its sides.
        box->setCenter({0, 0.6f, 0});
        box->setSize({1.2f, 1.2f, 1.2f});
        box->setTrigger(true);
        engine::GameObject* look = Child(*pickup, "Look");
        look->transform().setLocalPosition({0, 0.6f, 0});
        look->addComponent<engine::MeshRenderer>(
            engine::Primitives::box({0.8f, 0.8f, 0.8f}, engine::Color::rgb255(60, 200, 255)),
            nullptr);
        prop->mSpeedUpTransform = pickup;
    });
}
