// PathLevelSky: a level's sky. The race camera rides on the player's car, which outlives the
// level scenes, so the level paints its sky onto whichever camera is the main one.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class PathLevelSky : public engine::Component {
  public:
    engine::Color mHorizon = engine::Color::rgb255(120, 180, 230);
    engine::Color mZenith = engine::Color::rgb255(70, 125, 205);

  protected:
    // A pointer comparison a frame: the garage may swap the player's car, and its camera, at
    // any time.
    void lateUpdate() override;

  private:
    engine::Ref<engine::Camera> painted_;
};
