// PathPlayerWallTrigger: the landing volume of the player's car. A flight that comes down on a
// surface tagged "Wall" ends here: the car is brought back to the nearest point of its path.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
class RacePathComponent;
struct Vec3;
}  // namespace engine

class PathPlayer;

class PathPlayerWallTrigger : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPathPlayer;

    void LandFinish();
    void ReCoveryTail();
    // The path distance nearest to a world position: a coarse pass in tenths of the length,
    // then a fine pass in steps of 5 around the best; the earlier of equal samples wins.
    static float NearestPathDistance(const engine::RacePathComponent& path, engine::Vec3 position);

  protected:
    void onTriggerEnter(engine::Collider& other) override;

  private:
    void Land(PathPlayer& car, const engine::RacePathComponent& path);
};
