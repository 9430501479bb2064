// The street's police cars, their pools and the bank's parked set.
#include "content/street/StreetPolice.h"

#include <string>

#include "content/ProceduralClips.h"
#include "content/street/StreetCars.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Primitives.h"
#include "modes/street/PoliceFrontHitPlayer.h"
#include "modes/street/PoliceManager.h"
#include "modes/street/PoliceSideToHitPlayer.h"
#include "modes/street/StreeBankCar.h"
#include "modes/street/VehiclePolice.h"
#include "modes/street/VehiclePolice2.h"
#include "race/CarDecor.h"
#include "race/CarShadow.h"
#include "race/RaceLayers.h"

namespace {
using engine::Color;
using engine::Vec3;

// A tier's look: patrol cars in black and white, then the blue highway patrol, then the black
// armoured units; the road-block cars are taller vans with striped barriers on their bumpers.
struct PoliceLook {
    // The chase shape of the first tier also serves the cars parked at the bank, with a lower
    // mass.
    CarShape chase;
    CarShape block;
    Color stripe;
    float flashSeconds;  // one red-blue cycle of the light bar
};
// Row t - 1 belongs to tier t. Chase cars weigh 250, 280 and 330, more than the small traffic's
// 200 and less than the big traffic's 900, and the lights flash faster with every tier.
const PoliceLook kLooks[kPoliceTiers] = {
    {{{4.0f, 1.6f, 1.4f},
      250.0f,
      CarStyle(Color::rgb255(245, 245, 245), Color::rgb255(20, 20, 24))},
     {{4.4f, 1.8f, 1.8f},
      250.0f,
      CarStyle(Color::rgb255(240, 240, 240), Color::rgb255(30, 30, 36))},
     Color::rgb255(20, 20, 24),
     0.5f},
    {{{4.2f, 1.65f, 1.35f},
      280.0f,
      CarStyle(Color::rgb255(30, 70, 170), Color::rgb255(235, 240, 250))},
     {{4.6f, 1.9f, 1.9f},
      280.0f,
      CarStyle(Color::rgb255(30, 64, 160), Color::rgb255(220, 228, 245))},
     Color::rgb255(250, 210, 40),
     0.4f},
    {{{4.4f, 1.75f, 1.4f},
      330.0f,
      CarStyle(Color::rgb255(26, 26, 30), Color::rgb255(70, 74, 82), 0.44f)},
     {{5.2f, 2.2f, 2.4f},
      450.0f,
      CarStyle(Color::rgb255(34, 36, 40), Color::rgb255(90, 94, 100), 0.46f)},
     Color::rgb255(220, 30, 30),
     0.25f},
};

// The bar's red and blue lamps take turns for as long as the car is in play.
void FlashingLightBar(engine::GameObject& car, const CarShape& shape, float cycle) {
    // Has to come before the search below, which uses its result unchecked and so needs a child
    // named "LightBar".
    AddLightBar(car, CarRoof(shape.style));
    auto* animator =
        car.transform().find("LightBar")->gameObject().addComponent<engine::Animator>();
    engine::AnimationClip flash;
    // Each lamp is lit for half the cycle: at 0.5 seconds red burns from 0 to 0.25 and blue from
    // 0.25 to 0.5. The names are looked up below the light bar, where the animator sits.
    flash.active("LampRed", {{0, true}, {cycle * 0.5f, false}})
        .active("LampBlue", {{0, false}, {cycle * 0.5f, true}})
        .length(cycle)
        .loop();
    engine::AnimatorController controller;
    controller.state("Flash").clip(flash);
    animator->setController(controller);
}

// A stripe or chevron band along both flanks.
void Flanks(engine::GameObject& model, const CarShape& shape, Color color, float height) {
    // The band is 0.04 thick and centred 0.02 outside the car's half width, so its inner face lies
    // on the flank: a car 1.6 wide gets it from 0.80 to 0.84.
    for (float side : {-1.0f, 1.0f})
        AddPart(model, "Stripe", engine::Primitives::box({0.04f, height, shape.size.length * 0.8f}),
                {side * (shape.size.width * 0.5f + 0.02f), 0.7f, 0}, color);
}

// A road-block car's striped barriers across both bumpers: orange and white, read from afar.
void Barriers(engine::GameObject& model, const CarShape& shape) {
    // Reaches 0.15 past the car on either side. A van 1.8 wide gets a barrier of 2.1, made of six
    // stripes of 0.35.
    const float w = shape.size.width + 0.3f;
    constexpr int kStripes = 6;
    for (float end : {-1.0f, 1.0f}) {
        for (int i = 0; i < kStripes; ++i) {
            // Centres of equal stripes laid edge to edge: for a width of 2.1 they run from -0.875
            // to 0.875.
            const float x = -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / kStripes;
            AddPart(model, "Barrier", engine::Primitives::box({w / kStripes, 0.35f, 0.12f}),
                    {x, 0.45f, end * (shape.size.length * 0.5f + 0.1f)},
                    i % 2 == 0 ? Color::rgb255(255, 120, 20) : Color::rgb255(250, 250, 250));
        }
    }
}

// What chase, road-block and parked cars have in common. It adds no police behaviour; the callers
// do that afterwards and rely on the rigid body made here.
engine::GameObject& PoliceBody(engine::GameObject& root, const std::string& key,
                               const CarShape& shape, const PoliceLook& look) {
    root.setTag("Police");
    root.setLayer(RaceLayers::kCar);
    StreetCarBox(root, shape.size);
    AddCarShadow(root, shape.size);
    auto* body = root.addComponent<engine::RigidBody>();
    body->setMass(shape.mass);
    // With its height frozen too, a car stays at the level it was placed at: no hit can lift it
    // and gravity cannot pull it down.
    body->setConstraints(engine::FreezeRotation | engine::FreezePositionY);
    engine::GameObject* model = StreetCarModel(root, key, shape);
    // The key picks the band's height as well as the model, so a road-block key must go on
    // starting with "block" to keep the broad band.
    Flanks(*model, shape, look.stripe, key.starts_with("block") ? 0.4f : 0.18f);
    FlashingLightBar(root, shape, look.flashSeconds);
    return root;
}

// Adds a child that senses and does not push: its box is a trigger, on a layer apart from the car
// bodies. The caller puts the component that answers to it on the returned object.
engine::GameObject* Volume(engine::GameObject& car, const char* name, Vec3 at, Vec3 size) {
    engine::GameObject* volume = AddChild(car, name, at);
    volume->setLayer(kPoliceVolumeLayer);
    auto* box = volume->addComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setTrigger(true);
    return volume;
}

// Gives either police class its shared settings, so Police must have all the members set here.
// Call it after PoliceBody, which adds the rigid body fetched below.
template <class Police>
Police& Rules(engine::GameObject& root, int tier) {
    auto* police = root.addComponent<Police>();
    police->mRigidBody = root.getComponent<engine::RigidBody>();
    police->mLevel = tier;
    police->mDeathClip = ProceduralClips::crash();
    police->mBreakClip = ProceduralClips::brake();
    police->mHitVehicleClip = ProceduralClips::hit();
    return *police;
}

// Clamps instead of wrapping: 0 becomes 1 and 5 becomes 3, so a tier beyond the last keeps getting
// the toughest cars.
int Tier(int tier) {
    return tier < 1 ? 1 : (tier > kPoliceTiers ? kPoliceTiers : tier);
}
}  // namespace

engine::Prefab StreetChasePoliceTemplate(int tier) {
    // Filled in order of tier on the first call, which is why the lookup at the end subtracts one.
    static const std::vector<engine::Prefab> prefabs = [] {
        std::vector<engine::Prefab> all;
        for (int t = 1; t <= kPoliceTiers; ++t)
            all.emplace_back(
                "StreetChasePolice" + std::to_string(t), [t](engine::GameObject& root) {
                    const PoliceLook& look = kLooks[t - 1];
                    const CarSize& size = look.chase.size;
                    PoliceBody(root, "chase" + std::to_string(t), look.chase, look);
                    VehiclePolice& police = Rules<VehiclePolice>(root, t);
                    // Beside the car on both sides, clear of the road.
                    auto* side = Volume(root, "SideVolume", {0, size.height * 0.5f + 0.3f, 0},
                                        {size.width + 5.0f, size.height * 0.6f, size.length})
                                     ->addComponent<PoliceSideToHitPlayer>();
                    // The car and its side volume point at each other, so both links must be set.
                    // On the first tier the volume is 6.6 wide, 2.5 beyond either flank, and spans
                    // y 0.58 to 1.42.
                    side->mPoliceCar = &police;
                    police.mPoliceSideToHitPlayer = side;
                    // For a car 4.0 long the volume spans z 2.1 to 3.1, starting 0.1 ahead of the
                    // nose. It is narrower than the car, so it senses what is straight ahead and
                    // not what is alongside.
                    Volume(root, "FrontVolume",
                           {0, size.height * 0.5f + 0.3f, size.length * 0.5f + 0.6f},
                           {size.width * 0.8f, size.height * 0.6f, 1.0f})
                        ->addComponent<PoliceFrontHitPlayer>()
                        ->mRigidbody = police.mRigidBody;
                });
        return all;
    }();
    return prefabs[static_cast<std::size_t>(Tier(tier) - 1)];
}

engine::Prefab StreetBlockPoliceTemplate(int tier) {
    static const std::vector<engine::Prefab> prefabs = [] {
        std::vector<engine::Prefab> all;
        for (int t = 1; t <= kPoliceTiers; ++t)
            all.emplace_back(
                "StreetBlockPolice" + std::to_string(t), [t](engine::GameObject& root) {
                    const PoliceLook& look = kLooks[t - 1];
                    engine::GameObject& body =
                        PoliceBody(root, "block" + std::to_string(t), look.block, look);
                    // Relies on the child name "Model" that StreetCarModel gives. Hung under the
                    // model, the barriers move with it.
                    Barriers(body.transform().find("Model")->gameObject(), look.block);
                    // Road-block cars get the shared settings but neither the side nor the front
                    // volume of the chase cars.
                    Rules<VehiclePolice2>(root, t);
                });
        return all;
    }();
    return prefabs[static_cast<std::size_t>(Tier(tier) - 1)];
}

engine::Prefab StreetBankPoliceSetTemplate() {
    static const engine::Prefab prefab("StreetBankPoliceSet", [](engine::GameObject& root) {
        const PoliceLook& look = kLooks[0];
        auto* set = root.addComponent<StreeBankCar>();
        // Along both kerbs, nosed toward the bank: the way out stays open down the middle.
        // Light, so that the break-out throws them and one left in the way is knocked aside.
        CarShape parked = look.chase;
        // Changes the mass of a copy, so the tier's own look stays as it is. Size and style are
        // untouched, which is why the cars can share the model key "chase1".
        parked.mass = 150.0f;
        // The three numbers are x, z and an extra turn in degrees.
        const float spots[][3] = {{-4.6f, 0, 30.0f}, {4.6f, 2.0f, -32.0f}, {-4.4f, 9.0f, 20.0f}};
        int n = 0;
        for (const auto& spot : spots) {
            engine::GameObject* car =
                AddChild(root, "ParkedPolice" + std::to_string(n++), {spot[0], 0, spot[1]});
            // The half turn points the car back along the street and the extra turn sets it askew:
            // 30 gives a yaw of 210 and -32 gives 148.
            car->transform().setLocalEulerAngles({0, 180.0f + spot[2], 0});
            PoliceBody(*car, "chase1", parked, look);
            auto* body = car->getComponent<engine::RigidBody>();
            // Undoes the freeze set by PoliceBody, so it must follow that call; otherwise the cars
            // could slide but never tumble or leave the ground.
            body->setConstraints(engine::FreezeNone);
            set->mPoliceCar.emplace_back(body);
        }
    });
    return prefab;
}

// The pooled cars become children of parent, beside the "PoliceManager" object and not below it.
PoliceManager* BuildPoliceDispatch(engine::Transform& parent, int carsPerTier) {
    engine::GameObject* holder = AddChild(parent.gameObject(), "PoliceManager");
    auto* police = holder->addComponent<PoliceManager>();
    police->mLoopClip = ProceduralClips::siren();
    for (int tier = 1; tier <= kPoliceTiers; ++tier) {
        // Adds carsPerTier cars of both kinds for every tier: 4 gives 12 in each list, 24 in all,
        // and 0 leaves both lists empty. The lists run in order of tier, so with 4 the first tier
        // holds places 0 to 3.
        for (int i = 0; i < carsPerTier; ++i) {
            engine::GameObject* chase = StreetChasePoliceTemplate(tier).instantiate(&parent);
            // Switched off as soon as it is built, so it stays out of play until something
            // activates it.
            chase->setActive(false);
            police->mPoliceList.emplace_back(chase->getComponent<VehiclePolice>());
            engine::GameObject* block = StreetBlockPoliceTemplate(tier).instantiate(&parent);
            block->setActive(false);
            police->mPolice2List.emplace_back(block->getComponent<VehiclePolice2>());
        }
    }
    return police;
}
