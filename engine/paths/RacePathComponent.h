// RacePathComponent: places a race path in a scene. The path's points are in the local space
// of this component's object, and every query here answers in world space through the
// object's transform. Distances are measured in the path's own space: keep the object
// unscaled so that they are metres.
#pragma once

#include "engine/core/Component.h"
#include "engine/paths/RacePath.h"

namespace engine {

class RacePathComponent : public Component {
  public:
    RacePathComponent() = default;
    explicit RacePathComponent(RacePath path) : path_(std::move(path)) {}

    const RacePath& path() const { return path_; }
    void setPath(RacePath path) { path_ = std::move(path); }
    float length() const { return path_.length(); }

    Vec3 pointAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;
    Vec3 directionAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;
    Vec3 normalAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;
    Quat rotationAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;
    RacePath::Pose poseAtDistance(float distance, EndOfPathMode mode, std::size_t& hint) const;
    // The distance of the path point nearest to a world position.
    float closestDistance(Vec3 worldPoint) const;

  private:
    RacePath path_;
};

}  // namespace engine
