// The hidden tap counter of the developer ad panel.
#include "services/ADTest.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
// Taps further apart than this start the count again.
constexpr float kQuickTapSeconds = 0.3f;
constexpr int kTapsToOpen = 10;
}  // namespace

void ADTest::OnClickADTest() {
    engine::Log::info("OnClickADTest: " + std::to_string(mClickCount));
    const float now = static_cast<float>(engine::Time::time());
    if (now - mLastClickTime <= kQuickTapSeconds) {
        ++mClickCount;
        if (mClickCount == kTapsToOpen && mADTestPanel) mADTestPanel->setActive(true);
    } else {
        mClickCount = 0;
    }
    mLastClickTime = now;
}
