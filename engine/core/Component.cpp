// Component plumbing: enabling, delayed calls, coroutines and the event entry points for
// engine services.
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Passes a component's requests to its world and gates the events that reach it. Delayed calls and
// coroutines go to the World together with the component that owns them, so this code keeps no
// list of its own. Engine services come in through ComponentEvents, which tests isActiveAndEnabled
// and then runs the handler through guarded under the moment's name.
void logComponentException(const Component& c, const char* moment, const std::string& what) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free; if it fails, the raw type name is
    // logged.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    std::string type = status == 0 && demangled ? demangled.get() : typeid(c).name();
    Log::error("exception in " + type + "." + moment + " on \"" + c.name() + "\": " + what);
}

Component::~Component() = default;

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Runs after enabled_ has changed and before the handlers, and also when the object is
    // inactive.
    if (awoken_) world().relist(*this);
    // Before awake, only the flag is recorded.
    if (!awoken_ || destroying_ || !gameObject_->activeInHierarchy()) return;
    if (on) {
        guarded(*this, "onEnable", [&] { onEnable(); });
    } else {
        guarded(*this, "onDisable", [&] { onDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && gameObject_->activeInHierarchy();
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> operation) {
    world().scheduleCall(*this, std::move(name), delaySeconds, -1.0f, std::move(operation));
}

void Component::invokeRepeating(std::string name, float delaySeconds, float rateSeconds,
                                std::function<void()> operation) {
    // A negative rate becomes 0, so a repeating call never carries the -1 that invoke passes for a
    // single one.
    world().scheduleCall(*this, std::move(name), delaySeconds, rateSeconds < 0 ? 0 : rateSeconds,
                         std::move(operation));
}

void Component::cancelInvoke(std::string_view name) {
    world().cancelCalls(*this, name, false);
}
void Component::cancelInvoke() {
    // The true tells this apart from cancelInvoke with an empty name, which passes false.
    world().cancelCalls(*this, {}, true);
}
bool Component::isInvoking(std::string_view name) const {
    return world().hasCall(*this, name);
}

CoroutineId Component::startCoroutine(Coroutine routine) {
    return world().startCoroutine(*this, std::move(routine));
}
void Component::stopCoroutine(CoroutineId id) {
    // Id 0 is what stopAllCoroutines passes, so without this test stopping id 0 would make that
    // same request.
    if (id != 0) world().stopCoroutines(this, id);
}
void Component::stopAllCoroutines() {
    world().stopCoroutines(this, 0);
}

void ComponentEvents::collisionEnter(Component& c, const Collision& info) {
    // Tested at each delivery, so a component disabled by one handler gets no later events.
    if (c.isActiveAndEnabled()) guarded(c, "onCollisionEnter", [&] { c.onCollisionEnter(info); });
}
void ComponentEvents::collisionStay(Component& c, const Collision& info) {
    if (c.isActiveAndEnabled()) guarded(c, "onCollisionStay", [&] { c.onCollisionStay(info); });
}
void ComponentEvents::triggerEnter(Component& c, Collider& other) {
    if (c.isActiveAndEnabled()) guarded(c, "onTriggerEnter", [&] { c.onTriggerEnter(other); });
}
void ComponentEvents::triggerStay(Component& c, Collider& other) {
    if (c.isActiveAndEnabled()) guarded(c, "onTriggerStay", [&] { c.onTriggerStay(other); });
}
void ComponentEvents::triggerExit(Component& c, Collider& other) {
    // Exits are dropped too while the component is disabled, so a handler cannot count on every
    // enter being paired with an exit.
    if (c.isActiveAndEnabled()) guarded(c, "onTriggerExit", [&] { c.onTriggerExit(other); });
}
void ComponentEvents::animationEvent(Component& c, std::string_view name) {
    if (c.isActiveAndEnabled()) guarded(c, "onAnimationEvent", [&] { c.onAnimationEvent(name); });
}

}  // namespace engine
