// Transform: an object's place in the hierarchy and its local and world pose.
// The world matrix and rotation are cached: a change of a local value or of the parent marks
// the transform and everything below it stale, and the next world query recomputes them
// through the parent chain. The matrix of the local values is cached apart, so a parent's move
// costs each child one product. Rotation and matrix are brought up to date apart: most readers
// of a moving object ask only for its rotation (its position comes from its parent's matrix).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Matrix.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Hierarchy. setParent(nullptr) makes the object a root of its current scene.
    Transform* parent() const;
    Transform& root();
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* child(std::size_t index) const;
    // Child by name, or by a path of names separated by "/"; nullptr when absent.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;  // true for itself too
    int siblingIndex() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        localChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        localChanged();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Quat::euler(degrees);
        localChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        localChanged();
    }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const {
        if (rotationStale_) refreshRotation();
        return worldRotation_;
    }
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 lossyScale() const;  // product of the scales up the chain (exact without skew)

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // This transform's position in the local space of an ancestor (isChildOf(ancestor)), from
    // the local poses in between: no world pose is refreshed.
    Vec3 positionIn(const Transform& ancestor) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    // Counts the times this transform's world pose went stale: while it stays the same, a pose
    // read earlier still holds (lets the physics skip objects that did not move).
    std::uint64_t changeStamp() const { return changeStamp_; }
    // Counts the times any transform went stale, in every world: while it stays the same, no
    // pose anywhere changed (lets a run of ray casts skip catching up with poses).
    static std::uint64_t changesEverywhere() { return changesEverywhere_; }
    // A pinned transform is one something relies on to stand still; pin and unpin pair up.
    void pin() { ++pins_; }
    void unpin() { --pins_; }
    // Counts the times a pinned transform went stale, in every world: while it stays the same,
    // every pinned pose read earlier still holds (lets the physics step pass over the colliders
    // that stand still without looking at each).
    static std::uint64_t pinnedChanges() { return pinnedChanges_; }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

  private:
    // Marks this transform and its descendants stale. A stale rotation or matrix has stale ones
    // below it (a fresh one needed fresh ancestors), so the walk stops where both are stale.
    void markStale() {
        if (!rotationStale_ || !matrixStale_) markStaleBelow();
    }
    void markStaleBelow();
    void localChanged() {
        localStale_ = true;
        markStale();
    }
    // Recompute the cached world rotation or matrix, and those of the stale ancestors.
    void refreshRotation() const;
    void refreshMatrix() const;

    GameObject& owner_;
    // First, near the object's list of children and the local values: a walk marking stale and
    // a local write touch these and no cache line further in.
    mutable bool localStale_ = true;
    mutable bool matrixStale_ = true;
    mutable bool rotationStale_ = true;
    std::uint32_t pins_ = 0;
    std::uint64_t changeStamp_ = 0;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    // The matrix of the local values, kept while they stay: when a parent moves, its children's
    // own matrices need not be built again.
    mutable Mat4 local_;
    mutable Mat4 world_;
    mutable Quat worldRotation_;
    static inline std::uint64_t changesEverywhere_ = 0;
    static inline std::uint64_t pinnedChanges_ = 0;
};

}  // namespace engine
