// The shared pieces of the street's block templates.
#include "content/street/StreetBlockParts.h"

#include <random>

#include "content/HitEffectTemplates.h"
#include "content/street/StreetScenery.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "modes/street/DestoryCar.h"
#include "modes/street/StreeBlock.h"
#include "modes/street/StreeBlockDeleteTrigger.h"
#include "modes/street/StreeBlockEnterTrigger.h"
#include "modes/street/StreeBlockLayoutBigVehicle.h"
#include "modes/street/StreeBlockLayoutPolice.h"
#include "modes/street/StreeBlockLayoutSet.h"
#include "modes/street/TriggerPoliceCreateBlock.h"
#include "modes/street/VehicleNormal.h"
#include "race/CarDecor.h"
#include "race/RaceLayers.h"

namespace {
using engine::Color;
using engine::Vec3;

constexpr float kLane = 3.0f;  // each lane's centre, metres from the axis
constexpr float kVolumeHeight = 6.0f;
constexpr float kCrossingStart = kBuildingLine + 12.0f;  // big cars wait this far out
// The sink is 2 metres wide, so its near face is 3 metres short of the side street's end.
// kSideStreetReach has to be well over 15, or big cars waiting at kCrossingStart would already
// stand in the sink.
constexpr float kSinkAt = kBuildingLine + kSideStreetReach - 2.0f;
constexpr float kBenchMass = 40.0f;
constexpr float kFenceMass = 25.0f;

// Makes an empty marker child whose position and yaw are relative to its parent, so it moves with
// the block.
engine::GameObject* Point(engine::GameObject& parent, const std::string& name, SpawnPoint p) {
    engine::GameObject* o = AddChild(parent, name, p.at);
    o->transform().setLocalEulerAngles({0, p.yaw, 0});
    return o;
}

// Puts the visible mesh on a child, and the collider and body on the root. The root's origin is at
// ground level, so a prop can be placed with y = 0.
void LightProp(engine::GameObject& root, const std::shared_ptr<engine::Mesh>& mesh, Vec3 size,
               float mass) {
    // Lifting the box by half its height puts its bottom on the ground instead of half below it.
    const Vec3 middle{0, size.y * 0.5f, 0};
    AddChild(root, "Model")->addComponent<engine::MeshRenderer>(mesh, nullptr);
    auto* box = root.addComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setCenter(middle);
    root.addComponent<engine::RigidBody>()->setMass(mass);
}
}  // namespace

StreeBlock& BlockRoot(engine::GameObject& root, const std::string& id, float length,
                      const std::vector<float>& crossings, unsigned seed, bool night) {
    // The component belongs to root, so the returned reference is good only while that object
    // lives.
    auto* block = root.addComponent<StreeBlock>();
    block->mStreeID = id;
    block->mStartPoint = AddChild(root, "StartPoint");
    block->mFinishPoint.emplace_back(AddChild(root, "FinishPoint", {0, 0, length}));
    // The points are added from start to finish, and the order matters: the bank block puts its
    // own points in front of them.
    for (float z : {0.0f, length * 0.5f, length})
        block->mCamaraPath.emplace_back(AddChild(root, "CameraPath", {0, 0, z}));
    BuildStreetScenery(root, {length, crossings, seed, night});
    return *block;
}

engine::GameObject* StreetVolume(engine::GameObject& block, const std::string& name, Vec3 at,
                                 Vec3 size) {
    // The position given is the middle of the volume's base, since the box is raised by half its
    // height below. Callers therefore pass y = 0 to have it stand on the road.
    engine::GameObject* volume = AddChild(block, name, at);
    volume->setTag("Trigger");
    // On this layer rays pass the volume by, so a ray looking for cars or ground does not stop at
    // it.
    volume->setLayer(RaceLayers::kIgnoreRaycast);
    auto* box = volume->addComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setCenter({0, size.y * 0.5f, 0});
    // As a trigger the box reports what enters it without blocking it.
    box->setTrigger(true);
    return volume;
}

// The enter trigger is given a pointer back to its block. That is sound because the volume is a
// child of the block's own object. The shown callers pass half the block's length as deleteAt, for
// example 60 for a block of 120.
void EntranceAndDelete(StreeBlock& block, float deleteAt) {
    const Vec3 across{kBuildingLine * 2, kVolumeHeight, 2.0f};
    StreetVolume(block.gameObject(), "EnterVolume", {0, 0, 4.0f}, across)
        ->addComponent<StreeBlockEnterTrigger>()
        ->mStreeBlock = &block;
    StreetVolume(block.gameObject(), "DeleteVolume", {0, 0, deleteAt}, across)
        ->addComponent<StreeBlockDeleteTrigger>();
}

// Places one sink on either side of the street, as wide as the side street, so that a car crossing
// from left or right meets the one opposite after passing the road. Call it for each crossing that
// gets big spawn points.
void CrossingSinks(engine::GameObject& block, float crossing) {
    for (float side : {-1.0f, 1.0f})
        StreetVolume(block, "CrossingSink", {side * kSinkAt, 0, crossing},
                     {2.0f, kVolumeHeight, kSideStreetWidth})
            ->addComponent<DestoryCar>();
}

void PoliceVolume(engine::GameObject& block, float z) {
    engine::GameObject* volume =
        StreetVolume(block, "PoliceVolume", {0, 0, z}, {kBuildingLine * 2, kVolumeHeight, 2.0f});
    // Both components share one volume, so the same car entering it reaches both.
    volume->addComponent<StreeBlockLayoutPolice>();
    volume->addComponent<TriggerPoliceCreateBlock>();
}

StreeBlockLayoutSet& Layout(StreeBlock& block, const std::string& name,
                            const std::vector<SpawnPoint>& small,
                            const std::vector<SpawnPoint>& big) {
    // The spawn points are children of the holder, so switching the holder on or off takes them
    // along.
    engine::GameObject* holder = AddChild(block.gameObject(), name);
    auto* layout = holder->addComponent<StreeBlockLayoutSet>();
    for (const SpawnPoint& p : small)
        layout->mVehiclePoint.emplace_back(Point(*holder, "CarPoint", p));
    for (const SpawnPoint& p : big)
        layout->mBigVehiclePoint.emplace_back(Point(*holder, "BigCarPoint", p));
    // This has to follow the loop that fills mBigVehiclePoint, or the marker would get an empty
    // list. A layout without big cars carries no marker at all.
    if (!big.empty()) {
        auto* marker = holder->addComponent<StreeBlockLayoutBigVehicle>();
        marker->mVehicleList = layout->mBigVehiclePoint;
    }
    holder->setActive(false);
    // Layouts are listed in the order of the calls, so the list's index follows that order.
    block.mLayoutList.emplace_back(layout);
    return *layout;
}

std::vector<SpawnPoint> LanePoints(std::initializer_list<float> right,
                                   std::initializer_list<float> left) {
    // LanePoints({30}, {50}) gives (3, 0, 30) facing along the street and (-3, 0, 50) turned by
    // 180 degrees. All the right lane's points come before the left's, whatever their z.
    std::vector<SpawnPoint> points;
    for (float z : right)
        points.push_back({{kLane, 0, z}, 0});
    for (float z : left)
        points.push_back({{-kLane, 0, z}, 180});
    return points;
}

std::vector<SpawnPoint> CrossingPoints(std::initializer_list<float> fromLeft,
                                       std::initializer_list<float> fromRight) {
    // For a crossing at 60, the left point is at z = 57.5 and the right one at 62.5, so cars from
    // both sides pass 5 metres apart. The yaw is 0 or 180 and not a quarter turn, because that
    // turn is added later; adding it here would turn the cars twice.
    std::vector<SpawnPoint> points;
    for (float z : fromLeft)
        points.push_back({{-kCrossingStart, 0, z - 2.5f}, 0});
    for (float z : fromRight)
        points.push_back({{kCrossingStart, 0, z + 2.5f}, 180});
    return points;
}

VehicleNormal* PlaceCar(engine::GameObject& block, const engine::Prefab& car, SpawnPoint at) {
    // The car hangs under its own marker, which carries the place and the yaw. The prefab must
    // have VehicleNormal on its root, since the lesson block writes through the result without
    // checking it.
    engine::GameObject* point = Point(block, "HeldCarPoint", at);
    return car.instantiate(&point->transform())->getComponent<VehicleNormal>();
}

engine::Prefab BenchPropTemplate() {
    static const engine::Prefab prefab("Bench", [](engine::GameObject& root) {
        engine::MeshBuilder b;
        const Color wood = Color::rgb255(150, 100, 60);
        const Color iron = Color::rgb255(50, 52, 58);
        b.append(*engine::Primitives::box({1.8f, 0.08f, 0.5f}, wood),
                 engine::Mat4::trs({0, 0.45f, 0}, engine::Quat::identity(), Vec3::one()));
        b.append(*engine::Primitives::box({1.8f, 0.4f, 0.06f}, wood),
                 engine::Mat4::trs({0, 0.75f, -0.22f}, engine::Quat::identity(), Vec3::one()));
        for (float x : {-0.8f, 0.8f})
            b.append(*engine::Primitives::box({0.08f, 0.45f, 0.45f}, iron),
                     engine::Mat4::trs({x, 0.22f, 0}, engine::Quat::identity(), Vec3::one()));
        // The collider's height of 0.95 is the top of the backrest: its middle at 0.75 plus half
        // of 0.4.
        LightProp(root, b.build(), {1.8f, 0.95f, 0.55f}, kBenchMass);
    });
    return prefab;
}

engine::Prefab FencePropTemplate() {
    static const engine::Prefab prefab("Fence", [](engine::GameObject& root) {
        engine::MeshBuilder b;
        const Color paint = Color::rgb255(230, 230, 225);
        // The fence is modelled along z, the way the street runs, so StreetProps can set it beside
        // the road without turning it.
        for (float z : {-1.0f, 0.0f, 1.0f})
            b.append(*engine::Primitives::box({0.08f, 1.0f, 0.08f}, paint),
                     engine::Mat4::trs({0, 0.5f, z}, engine::Quat::identity(), Vec3::one()));
        for (float y : {0.4f, 0.85f})
            b.append(*engine::Primitives::box({0.05f, 0.1f, 2.1f}, Color::rgb255(200, 40, 40)),
                     engine::Mat4::trs({0, y, 0}, engine::Quat::identity(), Vec3::one()));
        LightProp(root, b.build(), {0.15f, 1.0f, 2.1f}, kFenceMass);
    });
    return prefab;
}

void StreetProps(engine::GameObject& block, float from, float to, unsigned seed) {
    // One generator feeds all draws in turn, so an added, removed or reordered draw changes
    // everything placed after it. The same seed repeats a layout, though the standard library's
    // distributions may differ between implementations.
    std::mt19937 random(seed);
    const engine::Prefab kinds[] = {HitBoxPropTemplate(),   HydrantPropTemplate(),
                                    TrashbinPropTemplate(), BushPropTemplate(),
                                    BenchPropTemplate(),    FencePropTemplate()};
    // Both ends of an integer distribution can be drawn, hence the size minus one: 0 to 5 for six
    // kinds.
    std::uniform_int_distribution<int> kind(0, static_cast<int>(std::size(kinds)) - 1);
    std::uniform_real_distribution<float> gap(7.0f, 14.0f);
    for (float side : {-1.0f, 1.0f}) {
        // The first gap is added before anything is placed, so nothing stands at from itself. With
        // from = 8 the first prop lies between 15 and 22. Since a gap is at least 7, the loop is
        // sure to end.
        for (float z = from + gap(random); z < to; z += gap(random)) {
            const engine::Prefab& prop = kinds[static_cast<std::size_t>(kind(random))];
            // On the pavement's road edge, where a car sliding over the kerb meets it.
            engine::GameObject* o = prop.instantiate(&block.transform());
            o->transform().setLocalPosition({side * (kRoadHalfWidth - 0.9f), 0, z});
        }
    }
    // A stack of boxes on the road now and then, for the bold.
    for (float z = from + 25.0f; z < to; z += 40.0f) {
        // Drawn once for each stack, so its boxes stay together. For a block with props from 8 to
        // 116, stacks come at z = 33, 73 and 113.
        const float x = std::uniform_real_distribution<float>(-4.0f, 4.0f)(random);
        // The boxes stand on the ground in a zigzag: offsets (0, 0), (0.9, 0.6) and (0, 1.2) in x
        // and z.
        for (int i = 0; i < 3; ++i)
            HitBoxPropTemplate()
                .instantiate(&block.transform())
                ->transform()
                .setLocalPosition(
                    {x + static_cast<float>(i % 2) * 0.9f, 0, z + static_cast<float>(i) * 0.6f});
    }
}
