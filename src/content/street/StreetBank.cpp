// The bank block: the bank the getaway car breaks out of, its five looks, the parked police and
// the break-out sequence, then the first stretch of street.
#include <string>

#include "content/ProceduralClips.h"
#include "content/street/StreetBlockParts.h"
#include "content/street/StreetBlocks.h"
#include "content/street/StreetCars.h"
#include "content/street/StreetPolice.h"
#include "content/street/StreetScenery.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "modes/street/BankCarfreezed.h"
#include "modes/street/StreeBlock.h"
#include "modes/street/StreeBlockStart.h"
#include "race/CarDecor.h"

namespace {
using engine::Color;
using engine::Mat4;
using engine::Primitives;
using engine::Quat;
using engine::Vec3;

// The length covers just the street ahead of the origin. The hall lies at negative z and is not
// counted in it.
constexpr float kBankStreetLength = 60.0f;
constexpr float kBankDepth = 22.0f;  // the hall runs from z = -kBankDepth to the front
constexpr float kBankFront = -1.0f;  // z of the front the car breaks through
constexpr float kBankHalfWidth = 12.0f;
constexpr float kBankHeight = 12.0f;
constexpr float kInsideStart = -8.0f;  // where the car waits in the hall
// This is the last BreakOutPoint key of the break-out and the pose held afterwards, 4 metres past
// the front at z = -1.
constexpr float kOutside = 3.0f;       // where the break-out leaves it

// The five looks of the bank: stone, sandstone, brick, marble, night blue.
const Color kBankLooks[] = {Color::rgb255(200, 196, 186), Color::rgb255(214, 186, 130),
                            Color::rgb255(170, 90, 70), Color::rgb255(236, 236, 240),
                            Color::rgb255(70, 90, 140)};

// Places a part without turning or scaling it. The walls and columns below are placed by their
// middle, hence the half heights in their y.
Mat4 At(Vec3 p) {
    return Mat4::trs(p, Quat::identity(), Vec3::one());
}

// The hall: back and side walls, roof, columns beside the front and a sign; drawn white so the
// look's material gives it its colour.
std::shared_ptr<engine::Mesh> BankBody() {
    engine::MeshBuilder b;
    const Color white = Color::white();
    // With the front at -1 and a depth of 22, the middle is z = -12 and the back wall stands at z
    // = -23.
    const float centreZ = kBankFront - kBankDepth * 0.5f;
    b.append(*Primitives::box({kBankHalfWidth * 2, kBankHeight, 1.0f}, white),
             At({0, kBankHeight * 0.5f, kBankFront - kBankDepth}));
    for (float side : {-1.0f, 1.0f})
        b.append(*Primitives::box({1.0f, kBankHeight, kBankDepth}, white),
                 At({side * kBankHalfWidth, kBankHeight * 0.5f, centreZ}));
    // The slab is 1.2 thick and centred at 12.6, so its underside rests on the walls at 12. The
    // extra 2 metres give an overhang of 1 metre on each side.
    b.append(*Primitives::box({kBankHalfWidth * 2 + 2, 1.2f, kBankDepth + 2}, white),
             At({0, kBankHeight + 0.6f, centreZ}));
    // Columns fall at x = -10.5, -7.5 and so on up to 10.5. The end value of 10.6 leaves a little
    // slack, so rounding cannot drop the last one. Those within the road's half width are skipped,
    // which keeps the car's way out clear.
    for (float x = -kBankHalfWidth + 1.5f; x <= kBankHalfWidth - 1.4f; x += 3.0f) {
        if (std::abs(x) < kRoadHalfWidth) continue;
        b.append(*Primitives::cylinder(0.5f, kBankHeight, 10, white),
                 At({x, kBankHeight * 0.5f, kBankFront + 0.8f}));
    }
    // The sign spans y = 9 to 12 and closes the gap above the glass, which BankFront makes
    // kBankHeight - 3 = 9 metres high. Change both heights together.
    b.append(*Primitives::box({kRoadHalfWidth * 2 + 2, 3.0f, 1.2f}, white),
             At({0, kBankHeight - 1.5f, kBankFront + 0.2f}));
    return b.build();
}

// The glass front and doors between the columns; the break-out knocks it out.
std::shared_ptr<engine::Mesh> BankFront() {
    engine::MeshBuilder b;
    b.append(*Primitives::box({kRoadHalfWidth * 2, kBankHeight - 3.0f, 0.3f},
                              Color::rgb255(90, 130, 160)),
             At({0, (kBankHeight - 3.0f) * 0.5f, kBankFront}));
    // The bar is set 0.05 forward and is slightly deeper than the glass, so it stands out on the
    // street side instead of sharing the glass's surface.
    b.append(*Primitives::box({3.0f, 0.8f, 0.35f}, Color::rgb255(230, 190, 60)),
             At({0, kBankHeight - 4.0f, kBankFront + 0.05f}));
    return b.build();
}

engine::ParticleSystem* Debris(engine::GameObject& parent, float x) {
    engine::GameObject* o = AddChild(parent, "BreakOutDebris", {x, 1.5f, kBankFront});
    auto* debris = o->addComponent<engine::ParticleSystem>();
    // The burst must wait for the break-out, so it neither starts by itself nor repeats.
    debris->playOnAwake = false;
    debris->looping = false;
    debris->duration = 0.4f;
    // At 120 a second for 0.4 seconds, one emitter throws about 48 pieces.
    debris->emissionRate = 120.0f;
    debris->startSpeedMin = 6.0f;
    debris->startSpeedMax = 12.0f;
    debris->coneAngle = 50.0f;
    debris->gravityModifier = 1.0f;
    debris->startColor = Color::rgb255(200, 220, 235);
    debris->endColor = Color::rgb255(160, 160, 160, 0);
    return debris;
}

// "StartGame" plays the break-out: the car rolls from the hall through the front, which
// shatters, and the car is handed over; "Reset" puts the hall back.
engine::AnimatorController BreakOutController() {
    const Vec3 inside{0, 0, kInsideStart};
    const Vec3 outside{0, 0, kOutside};
    engine::AnimationClip idle;
    // The names in the clips are those of children of the object holding the Animator, so they
    // must match the ones StartSequence gives. Keying Front as active here is what brings the
    // glass back after a reset.
    idle.position("BreakOutPoint", {{0, inside}}).active("Front", {{0, true}});
    engine::AnimationClip breakOut;
    // The car covers 7 metres to the front by kBankBreakOutSeconds, and the same constant hides
    // the glass and fires OnBreakOut, so all three coincide. It has to stay below 1.6 to keep the
    // position keys in order. The extra 0.1 in the length puts OnAnimationFinish inside the clip
    // rather than on its very end.
    breakOut
        .position("BreakOutPoint",
                  {{0, inside}, {kBankBreakOutSeconds, {0, 0, kBankFront}}, {1.6f, outside}})
        .active("Front", {{0, true}, {kBankBreakOutSeconds, false}})
        .event(kBankBreakOutSeconds, "OnBreakOut")
        .event(kBankStartSeconds, "OnAnimationFinish")
        .length(kBankStartSeconds + 0.1f);
    // Holds the values the break-out ends with, so the change of state moves nothing.
    engine::AnimationClip out;
    out.position("BreakOutPoint", {{0, outside}}).active("Front", {{0, false}});
    engine::AnimatorController c;
    c.state("Idle").clip(idle);
    c.state("BreakOut").clip(breakOut);
    c.state("Out").clip(out);
    c.transition(engine::AnimatorController::kAnyState, "BreakOut", "StartGame");
    // Starting from any state lets a reset cut into a running break-out as well as follow a
    // finished one.
    c.transition(engine::AnimatorController::kAnyState, "Idle", "Reset");
    // Exit time 1 is the end of the clip, which comes after both of its events.
    c.transition("BreakOut", "Out", "").exitTime(1.0f);
    return c;
}

void StartSequence(engine::GameObject& bank) {
    // Everything the sequence moves, hides or looks from hangs under this one holder, because the
    // Animator added to it below finds its targets by child name.
    engine::GameObject* holder = AddChild(bank, "BankStart");
    auto* start = holder->addComponent<StreeBlockStart>();
    start->mBreakOutPoint = AddChild(*holder, "BreakOutPoint", {0, 0, kInsideStart});
    engine::GameObject* camera = AddChild(*holder, "CameraPoint", {9, 5, 16});
    // From (9, 5, 16) this direction leads to (0, 1, -6), a point on the car's path inside the
    // hall. If the camera point moves, the direction has to be worked out again.
    camera->transform().setRotation(Quat::lookRotation(Vec3{-9, -4, -22}.normalized()));
    start->mCameraPoint = camera;
    start->mFinishPoint = AddChild(*holder, "PoliceSetPoint", {0, 0, 14});
    start->mStreeBankCar = StreetBankPoliceSetTemplate();
    start->mBreakClip = ProceduralClips::crash();
    engine::GameObject* front = AddChild(*holder, "Front");
    front->addComponent<engine::MeshRenderer>(BankFront(), nullptr);
    for (float x : {-3.0f, 0.0f, 3.0f})
        start->mBreakOutParticle.emplace_back(Debris(*holder, x));
    auto* animator = holder->addComponent<engine::Animator>();
    animator->setController(BreakOutController());
    start->mAnimator = animator;
}
}  // namespace

engine::Prefab StreetBankBlockTemplate() {
    // The local static is built on the first call, and later calls return the same prefab.
    static const engine::Prefab prefab("StreetBankBlock", [](engine::GameObject& root) {
        StreeBlock& block = BlockRoot(root, "bank", kBankStreetLength, {}, 7u);
        block.mIsStartStreetBlock = true;
        // Props start past the break-out. The first on either side comes at least 7 metres after
        // 12, so beyond z = 19 and clear of the police point at 14.
        StreetProps(root, 12.0f, kBankStreetLength - 4.0f, 7u);
        // The hall's floor and walls.
        engine::GameObject* floor =
            AddChild(root, "BankFloor", {0, -0.5f, kBankFront - kBankDepth * 0.5f});
        floor->setTag("Ground");
        // The box is 1 metre thick and centred at -0.5, so its top is level with y = 0. It runs
        // from z = -24 to 0 and so carries the car from the hall to the start of the street.
        floor->addComponent<engine::BoxCollider>()->setSize(
            {kBankHalfWidth * 2, 1.0f, kBankDepth + 2});
        AddPart(root, "BankFloorTiles",
                Primitives::box({kBankHalfWidth * 2 - 1, 0.05f, kBankDepth}),
                {0, 0.02f, kBankFront - kBankDepth * 0.5f}, Color::rgb255(150, 140, 120));
        engine::GameObject* body = AddChild(root, "Bank");
        auto* renderer = body->addComponent<engine::MeshRenderer>(
            BankBody(), engine::Material::make(kBankLooks[0]));
        block.mCurrentBank = renderer;
        // The bound must equal the number of entries in kBankLooks. A look draws nothing: it is
        // inactive, and its renderer has a material but no mesh.
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* look = AddChild(root, "BankLook" + std::to_string(i));
            AddChild(*look, "Materials")
                ->addComponent<engine::MeshRenderer>(nullptr,
                                                     engine::Material::make(kBankLooks[i]));
            look->setActive(false);
            block.mBankList.emplace_back(look);
        }
        // BlockRoot has already laid points at 0, 30 and 60. Inserting -8 and then -20 at the
        // front gives -20, -8, 0, 30, 60, so the path still runs forwards; swapping the two would
        // make it double back.
        for (float z : {-8.0f, -20.0f})
            block.mCamaraPath.insert(block.mCamaraPath.begin(),
                                     AddChild(root, "CameraPath", {0, 0, z}));
        StartSequence(root);
        // Past the thrown police: from here on they lie where they landed.
        StreetVolume(root, "BankCarFreezeVolume", {0, 0, kBankStreetLength - 6.0f},
                     {kBuildingLine * 2, 6.0f, 2.0f})
            ->addComponent<BankCarfreezed>();
    });
    return prefab;
}
