// RayCastItem: a named 3D object the player can tap; RayCastChecker finds it under the finger
// and the item fires its event with its name.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

using RayCastItemCallBack = engine::UiEvent<const std::string&>;

class RayCastItem : public engine::Component {
  public:
    std::string mItemName;
    RayCastItemCallBack mOnClickAction;

    void OnClick();
};
