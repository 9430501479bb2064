// Transform hierarchy and pose: reparenting moves ownership of the object between parents and
// scenes; world values are composed through the parent chain and cached until a change.
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Takes the owning pointer of `object` out of `list`.
std::unique_ptr<GameObject> take(std::vector<std::unique_ptr<GameObject>>& list,
                                 const GameObject* object) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
    // The caller must pass the list that really holds the object. Its pointer is moved out first,
    // so the erase drops an empty slot and keeps the other siblings in order.
    assert(it != list.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}
}  // namespace

Transform* Transform::parent() const {
    return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent())
        t = t->parent();
    return *t;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject* target = newParent ? &newParent->owner_ : nullptr;
    if (target == owner_.parent_) return;
    // Refuse cycles: the new parent may not sit below this object.
    if (newParent && newParent->isChildOf(*this)) return;

    // Read before the move: these go through the parent chain and would give other values once
    // parent_ has changed.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    // Between the two lists this local pointer is the sole owner and keeps the object alive.
    std::unique_ptr<GameObject> owned = owner_.parent_ ? take(owner_.parent_->children_, &owner_)
                                                       : take(owner_.scene_->roots_, &owner_);
    if (target) {
        target->children_.push_back(std::move(owned));
        owner_.parent_ = target;
        Scene* scene = target->scene_;
        // Descendants follow the object into the parent's scene.
        std::vector<GameObject*> stack{&owner_};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->scene_ = scene;
            for (auto& c : o->children_)
                stack.push_back(c.get());
        }
    } else {
        owner_.scene_->roots_.push_back(std::move(owned));
        owner_.parent_ = nullptr;
    }
    ++GameObject::hierarchyChanges_;
    // The local values have not changed, but the chain above them has, so the cached world pose
    // here and below no longer holds.
    markStale();

    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Scale is carried over by division: a world scale of 2 under a parent scale of 4 becomes
        // a local 0.5. Where the parent's scale is zero the division is skipped and the world
        // value is stored as it stands.
        Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3::one();
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    // Left until parent, scene and pose are settled, so that whatever it sets off finds the object
    // in its final place.
    owner_.refreshActiveInHierarchy();
}

std::size_t Transform::childCount() const {
    return owner_.children_.size();
}

Transform* Transform::child(std::size_t index) const {
    return index < owner_.children_.size() ? &owner_.children_[index]->transform_ : nullptr;
}

// Takes one name per round: "a/b" looks for "a" among the children, then for "b" below it. The
// first sibling with a matching name wins and there is no backtracking to a later one of the same
// name. An empty path gives nullptr, not this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& c : at->owner_.children_) {
            if (c->name() == segment) {
                next = &c->transform_;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Linear search through the parent's children, or the scene's roots for an object without a
// parent.
int Transform::siblingIndex() const {
    const auto& list = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &owner_) return static_cast<int>(i);
    }
    return -1;
}

// Counts passages from fresh to stale, not writes: until a query refreshes this transform, further
// changes stop in markStale and leave the counters alone. Children go through markStale too, so
// subtrees that are already stale are skipped.
void Transform::markStaleBelow() {
    matrixStale_ = true;
    rotationStale_ = true;
    ++changeStamp_;
    ++changesEverywhere_;
    if (pins_) ++pinnedChanges_;
    for (auto& c : owner_.children_)
        c->transform_.markStale();
}

void Transform::refreshRotation() const {
    if (const Transform* p = parent()) {
        worldRotation_ = p->rotation() * localRotation_;
    } else {
        worldRotation_ = localRotation_;
    }
    rotationStale_ = false;
}

void Transform::refreshMatrix() const {
    if (localStale_) {
        local_ = Mat4::trs(localPosition_, localRotation_, localScale_);
        localStale_ = false;
    }
    // The climb ends at the nearest ancestor with a fresh matrix; the products are then formed on
    // the way back down. A root's local matrix is its world matrix.
    if (const Transform* p = parent()) {
        if (p->matrixStale_) p->refreshMatrix();
        world_ = p->world_.timesAffine(local_);
    } else {
        world_ = local_;
    }
    matrixStale_ = false;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    // Needs only the parent's matrix, so this transform's own matrix may stay stale.
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left to solve for
    // local.
    setLocalRotation(p ? p->rotation().inverse() * world : world);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

Mat4 Transform::localToWorldMatrix() const {
    if (matrixStale_) refreshMatrix();
    return world_;
}

// Straight from the cached matrix: every world position of a child passes through here.
Vec3 Transform::transformPoint(Vec3 local) const {
    if (matrixStale_) refreshMatrix();
    return world_.transformPoint(local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undo translation, rotation and scale in turn, parent first.
    const Transform* p = parent();
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    // For a root at x = 1 with scale 2 and no rotation, world x = 5 gives (5 - 1) / 2 = 2. An axis
    // with zero scale has no inverse and yields 0.
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vec3 Transform::positionIn(const Transform& ancestor) const {
    Vec3 p = localPosition_;
    // Lifts the point one level per round, applying scale, rotation and then position. The loop
    // stops before the ancestor's own pose, so a direct child simply returns its local position.
    // If the ancestor is not in the chain, the climb runs through the root.
    for (const Transform* t = parent(); t && t != &ancestor; t = t->parent())
        p = t->localPosition_ + t->localRotation_ * Vec3::scale(t->localScale_, p);
    return p;
}

void Transform::translate(Vec3 delta, Space space) {
    // Only the rotation is applied, so the distance moved is in world units whatever the scale.
    if (space == Space::Self) delta = transformDirection(delta);
    setPosition(position() + delta);
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world's axes.
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (dir.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, up));
}

}  // namespace engine
