// Component: the base of every behaviour attached to a scene object. The world calls its
// moments (created, enabled, before first frame, per frame, per physics step, after update,
// contacts, triggers, animation events, destroyed) only while it is enabled and its object is
// active in the hierarchy. Delayed calls and coroutines started here end with it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;  // the object's name

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // Delayed calls by operation name, on scaled game time. The name identifies the call for
    // cancelInvoke and isInvoking; the call is dropped if this component is destroyed first.
    void invoke(std::string name, float delaySeconds, std::function<void()> operation);
    void invokeRepeating(std::string name, float delaySeconds, float rateSeconds,
                         std::function<void()> operation);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // Runs the coroutine at once up to its first wait, then from the scheduler. It stops when
    // this component is destroyed or its object is deactivated.
    CoroutineId startCoroutine(Coroutine routine);
    void stopCoroutine(CoroutineId id);
    void stopAllCoroutines();

  protected:
    Component() = default;

    virtual void awake() {}  // created (runs once, when the object is first active)
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}  // before the first frame this component takes part in
    // The per-frame moments are the ones that run for every component every frame, so the base
    // versions note that this type has nothing to do there and the world stops calling them.
    // An override therefore never calls them through the base class.
    virtual void update() { idleMoments_ |= kIdleUpdate; }
    virtual void fixedUpdate() { idleMoments_ |= kIdleFixedUpdate; }  // before each physics step
    virtual void lateUpdate() { idleMoments_ |= kIdleLateUpdate; }    // after steps, tweens, delays
    virtual void onCollisionEnter(const Collision&) {}
    // Once per physics step while a pair that entered keeps touching. Like the per-frame
    // moments, the base version notes that this type does not listen, and physics then builds
    // no more stay reports for it.
    virtual void onCollisionStay(const Collision&) { idleMoments_ |= kIdleCollisionStay; }
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onAnimationEvent(std::string_view) {}
    virtual void onDestroy() {}

  private:
    friend class World;
    friend class GameObject;
    friend class ComponentEvents;

    enum : unsigned char {
        kIdleFixedUpdate = 1,
        kIdleUpdate = 2,
        kIdleLateUpdate = 4,
        kIdleCollisionStay = 8
    };

    GameObject* gameObject_ = nullptr;
    unsigned char idleMoments_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    int momentSlot_[3] = {-1, -1, -1};  // slots in the world's per-moment lists, -1: not listed
};

// Lets engine services (physics, animation) deliver their moments to components without
// being friends of Component; a call is skipped unless the component is active and enabled.
class ComponentEvents {
  public:
    static void collisionEnter(Component& c, const Collision& info);
    // Whether the component may still want stay reports (its type has not shown it does not).
    static bool hearsCollisionStay(const Component& c) {
        return !(c.idleMoments_ & Component::kIdleCollisionStay) && c.isActiveAndEnabled();
    }
    static void collisionStay(Component& c, const Collision& info);
    static void triggerEnter(Component& c, Collider& other);
    static void triggerStay(Component& c, Collider& other);
    static void triggerExit(Component& c, Collider& other);
    static void animationEvent(Component& c, std::string_view name);
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
// Here, where the object is known: every component reaches its transform each frame.
inline Transform& Component::transform() const {
    return gameObject_->transform();
}
inline World& Component::world() const {
    return gameObject_->world();
}
inline const std::string& Component::name() const {
    return gameObject_->name();
}

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
}  // namespace engine
