// PathLevelInit: the anchor inside every level scene that hands the level's race path, finish
// line and camera cues to the path race manager.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class RacePathComponent;
}

class PathFinishCameraTrigger;
class PathStartCameraTrigger;
class PathTriggerFinish;

class PathLevelInit : public engine::Component {
  public:
    static PathLevelInit* mInstance;

    engine::Ref<engine::RacePathComponent> mRacePath;
    engine::Ref<PathTriggerFinish> mPathTriggerFinish;
    engine::Ref<PathFinishCameraTrigger> mPathFinishCameraTrigger;
    engine::Ref<PathStartCameraTrigger> mPathStartCameraTrigger;
    // Height of the underside of the level's lowest ground, metres: a car well below it has
    // fallen out of the world.
    float mLowestGround = 0.0f;

    PathLevelInit();
    ~PathLevelInit() override;

    // Clears the finish line's and both camera cues' flags for a new attempt.
    void ResetGame();
};
