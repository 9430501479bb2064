// CarTail: recording the places passed and drawing the line through them.
#include "vehicles/CarTail.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace {
constexpr float kPointSpacing = 0.2f;  // metres moved before a new point
constexpr std::size_t kMaxPoints = 100;
}  // namespace

void CarTail::start() {
    mLastPosition = transform().position();
}

void CarTail::update() {
    const engine::Vec3 position = transform().position();
    if (engine::Vec3::distance(position, mLastPosition) > kPointSpacing) {
        mTailList.insert(mTailList.begin(), position);
        if (mTailList.size() > kMaxPoints) mTailList.pop_back();
        mLastPosition = position;
    }
    if (!mLineRenderer) return;
    std::vector<engine::Vec3> points;
    points.reserve(mTailList.size() + 1);
    points.push_back(position);
    points.insert(points.end(), mTailList.begin(), mTailList.end());
    mLineRenderer->setPositions(std::move(points));
}
