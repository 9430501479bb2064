// The street's block templates and traffic stages.
#include "content/street/StreetBlocks.h"

#include <string>

#include "content/HitEffectTemplates.h"
#include "content/street/StreetBlockParts.h"
#include "content/street/StreetCars.h"
#include "content/street/StreetHazards.h"
#include "content/street/StreetScenery.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "modes/street/StreeBlock.h"
#include "modes/street/StreeBlockTeachingTrigger.h"
#include "modes/street/VehicleNormal.h"
#include "race/CarDecor.h"

namespace {
using engine::Color;
using engine::Vec3;

// The positions in kRandomBlocks are metres within this length. The farthest spawn point is at
// 112, so shortening the block means moving points too.
constexpr float kRandomLength = 120.0f;
constexpr float kFixedLength = 110.0f;
constexpr float kTeachingLength = 150.0f;
// The gate stands at 50, which leaves 40 metres of street for the car to run on past the finish.
constexpr float kEndLength = 90.0f;

// Spans the street with a volume that carries a number, by which the block's lesson and finish
// triggers are told apart.
void NumberedVolume(engine::GameObject& block, const char* name, float z, int number) {
    StreetVolume(block, name, {0, 0, z}, {kBuildingLine * 2, 6.0f, 2.0f})
        ->addComponent<StreeBlockTeachingTrigger>()
        ->mTriggerID = number;
}

// A gantry over the road: the finish reads at a glance.
void Gate(engine::GameObject& block, float z, Color color) {
    // The posts reach from the ground to 7 metres, and the beam's underside is at 5.9. The gate is
    // only a mesh without a collider, so it stops nothing and detects nothing. The finish is the
    // separate NumberedVolume, which must be given the same z.
    engine::MeshBuilder b;
    for (float side : {-1.0f, 1.0f})
        b.append(*engine::Primitives::box({0.5f, 7.0f, 0.5f}, Color::rgb255(70, 72, 80)),
                 engine::Mat4::trs({side * (kRoadHalfWidth + 0.6f), 3.5f, 0},
                                   engine::Quat::identity(), Vec3::one()));
    b.append(*engine::Primitives::box({kRoadHalfWidth * 2 + 2.0f, 1.4f, 0.4f}, color),
             engine::Mat4::trs({0, 6.6f, 0}, engine::Quat::identity(), Vec3::one()));
    AddChild(block, "Gate", {0, 0, z})->addComponent<engine::MeshRenderer>(b.build(), nullptr);
}

// What waits at a crossing of a random block.
enum class Hazard { None, BigThing, Ambush };

// One row describes a whole random block. small and big are read with the same layout index, so
// they need the same number of lists; a row without crossings still has three empty big lists.
struct RandomBlock {
    // The z of each crossing. The big spawn points and the hazards are written for these same
    // places, so a moved crossing has to be changed in all of them.
    std::vector<float> crossings;
    std::vector<std::vector<SpawnPoint>> small;  // one list per layout
    std::vector<std::vector<SpawnPoint>> big;
    bool night;
    // Matched to crossings by position. For crossings {40, 95} with {Ambush, BigThing}, the ambush
    // is at 40 and the big thing at 95.
    std::vector<Hazard> hazards;  // one per crossing
};

// Every random block has three layouts: sparse, with oncoming cars, and crowded.
const RandomBlock kRandomBlocks[kRandomStreetBlocks] = {
    {{60.0f},
     {LanePoints({30, 70, 100}, {50, 90}), LanePoints({25, 45, 80}, {60, 95, 110}),
      LanePoints({20, 40, 75, 105}, {35, 55, 85, 112})},
     {CrossingPoints({60}, {}), CrossingPoints({}, {60}), CrossingPoints({60}, {60})},
     false,
     {Hazard::BigThing}},
    {{40.0f, 95.0f},
     {LanePoints({20, 60, 110}, {75}), LanePoints({28, 68}, {52, 80, 108}),
      LanePoints({18, 30, 65, 105}, {50, 72, 85, 112})},
     {CrossingPoints({40}, {95}), CrossingPoints({95}, {40}), CrossingPoints({40, 95}, {40})},
     false,
     {Hazard::Ambush, Hazard::BigThing}},
    {{},
     {LanePoints({30, 60, 90}, {45, 75}), LanePoints({20, 50, 100}, {35, 65, 110}),
      LanePoints({15, 35, 55, 80, 100}, {25, 45, 70, 90, 112})},
     {{}, {}, {}},
     true,
     {}},
    {{80.0f},
     {LanePoints({25, 50, 105}, {65}), LanePoints({35, 60}, {45, 100, 112}),
      LanePoints({20, 40, 58, 100}, {30, 50, 65, 110})},
     {CrossingPoints({80}, {}), CrossingPoints({}, {80}), CrossingPoints({80}, {80})},
     false,
     {Hazard::BigThing}},
    {{30.0f, 85.0f},
     {LanePoints({50, 70, 105}, {60}), LanePoints({45, 65}, {55, 75, 110}),
      LanePoints({15, 45, 60, 100}, {50, 70, 105, 112})},
     {CrossingPoints({30}, {85}), CrossingPoints({85}, {30}), CrossingPoints({30, 85}, {85})},
     true,
     {Hazard::Ambush, Hazard::BigThing}},
    {{55.0f},
     {LanePoints({25, 75, 100}, {40, 85}), LanePoints({30, 80}, {42, 70, 105}),
      LanePoints({18, 35, 75, 95, 110}, {28, 45, 80, 100})},
     {CrossingPoints({55}, {}), CrossingPoints({}, {55}), CrossingPoints({55}, {55})},
     false,
     {Hazard::Ambush}},
};

// Levels 1 to 4: where their own cars stand; later levels hold more and some oncoming.
const std::vector<SpawnPoint> kFixedCars[kFixedStreetBlocks] = {
    {{{3, 0, 60}, 0}},
    {{{3, 0, 50}, 0}, {{-3, 0, 85}, 180}},
    {{{-3, 0, 40}, 180}, {{3, 0, 65}, 0}, {{3, 0, 95}, 0}},
    {{{3, 0, 35}, 0}, {{-3, 0, 55}, 180}, {{3, 0, 75}, 0}, {{-3, 0, 100}, 180}},
};
// Indexed by level in step with kFixedCars, so a new level needs an entry in both. The cars there
// are placed clear of these crossings: level 4 has crossings at 45 and 90 and cars at 35, 55, 75
// and 100.
const std::vector<float> kFixedCrossings[kFixedStreetBlocks] = {
    {}, {70.0f}, {55.0f}, {45.0f, 90.0f}};
}  // namespace

engine::Prefab StreetTeachingBlockTemplate() {
    static const engine::Prefab prefab("StreetTeachingBlock", [](engine::GameObject& root) {
        // The lesson has no crossings, and it gets no enter or delete volume as the level and
        // random blocks do.
        StreeBlock& block = BlockRoot(root, "teaching", kTeachingLength, {}, 11u);
        StreetProps(root, 10.0f, kTeachingLength - 10.0f, 11u);
        // At 35 the lesson begins 25 metres before the first car.
        NumberedVolume(root, "LessonVolume", 35.0f, StreeBlockTeachingTrigger::kFirstLesson);
        for (float z : {60.0f, 85.0f, 110.0f}) {
            // The remainder by 4 turns 60, 85 and 110 into 0, 1 and 2, so the three cars are of
            // different variants.
            VehicleNormal* car =
                PlaceCar(root, StreetSmallTrafficTemplate(static_cast<int>(z) % 4), {{3, 0, z}, 0});
            car->mIsTeachingTrigger = false;
            car->mIsTeachingCar = true;
            // The cars are listed in the order the player meets them.
            block.mTeachingBlockCar.emplace_back(car);
        }
        NumberedVolume(root, "FinishVolume", kTeachingLength - 15.0f,
                       StreeBlockTeachingTrigger::kFinish);
        Gate(root, kTeachingLength - 15.0f, Color::rgb255(60, 200, 90));
    });
    return prefab;
}

engine::Prefab StreetFixedBlockTemplate(int index) {
    // The list is built once, on the first call, by a lambda that is run on the spot. Each builder
    // captures i by value, because the loop variable is gone by the time a builder might run
    // later.
    static const std::vector<engine::Prefab> prefabs = [] {
        std::vector<engine::Prefab> all;
        for (int i = 0; i < kFixedStreetBlocks; ++i)
            all.emplace_back(
                "StreetLevelBlock" + std::to_string(i + 1), [i](engine::GameObject& root) {
                    // Levels take seeds from 100 and random blocks from 200, so the two series
                    // stay apart and a block looks the same on each run.
                    const auto seed = static_cast<unsigned>(100 + i);
                    // The last argument makes the fourth level the only one of these set at night.
                    StreeBlock& block = BlockRoot(root, "level" + std::to_string(i + 1),
                                                  kFixedLength, kFixedCrossings[i], seed, i == 3);
                    EntranceAndDelete(block, kFixedLength * 0.5f);
                    StreetProps(root, 10.0f, kFixedLength - 5.0f, seed);
                    for (float crossing : kFixedCrossings[i])
                        CrossingSinks(root, crossing);
                    // Adding the level to the car's index varies the row of cars: the third level,
                    // with i = 2, asks for variants 2, 3 and 4.
                    for (std::size_t c = 0; c < kFixedCars[i].size(); ++c)
                        PlaceCar(root, StreetSmallTrafficTemplate(static_cast<int>(c) + i),
                                 kFixedCars[i][c]);
                });
        return all;
    }();
    // C++ keeps the sign in a remainder, so the second step is needed for negative input. With
    // four blocks, -1 gives -1, then 3, while 5 gives 1.
    return prefabs[static_cast<std::size_t>(((index % kFixedStreetBlocks) + kFixedStreetBlocks) %
                                            kFixedStreetBlocks)];
}

engine::Prefab StreetRandomBlockTemplate(int index) {
    static const std::vector<engine::Prefab> prefabs = [] {
        std::vector<engine::Prefab> all;
        for (int i = 0; i < kRandomStreetBlocks; ++i)
            all.emplace_back("StreetBlock" + std::to_string(i), [i](engine::GameObject& root) {
                // The table has static storage, so the reference stays valid whenever the builder
                // runs.
                const RandomBlock& street = kRandomBlocks[i];
                const auto seed = static_cast<unsigned>(200 + i);
                StreeBlock& block = BlockRoot(root, "street" + std::to_string(i), kRandomLength,
                                              street.crossings, seed, street.night);
                // The volume stands halfway, at 60; the police volume below comes later, at 90.
                EntranceAndDelete(block, kRandomLength * 0.5f);
                StreetProps(root, 8.0f, kRandomLength - 4.0f, seed);
                for (float crossing : street.crossings)
                    CrossingSinks(root, crossing);
                PoliceVolume(root, kRandomLength * 0.75f);
                // Both lengths are checked, so a row with fewer hazards than crossings leaves the
                // rest empty, just as Hazard::None does.
                for (std::size_t c = 0; c < street.crossings.size() && c < street.hazards.size();
                     ++c) {
                    if (street.hazards[c] == Hazard::BigThing)
                        BigThingAt(root, street.crossings[c], i);
                    else if (street.hazards[c] == Hazard::Ambush)
                        AmbushAt(root, street.crossings[c]);
                }
                // Only the length of small is checked here, and big is read with the same index.
                // The three layouts join the block inactive, in the table's order.
                for (std::size_t l = 0; l < street.small.size(); ++l)
                    Layout(block, "Layout" + std::to_string(l), street.small[l], street.big[l]);
            });
        return all;
    }();
    // Wraps as for the levels, so a running count can be passed as it is: with six blocks, 7 gives
    // 1 and -1 gives 5.
    return prefabs[static_cast<std::size_t>(((index % kRandomStreetBlocks) + kRandomStreetBlocks) %
                                            kRandomStreetBlocks)];
}

engine::Prefab StreetEndBlockTemplate() {
    static const engine::Prefab prefab("StreetEndBlock", [](engine::GameObject& root) {
        // The returned block is not needed, as nothing is added to its lists.
        BlockRoot(root, "end", kEndLength, {}, 300u);
        // Props stop at 40, ten metres before the gate, so the finish itself is free of them.
        StreetProps(root, 8.0f, 40.0f, 300u);
        NumberedVolume(root, "FinishVolume", 50.0f, StreeBlockTeachingTrigger::kFinish);
        Gate(root, 50.0f, Color::rgb255(60, 200, 90));
    });
    return prefab;
}

std::vector<VehicleBronConfig> StreetTrafficStages() {
    // The three stages exist from the start, so they are filled by index, in rising order of
    // speed.
    std::vector<VehicleBronConfig> stages(3);
    // The first stage keeps to two small variants and one big one.
    stages[0].mVehicleGroup = {StreetSmallTrafficTemplate(0), StreetSmallTrafficTemplate(1)};
    stages[0].mBigVehicleGroup = {StreetBigTrafficTemplate(0)};
    stages[0].mSpeed = 8;
    // The later two stages draw on the same full set of variants and differ only in speed, 10
    // against 13.
    for (int v = 0; v < kSmallTrafficVariants; ++v) {
        stages[1].mVehicleGroup.push_back(StreetSmallTrafficTemplate(v));
        stages[2].mVehicleGroup.push_back(StreetSmallTrafficTemplate(v));
    }
    for (int v = 0; v < kBigTrafficVariants; ++v) {
        stages[1].mBigVehicleGroup.push_back(StreetBigTrafficTemplate(v));
        stages[2].mBigVehicleGroup.push_back(StreetBigTrafficTemplate(v));
    }
    stages[1].mSpeed = 10;
    stages[2].mSpeed = 13;
    return stages;
}
