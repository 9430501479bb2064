// The street builder: which block comes next, where it goes, when the oldest goes, and the
// traffic numbers of the level.
#include "modes/street/StreeManager.h"

#include <string>

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "modes/street/PlayerCamera.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeBlock.h"
#include "modes/street/StreeBlockStart.h"
#include "modes/street/StreeCurrentRace.h"

namespace {
constexpr int kFixedLevels = 4;        // levels 1 to 4 play one fixed block each
constexpr int kBlocksPerStage = 4;     // counter values a traffic stage serves
constexpr int kMostAliveBlocks = 3;    // one more and the oldest goes
constexpr int kFewestAfterDelete = 2;  // the oldest goes only while more are alive
constexpr int kBigCarCap = 4;          // this many or more big cars give kBigCarsOverCap
constexpr int kBigCarsOverCap = 2;

// Division rounded up: 10 by 4 gives 3 and 8 by 4 gives 2. C++ division cuts toward zero, so one
// is added only when there is a remainder and the signs agree; -7 by 2 is already right at -3. A
// zero divisor gives 0, which covers a row without blocks.
int CeilDiv(int a, int b) {
    if (b == 0) return 0;
    const int q = a / b;
    return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}
}  // namespace

StreeManager* StreeManager::mInstance = nullptr;

StreeManager::StreeManager() : mCurrentRace(std::make_unique<StreeCurrentRace>(*this)) {
    mInstance = this;
    CurrentRace::Register(*mCurrentRace);
}

StreeManager::~StreeManager() {
    // Only clears the pointer if it is still this builder's, so a newer builder that has taken the
    // place stays reachable.
    if (mInstance == this) mInstance = nullptr;
}

void StreeManager::start() {
    // The level must be known before the first block is built, since it decides both the template
    // and the traffic numbers.
    ReadGameLevel();
    BuildFirstBlock();
}

void StreeManager::ReadGameLevel() {
    if (DataManager::mInstance)
        mGameLevel = DataManager::mInstance->GetAccountInt("Account.GameLevel");
}

StreeBlock* StreeManager::PlaceBlock(const engine::Prefab& block, const StreeBlock& anchor) {
    if (!block) return nullptr;
    engine::GameObject* copy = block.instantiate(anchor.transform().parent());
    auto* placed = copy->getComponent<StreeBlock>();
    if (!placed) {
        engine::Log::warning("StreeManager: template " + block.name() + " holds no StreeBlock");
        engine::destroy(copy);
        return nullptr;
    }
    // The new block joins at the anchor's first finish point, or at the anchor's own position when
    // it has none.
    const engine::Vec3 anchorPoint = anchor.mFinishPoint.empty() || !anchor.mFinishPoint[0]
                                         ? anchor.transform().position()
                                         : anchor.mFinishPoint[0]->transform().position();
    const engine::Vec3 startOffset =
        placed->mStartPoint ? placed->mStartPoint->transform().localPosition() : engine::Vec3{};
    // Shifts the block so that its start point lands on the anchor point: an anchor at z 200 and a
    // start point at local z -50 put the block at 250. The local offset is used as it stands, so
    // the start point must sit directly under a block root without rotation or scale.
    copy->transform().setPosition(anchorPoint - startOffset);
    return placed;
}

void StreeManager::BuildFirstBlock() {
    ResetVehicleBornList();
    if (!mBankBlock) return;
    const engine::Prefab* chosen = nullptr;
    // Level 0 plays the teaching block, levels 1 to 4 take entries 0 to 3 of the fixed list, and
    // from 5 on a template is drawn at random. An empty or short list leaves nothing chosen and
    // the street without a block.
    if (mGameLevel <= 0) {
        chosen = &mTeachingBlockTemplate;
    } else if (mGameLevel <= kFixedLevels) {
        if (mGameLevel - 1 < static_cast<int>(mStreeBlockLevel.size()))
            chosen = &mStreeBlockLevel[static_cast<std::size_t>(mGameLevel - 1)];
    } else if (!mBlockTemplate.empty()) {
        chosen = &mBlockTemplate[static_cast<std::size_t>(
            engine::Random::range(0, static_cast<int>(mBlockTemplate.size())))];
    }
    StreeBlock* block = chosen ? PlaceBlock(*chosen, *mBankBlock) : nullptr;
    if (!block) return;
    block->mIndex = mIndex;
    if (mGameLevel <= 0)
        mTeachingBlock = block;
    else if (mGameLevel > kFixedLevels)
        block->SetupBlock();
    mBlockList.emplace_back(block);
}

void StreeManager::CreateNewBlock() {
    // The newest block is the anchor, so nothing can be added once the list is empty or that block
    // has gone.
    if (mBlockTemplate.empty() || mBlockList.empty() || !mBlockList.back()) return;
    const engine::Prefab& chosen = mBlockTemplate[static_cast<std::size_t>(
        engine::Random::range(0, static_cast<int>(mBlockTemplate.size())))];
    StreeBlock* block = PlaceBlock(chosen, *mBlockList.back());
    if (!block) return;
    block->mIndex = mIndex;
    block->SetupBlock();
    mBlockList.emplace_back(block);
    ++mIndex;
}

void StreeManager::CreateEndBlock() {
    if (mBlockList.empty() || !mBlockList.back()) return;
    StreeBlock* block = PlaceBlock(mEndStreetBlock, *mBlockList.back());
    if (!block) return;
    mBlockList.emplace_back(block);
    ++mIndex;
}

void StreeManager::PlayerEnter(StreeBlock* block) {
    // Several entries in a row into the same block count once. Only the last block is remembered,
    // so going back to an earlier one counts again.
    if (block && block != lastEntered_) {
        lastEntered_ = block;
        ++blocksEntered_;
    }
    // Stays -1 for a block that is not in the list. Such an entry adds no block, but may still
    // lead to the trimming at the end.
    int position = -1;
    for (int i = 0; i < static_cast<int>(mBlockList.size()); ++i) {
        if (mBlockList[static_cast<std::size_t>(i)].get() == block) position = i;
    }
    // The street grows only when the player reaches its newest block; entering an older one goes
    // straight to the trimming.
    if (position == static_cast<int>(mBlockList.size()) - 1 && position >= 0) {
        if (mGameLevel <= 0) return;
        if (mGameLevel <= kFixedLevels) {
            CreateEndBlock();
            return;
        }
        // With a table number of 3, totals 0, 1 and 2 each add a random block and a total of 3
        // adds the end block.
        if (mBlockTotalNum >= GetCurrentLevelBlockNumber(TableLevel())) {
            CreateEndBlock();
            return;
        }
        CreateNewBlock();
        ++mBlockTotalNum;
    }
    // The paths that add an end block return before this, so the oldest block is not dropped in
    // that step.
    if (static_cast<int>(mBlockList.size()) > kMostAliveBlocks) DeleteLastBlock();
}

void StreeManager::DeleteLastBlock() {
    if (static_cast<int>(mBlockList.size()) <= kFewestAfterDelete) return;
    // The list runs in driving order, so the front is the oldest block, the one furthest behind
    // the player. Its entry is erased even if the object has already gone.
    if (mBlockList.front()) engine::destroy(&mBlockList.front()->gameObject());
    mBlockList.erase(mBlockList.begin());
}

void StreeManager::ResetBlock() {
    if (mPlayerCamera) mPlayerCamera->mIsUpdate = true;
    if (mPlayerVehicles) mPlayerVehicles->mIsGameStart = false;
    if (mStreeBlockStart) mStreeBlockStart->ResetBlock();
    for (const engine::Ref<StreeBlock>& block : mBlockList) {
        if (block) engine::destroy(&block->gameObject());
    }
    // The destroyed blocks must leave the list before the rebuild, because the next block is
    // anchored on the list's back and the first one is read from its front.
    mBlockList.clear();
    mTeachingBlock = nullptr;
    mIndex = 0;
    blocksEntered_ = 0;
    // Forgotten along with the count, so that the first block entered on the new street counts
    // even if it comes to lie at an old block's address.
    lastEntered_ = nullptr;
    // A finish elsewhere (another mode, another attempt) may have raised the level since.
    ReadGameLevel();
    BuildFirstBlock();
}

int StreeManager::GetCurrentLevelBlockNumber(int Level) const {
    int number = 0;
    for (const LevelBlockNumber& row : mLevelBlockNumberList) {
        // The last row with this level wins. No match gives 0, and PlayerEnter then adds the end
        // block at the first chance.
        if (row.Level == Level) number = row.BlockNumber;
    }
    return number;
}

int StreeManager::TableLevel() const {
    const int last = static_cast<int>(mLevelBlockNumberList.size()) - 1;
    // Levels past the table play its last row: with 30 rows, level 45 becomes 29. The result
    // serves both as a position in LevelRow and as a Level value in GetCurrentLevelBlockNumber, so
    // row n has to carry level n. An empty table returns the level unchanged.
    return last >= 0 && mGameLevel > last ? last : mGameLevel;
}

const LevelBlockNumber* StreeManager::LevelRow() const {
    const int level = TableLevel();
    if (level < 0 || level >= static_cast<int>(mLevelBlockNumberList.size())) return nullptr;
    return &mLevelBlockNumberList[static_cast<std::size_t>(level)];
}

void StreeManager::ResetVehicleBornList() {
    const LevelBlockNumber* row = LevelRow();
    // Without a row the stages keep the numbers they had.
    if (!row) return;
    // Small cars are shared out over the level's blocks and rounded up: 25 cars over 10 blocks
    // make 3 a block. The big car number below is not divided: 3 stays 3, while 4 or 9 becomes 2.
    const int small = CeilDiv(row->LittleCarNumber, row->BlockNumber);
    const int big = row->BigCarNumber < kBigCarCap ? row->BigCarNumber : kBigCarsOverCap;
    const int police = PoliceLimitOf(*row);
    engine::Log::info(std::to_string(police));
    // Every stage gets the same three numbers, so moving on to a later stage does not change them.
    for (VehicleBronConfig& stage : mVehicleBornList) {
        stage.mNumber = small;
        stage.mBigNumber = big;
        stage.mPoliceNumber = police;
    }
}

int StreeManager::PoliceLimitOf(const LevelBlockNumber& row) {
    return CeilDiv(row.Police01Number, row.BlockNumber);
}

const VehicleBronConfig* StreeManager::CurrentStage() const {
    if (mVehicleBornList.empty()) return nullptr;
    const std::size_t position =
        static_cast<std::size_t>(mIndex < 0 ? 0 : mIndex / kBlocksPerStage);
    return &mVehicleBornList[position < mVehicleBornList.size() ? position
                                                                : mVehicleBornList.size() - 1];
}

int StreeManager::GetCurrentStreePoliceNumber() const {
    const VehicleBronConfig* stage = CurrentStage();
    return stage ? stage->mPoliceNumber : 0;
}

PlayerVehicles* StreeManager::PlaceGetawayCar(const engine::Prefab& car,
                                              engine::Transform* parent) {
    if (!car) return nullptr;
    engine::GameObject* copy = car.instantiate(parent);
    auto* vehicle = copy->getComponent<PlayerVehicles>();
    // Checked before the old car is touched, so a bad template leaves the current car in place.
    if (!vehicle) {
        engine::Log::warning("StreeManager: template " + car.name() + " holds no PlayerVehicles");
        engine::destroy(copy);
        return nullptr;
    }
    if (mPlayerVehicles) {
        // Switched off first, so the old car is out of play at once, whenever its destruction
        // takes effect.
        mPlayerVehicles->gameObject().setActive(false);
        engine::destroy(&mPlayerVehicles->gameObject());
    }
    mPlayerVehicles = vehicle;
    if (mStreeBlockStart && mStreeBlockStart->mBreakOutPoint) {
        const engine::Transform& point = mStreeBlockStart->mBreakOutPoint->transform();
        copy->transform().setPositionAndRotation(point.position(), point.rotation());
    }
    // Taken after the move to the break-out point, so that it holds the x where the car really
    // stands and not that of the fresh copy.
    vehicle->mMoveDistance = copy->transform().position().x;
    return vehicle;
}
