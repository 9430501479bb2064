// TrackRankList: the end-of-race rank list. Here only its double-reward step.
#pragma once

#include <string>

#include "engine/core/Component.h"

class TrackRankList : public engine::Component {
  public:
    virtual void PlayDoubleRewardVideoSuccess(const std::string& msg);
};
