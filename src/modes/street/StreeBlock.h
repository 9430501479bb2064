// StreeBlock: a stretch of street placed by the builder: its start and finish points (the next
// block starts where this one finishes), its traffic layouts, its camera path and, on the bank
// block, the bank building and its looks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

class StreeBlockLayoutSet;
class VehicleNormal;

enum class BlockType { stree = 0, check_point = 1 };

class StreeBlock : public engine::Component {
  public:
    std::string mStreeID;
    bool mIsWin = false;
    bool mIsStartStreetBlock = false;
    int mIndex = 0;  // the builder's counter when the block was placed
    BlockType mBlockType = BlockType::stree;
    engine::Ref<engine::GameObject> mStartPoint;
    std::vector<engine::Ref<engine::GameObject>> mFinishPoint;  // element 0 anchors the next block
    std::vector<engine::Ref<StreeBlockLayoutSet>> mLayoutList;
    int mCurrentSetIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> mCamaraPath;   // ordered by increasing z
    std::vector<engine::Ref<VehicleNormal>> mTeachingBlockCar;  // held still until released
    engine::Ref<engine::MeshRenderer> mCurrentBank;
    // The bank's looks; each one's first child carries the renderer of the look.
    std::vector<engine::Ref<engine::GameObject>> mBankList;
    int mCount = 1;  // the look the next ChangeBank applies

    // Chooses a traffic layout by the builder's counter and fills it from the current stage.
    void SetupBlock();
    void ChangeBank();
};
