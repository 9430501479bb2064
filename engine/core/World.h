// World: the running game. It owns the scenes, the clock, the random source and the engine
// services, and runs one frame at a time in this order:
//   main-thread queue -> scene requests -> before-first-frame steps -> physics steps (component
//   fixed steps, then services) -> per-frame steps -> delayed calls and coroutines due ->
//   tweens/animation -> after-update steps -> render -> end-of-frame waits -> destruction.
// One world exists at a time; World::current() reaches it from anywhere on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

struct WorldConfig {
    std::uint64_t seed = 1;
};

class World {
  public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();

    // One frame that took unscaledSeconds of real time.
    void runFrame(float unscaledSeconds);

    // Runs the physics steps of `seconds` of game time at once, as automatic stepping would run
    // them in a frame: the components' fixed steps, then the services', with their contact and
    // trigger reports. Steps are at most FrameClock::kFixedDeltaTime long (a shorter last one
    // takes the rest) and at most kMaximumDeltaTime is run per call; nothing for 0 or less.
    // Meant for automatic stepping turned off (FrameClock::setAutoSimulation); not from inside
    // a physics step.
    void simulatePhysics(float seconds);

    FrameClock& clock() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    RandomSource& random() { return random_; }

    // Objects. New roots go to the scene being built, else to the active scene.
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (or after delaySeconds of game time).
    void destroy(GameObject* object, float delaySeconds = 0.0f);
    void destroy(Component* component);
    // Moves the object's root into the scene that is never unloaded.
    void markSurviveSceneLoad(GameObject& object);

    // Searches the active objects of every loaded scene.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;
    void forEachObject(const std::function<void(GameObject&)>& visit,
                       bool includeInactive = false) const;

    // Services: added once, found by type.
    template <class T, class... Args>
    T& addService(Args&&... args);
    template <class T>
    T* service() const;
    // The service of type T, added with its default constructor if missing.
    template <class T>
    T& ensureService();

    // While a scene or template copy is being built, created moments wait for the whole tree.
    void beginConstruction();
    void endConstruction();
    Scene* sceneUnderConstruction() const { return buildScene_; }

    // Used by Component; see Component for the contracts.
    void scheduleCall(Component& owner, std::string name, float delay, float rate,
                      std::function<void()> op);
    void cancelCalls(const Component& owner, std::string_view name, bool allNames);
    bool hasCall(const Component& owner, std::string_view name) const;
    CoroutineId startCoroutine(Component& owner, Coroutine routine);
    void stopCoroutines(const Component* owner, CoroutineId id);  // id 0: all of owner's

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Prefab;

    struct DelayedCall {
        Ref<Component> owner;
        std::string name;
        double due = 0.0;
        float rate = -1.0f;  // < 0: once
        std::function<void()> op;
        bool cancelled = false;
    };
    struct RunningCoroutine {
        Ref<Component> owner;
        Coroutine::Handle handle;
        CoroutineId id = 0;
        bool stopped = false;
    };
    enum class ResumePhase { Frame, EndOfFrame };

    // Lifecycle plumbing shared by GameObject, Scene loading and destruction.
    void componentAttached(Component& c);
    void activate(Component& c);
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void destroyNow(GameObject& o);
    void runPendingStarts();
    void runPhysicsStep(float seconds);
    enum Moment { kFixedUpdateMoment, kUpdateMoment, kLateUpdateMoment, kMomentCount };
    template <class F>
    void dispatch(Moment moment, F&& call);
    void unlist(Component& c);
    // Brings the flag the moment lists keep for c up to date: after a change to its start, its
    // enabling or its object's activity.
    void relist(Component& c);
    template <class F>
    void forEachService(F&& hook);
    void runDelayedCalls();
    void resumeCoroutines(ResumePhase phase);
    bool drive(Coroutine::Handle h, ResumePhase phase);
    bool waitSatisfied(const CoroutineWait& w, ResumePhase phase) const;
    void sweepCoroutines();
    void processDestruction();
    Scene& targetScene();

    static World* current_;

    FrameClock clock_;
    RandomSource random_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::vector<const void*> serviceTypes_;  // detail::serviceKey<T>() of each service

    // Per moment, the awoken components that may still have work there, in creation order;
    // null = removed (destroyed, or found idle in that moment), compacted at the end of a frame.
    // Each entry carries whether its component is started, enabled and on an active object, so
    // a pass skips the many that are not without reaching into them.
    struct Listed {
        Component* component;
        bool runs;
    };
    std::vector<Listed> moments_[kMomentCount];
    bool momentHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    int constructionDepth_ = 0;
    Scene* buildScene_ = nullptr;

    std::vector<DelayedCall> calls_;
    std::vector<std::unique_ptr<RunningCoroutine>> coroutines_;
    CoroutineId nextCoroutineId_ = 1;
    int drivingDepth_ = 0;

    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<TimedDestroy> timedDestroy_;
    bool shuttingDown_ = false;
};

// Shorthands for the current world, for component code.
GameObject* createObject(std::string name, Transform* parent = nullptr);
void destroy(GameObject* object, float delaySeconds = 0.0f);
void destroy(Component* component);

template <class T>
T* World::findObjectOfType() const {
    T* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found) found = o.getComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType() const {
    std::vector<T*> out;
    forEachObject([&](GameObject& o) {
        for (T* t : o.getComponents<T>())
            out.push_back(t);
    });
    return out;
}

// One address per type: a service is found by comparing pointers (type_info comparison compares
// the types' names, and components look services up every frame).
namespace detail {
template <class T>
const void* serviceKey() {
    static const char key = 0;
    return &key;
}
}  // namespace detail

template <class T, class... Args>
T& World::addService(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    services_.push_back(std::move(owned));
    serviceTypes_.push_back(detail::serviceKey<T>());
    return ref;
}

template <class T>
T* World::service() const {
    for (std::size_t i = 0; i < services_.size(); ++i) {
        if (serviceTypes_[i] == detail::serviceKey<T>()) return static_cast<T*>(services_[i].get());
    }
    return nullptr;
}

template <class T>
T& World::ensureService() {
    if (T* s = service<T>()) return *s;
    return addService<T>();
}

}  // namespace engine
