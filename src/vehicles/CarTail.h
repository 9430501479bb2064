// CarTail: a line drawn behind a moving object through the places it passed, a point every
// 0.2 m. The newest 100 points are kept, so the line follows the object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class LineRenderer;
}

class CarTail : public engine::Component {
  public:
    engine::Vec3 mLastPosition;           // the place recorded last
    std::vector<engine::Vec3> mTailList;  // recorded places, newest first
    engine::Ref<engine::LineRenderer> mLineRenderer;

  protected:
    void start() override;
    void update() override;
};
