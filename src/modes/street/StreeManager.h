// StreeManager: builds the street of a chase from blocks. A level starts with one block after
// the bank (the teaching block at level 0, a fixed block at levels 1 to 4, a random run from
// level 5), appends a block each time the getaway car enters the last one, and removes the
// oldest once four are alive. It also fills the traffic stages with the level's numbers, and
// owns the street's current race while it lives.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "modes/street/LevelBlockNumber.h"

namespace engine {
class Transform;
}

class PlayerCamera;
class PlayerVehicles;
class StreeBlock;
class StreeBlockStart;
class StreeCurrentRace;

class StreeManager : public engine::Component {
  public:
    static StreeManager* mInstance;

    std::vector<LevelBlockNumber> mLevelBlockNumberList;  // entry n serves level n
    std::vector<engine::Prefab> mBlockTemplate;           // random blocks, levels 5 and up
    engine::Prefab mTeachingBlockTemplate;
    std::vector<engine::Prefab> mStreeBlockLevel;     // levels 1 to 4, at level - 1
    std::vector<engine::Ref<StreeBlock>> mBlockList;  // oldest first
    engine::Prefab mEndStreetBlock;
    int mGameLevel = 0;
    engine::Ref<StreeBlock> mBankBlock;
    engine::Ref<StreeBlockStart> mStreeBlockStart;
    engine::Ref<StreeBlock> mTeachingBlock;
    // Blocks placed since the reset, less one once two are placed: the first does not count.
    int mIndex = 0;
    int mBlockTotalNum = 1;
    std::vector<VehicleBronConfig> mVehicleBornList;
    // The getaway car and the street camera, as the player manager and the camera hold them.
    engine::Ref<PlayerVehicles> mPlayerVehicles;
    engine::Ref<PlayerCamera> mPlayerCamera;
    // The getaway car's band across the road, world x.
    engine::Vec2 mLaneBand{-6, 6};

    StreeManager();
    ~StreeManager() override;

    void ResetBlock();
    void BuildFirstBlock();
    void PlayerEnter(StreeBlock* block);
    void DeleteLastBlock();
    void CreateNewBlock();
    void CreateEndBlock();
    int GetCurrentStreePoliceNumber() const;
    int GetCurrentLevelBlockNumber(int Level) const;
    void ResetVehicleBornList();
    // The police limit a level row gives: its Police01Number over its BlockNumber, rounded up.
    static int PoliceLimitOf(const LevelBlockNumber& row);
    // The stage serving the counter's value: counter / 4, the last for every higher value;
    // nullptr without stages.
    const VehicleBronConfig* CurrentStage() const;
    // Reads "Account.GameLevel" into mGameLevel: a level starts from the account's level.
    void ReadGameLevel();
    // A new getaway car from the template under parent, in place of the old one (which goes at
    // once from physics and at the end of the frame for good); it waits at the bank's break-out
    // point. nullptr (logged) when the template makes no getaway car.
    PlayerVehicles* PlaceGetawayCar(const engine::Prefab& car, engine::Transform* parent);
    // Blocks the getaway car has driven into since the reset, the bank's first block included.
    int BlocksEntered() const { return blocksEntered_; }

  protected:
    void start() override;

  private:
    // A copy of the template after the anchor: its start point on the anchor's first finish
    // point, under the anchor's parent, turned as the template is.
    StreeBlock* PlaceBlock(const engine::Prefab& block, const StreeBlock& anchor);
    // The level whose table row serves the level played: a player past the table's last level
    // keeps playing its last row (with no row of its own a level had no block between the bank
    // and the end).
    int TableLevel() const;
    const LevelBlockNumber* LevelRow() const;

    std::unique_ptr<StreeCurrentRace> mCurrentRace;
    int blocksEntered_ = 0;
    // Compared only, never followed: a block's two entrance volumes count once.
    const StreeBlock* lastEntered_ = nullptr;
};
