// RacePathComponent: the race path's queries carried into world space.
#include "engine/paths/RacePathComponent.h"

namespace engine {

// Each query asks the path in local space and carries the answer out through the object's
// transform. Points take the whole transform, and directions and normals go through
// transformDirection(). closestDistance() goes the other way and brings the world point in first.
// Distances pass through unchanged.
Vec3 RacePathComponent::pointAtDistance(float distance, EndOfPathMode mode) const {
    return transform().transformPoint(path_.pointAtDistance(distance, mode));
}

Vec3 RacePathComponent::directionAtDistance(float distance, EndOfPathMode mode) const {
    return transform().transformDirection(path_.directionAtDistance(distance, mode));
}

Vec3 RacePathComponent::normalAtDistance(float distance, EndOfPathMode mode) const {
    return transform().transformDirection(path_.normalAtDistance(distance, mode));
}

Quat RacePathComponent::rotationAtDistance(float distance, EndOfPathMode mode) const {
    // The object's rotation stands on the left, so the path's local rotation applies first and the
    // object then turns the result.
    return transform().rotation() * path_.rotationAtDistance(distance, mode);
}

RacePath::Pose RacePathComponent::poseAtDistance(float distance, EndOfPathMode mode,
                                                 std::size_t& hint) const {
    const RacePath::Pose local = path_.poseAtDistance(distance, mode, hint);
    return {transform().transformPoint(local.position), transform().rotation() * local.rotation};
}

float RacePathComponent::closestDistance(Vec3 worldPoint) const {
    // The nearest point is judged in local space, where the samples are.
    return path_.closestDistance(transform().inverseTransformPoint(worldPoint));
}

}  // namespace engine
