// TestPanel: the developer panel whose buttons add money to the account. The home screen
// builds it only when the developer switch is on.
#pragma once

#include "engine/core/Component.h"

class HomePanel;

class TestPanel : public engine::Component {
  public:
    engine::Ref<HomePanel> mHomePanel;

    void OnClickCoinUp(int Item);
};
