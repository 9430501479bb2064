// GamingResult: the in-race progress and money widget. Here the parts the race already writes:
// the kill caption and the progress bar; the live ranks and the money counter join it later.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GamingResult : public engine::Component {
  public:
    engine::Ref<engine::Image> mProgressBarImage;
    engine::Ref<engine::Text> mKillRewardText;
};
