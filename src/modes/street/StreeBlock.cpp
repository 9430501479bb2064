// A street block's traffic layout choice and spawning, and the bank's change of look.
#include "modes/street/StreeBlock.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "modes/street/StreeBlockLayoutSet.h"
#include "modes/street/StreeManager.h"
#include "modes/street/VehicleNormal.h"

namespace {
// SetupBlock draws a layout from a range that widens with the builder's counter, switches the
// others off and has Spawn fill its points with the current stage's vehicles. ChangeBank works
// apart from this and moves the bank's material on by one look per call.
constexpr int kCounterPerLayout = 2;  // one more layout may be drawn every two blocks
constexpr int kBankLooks = 5;
const engine::Vec3 kBigTrafficEuler{0, 90, 0};

// Puts count copies of templates drawn at random on points drawn at random, each point used
// once; stops early when the points run out.
std::vector<VehicleNormal*> Spawn(const std::vector<engine::Ref<engine::GameObject>>& points,
                                  const std::vector<engine::Prefab>& templates, int count,
                                  engine::Vec3 euler) {
    std::vector<VehicleNormal*> cars;
    std::vector<engine::GameObject*> free;
    for (const engine::Ref<engine::GameObject>& point : points) {
        // Unset points are dropped first, so no draw can land on one.
        if (point) free.push_back(point.get());
    }
    if (templates.empty()) return cars;
    for (int i = 0; i < count && !free.empty(); ++i) {
        // Indexing with the draw relies on range leaving out its upper end.
        const engine::Prefab& chosen = templates[static_cast<std::size_t>(
            engine::Random::range(0, static_cast<int>(templates.size())))];
        const auto at =
            static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(free.size())));
        engine::GameObject* car = chosen.instantiate(&free[at]->transform());
        car->transform().setLocalPosition({});
        car->transform().setLocalEulerAngles(euler);
        // A copy without a VehicleNormal still stands on its point but is not returned, so the
        // caller sets nothing on it.
        if (auto* traffic = car->getComponent<VehicleNormal>()) cars.push_back(traffic);
        // Keeps two cars off one point; with 3 points and a count of 5, the loop ends after 3
        // cars.
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return cars;
}
}  // namespace

void StreeBlock::SetupBlock() {
    if (mLayoutList.empty()) return;
    const StreeManager* builder = StreeManager::mInstance;
    const int counter = builder ? builder->mIndex : 0;
    // Counter 7 gives 7 / 2 = 3, a draw among the first three layouts; counters 0 to 3 allow only
    // the first. The clamp needs the non-empty list checked above, or its upper bound would fall
    // below 1.
    const int candidates =
        std::clamp(counter / kCounterPerLayout, 1, static_cast<int>(mLayoutList.size()));
    mCurrentSetIndex = engine::Random::range(0, candidates);
    for (std::size_t i = 0; i < mLayoutList.size(); ++i) {
        if (mLayoutList[i])
            mLayoutList[i]->gameObject().setActive(static_cast<int>(i) == mCurrentSetIndex);
    }
    const VehicleBronConfig* stage = builder ? builder->CurrentStage() : nullptr;
    StreeBlockLayoutSet* layout = mLayoutList[static_cast<std::size_t>(mCurrentSetIndex)].get();
    // The chosen layout is already showing; without a stage it simply gets no traffic.
    if (!stage || !layout) return;
    for (VehicleNormal* car :
         Spawn(layout->mVehiclePoint, stage->mVehicleGroup, stage->mNumber, {})) {
        car->mSpeed = static_cast<float>(stage->mSpeed);
        car->mIsBigVehicle = false;
    }
    // The returned cars are ignored, so big traffic keeps the speed and flag its prefab came with.
    Spawn(layout->mBigVehiclePoint, stage->mBigVehicleGroup, stage->mBigNumber, kBigTrafficEuler);
}

void StreeBlock::ChangeBank() {
    if (mCount >= 0 && mCount < static_cast<int>(mBankList.size()) && mBankList[mCount] &&
        mCurrentBank) {
        engine::Transform& look = mBankList[static_cast<std::size_t>(mCount)]->transform();
        if (look.childCount() > 0) {
            if (auto* renderer = look.child(0)->gameObject().getComponent<engine::MeshRenderer>())
                mCurrentBank->material = renderer->material;
        }
    }
    // Steps on even when no look was applied; from the initial 1 the order is 1, 2, 3, 4, 0.
    mCount = mCount == kBankLooks - 1 ? 0 : mCount + 1;
}
