// ADTest: the inconspicuous button that opens the developer ad panel after eleven quick taps.
#pragma once

#include "engine/core/Component.h"

class ADTest : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mADTestPanel;
    float mLastClickTime = 0.0f;  // engine time of the previous tap, seconds
    int mClickCount = 0;

    void OnClickADTest();
};
