// World: the frame loop, component lifecycle, deferred destruction, delayed calls and the
// coroutine scheduler.
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"

namespace engine {

// Runs the game frame by frame: runFrame starts the clock, carries out queued work and scene
// requests, then goes through physics, updates, delayed calls, coroutines, rendering and
// destruction. Awoken components sit in one list per moment and are called from there once
// started. Destruction is asked for at any time but carried out at the end of the frame, which
// also closes the holes left in those lists. The queues hold Refs and test them before use, since
// a target may be gone by the time its turn comes.
World* World::current_ = nullptr;

World::World(WorldConfig config) : random_(config.seed), scenes_(*this) {
    // Throwing here leaves current_ untouched, and the destructor does not run for a half-built
    // world, so the first world stays current.
    if (current_) throw std::logic_error("only one World may exist at a time");
    current_ = this;
}

// Scenes go first, while coroutines and services still exist for the callbacks of dying
// components. Services are then removed last added first, and current_ is cleared at the very end
// so that code run during the teardown can still reach the world.
World::~World() {
    shuttingDown_ = true;
    scenes_.unloadAll();
    for (auto& c : coroutines_) {
        if (c->handle) c->handle.destroy();
    }
    coroutines_.clear();
    calls_.clear();
    while (!services_.empty()) {
        services_.pop_back();
        serviceTypes_.pop_back();
    }
    Prefs::saveIfChanged();
    current_ = nullptr;
}

World& World::current() {
    if (!current_) throw std::logic_error("no World is running");
    return *current_;
}

World* World::currentOrNull() {
    return current_;
}

void World::runFrame(float unscaledSeconds) {
    clock_.beginFrame(unscaledSeconds);
    forEachService([&](EngineService& s) { s.beginFrame(); });
    MainThreadQueue::drain();
    // Ahead of runPendingStarts, so that components awoken by a scene load can get their start and
    // first update in this same frame.
    scenes_.processRequests();
    runPendingStarts();

    // A step may turn automatic stepping off (a report of it did), which ends the loop.
    while (clock_.takeFixedStep()) {
        clock_.beginFixedStep();
        // runPhysicsStep also ends the step on the clock, so the clock reads frame time again once
        // it returns.
        runPhysicsStep(FrameClock::kFixedDeltaTime);
    }

    dispatch(kUpdateMoment, [](Component& c) { guarded(c, "update", [&] { c.update(); }); });
    runDelayedCalls();
    resumeCoroutines(ResumePhase::Frame);
    forEachService([&](EngineService& s) { s.animate(clock_.deltaTime()); });
    dispatch(kLateUpdateMoment,
             [](Component& c) { guarded(c, "lateUpdate", [&] { c.lateUpdate(); }); });
    forEachService([&](EngineService& s) { s.render(); });
    // Runs after rendering but before destruction, so a coroutine waiting for the end of the frame
    // can still use objects marked for destruction during it.
    resumeCoroutines(ResumePhase::EndOfFrame);
    processDestruction();
    Prefs::saveIfChanged();
}

// The clock has begun the step.
void World::runPhysicsStep(float seconds) {
    // Components act before the services simulate, so what fixedUpdate changes is already in place
    // for this same step.
    dispatch(kFixedUpdateMoment,
             [](Component& c) { guarded(c, "fixedUpdate", [&] { c.fixedUpdate(); }); });
    forEachService([&](EngineService& s) { s.physicsStep(seconds); });
    clock_.endFixedStep();
}

// Steps physics by hand in slices of at most kFixedDeltaTime: 0.05 s becomes 0.02, 0.02 and a last
// step of about 0.01. The accumulator and the frame time are left alone.
void World::simulatePhysics(float seconds) {
    if (clock_.inFixedStep())
        throw std::logic_error("physics cannot be stepped from inside a physics step");
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0f)) return;
    // Float leftovers of splitting the time below this are no step.
    constexpr float kShortestStep = 1e-6f;
    // Time beyond the cap is dropped, not kept for later: asking for 1 s simulates 0.3333 s.
    float left = std::min(seconds, FrameClock::kMaximumDeltaTime);
    while (left > kShortestStep) {
        const float step = std::min(left, FrameClock::kFixedDeltaTime);
        clock_.beginManualStep(step);
        runPhysicsStep(step);
        left -= step;
    }
}

// By index over the services present when the hook starts: a hook may add a service.
template <class F>
void World::forEachService(F&& hook) {
    const std::size_t n = services_.size();
    for (std::size_t i = 0; i < n; ++i)
        hook(*services_[i]);
}

// ---- objects ----

Scene& World::targetScene() {
    // While buildScene_ is set, new roots go to it instead of the active scene.
    return buildScene_ ? *buildScene_ : scenes_.activeScene();
}

// The new object is owned by its parent's children_ or by a scene's roots_; the returned pointer
// does not own it. A child takes its parent's scene, whichever scene is active.
GameObject* World::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = owned.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        raw->scene_ = p.scene_;
        raw->parent_ = &p;
        p.children_.push_back(std::move(owned));
        ++GameObject::hierarchyChanges_;
        // Must follow the setting of parent_, as being active in the hierarchy depends on the
        // ancestors.
        raw->refreshActiveInHierarchy();
    } else {
        Scene& scene = targetScene();
        raw->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    return raw;
}

void World::destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroying_) return;
    if (delaySeconds > 0.0f) {
        // destroying_ stays false while the delay runs, so an immediate destroy can still overtake
        // it; the timed entry is then dropped once its Ref is empty.
        timedDestroy_.push_back({Ref<GameObject>(object), clock_.time() + delaySeconds});
        return;
    }
    // Set at once so that a second request is ignored, though the object itself lives on until
    // processDestruction.
    object->destroying_ = true;
    pendingDestroy_.emplace_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    pendingComponentDestroy_.emplace_back(component);
}

// Moves the whole tree that holds the object, because scenes own roots and a child cannot change
// scene by itself.
void World::markSurviveSceneLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    Scene& survive = scenes_.surviveScene();
    if (root.scene_ == &survive) return;
    auto& roots = root.scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == &root; });
    assert(it != roots.end());
    // The early return above ensures that these are two different vectors, so this push_back
    // cannot invalidate the iterator erased next.
    survive.roots_.push_back(std::move(*it));
    roots.erase(it);
    // Each object stores its own scene pointer, so every descendant has to be updated as well as
    // the root.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = &survive;
        for (auto& c : o->children_)
            stack.push_back(c.get());
    }
}

void World::forEachObject(const std::function<void(GameObject&)>& visit,
                          bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // An inactive object hides its whole subtree, since nothing below it can be active in the
        // hierarchy.
        if (!includeInactive && !o.activeInHierarchy_) return;
        visit(o);
        // Indexing with a fresh size on each pass lets visit append children; those added to this
        // object are walked too.
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            walk(*o.children_[i]);
    };
    std::vector<Scene*> scenes = scenes_.loadedScenes();
    // loadedScenes leaves the survive-load scene out, so it is added here and searched last.
    scenes.push_back(&const_cast<SceneManager&>(scenes_).surviveScene());
    for (Scene* s : scenes) {
        for (std::size_t i = 0; i < s->roots_.size(); ++i)
            walk(*s->roots_[i]);
    }
}

GameObject* World::find(std::string_view name) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        // The walk cannot be stopped early, so later matches are ignored to keep the first one in
        // walk order.
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found && o.compareTag(tag)) found = &o;
    });
    return found;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.compareTag(tag)) out.push_back(&o);
    });
    return out;
}

// ---- lifecycle ----

void World::beginConstruction() {
    ++constructionDepth_;
}

// Construction may nest, and the outermost end alone wakes the components collected meanwhile.
// This lets awake see a fully built tree instead of a partial one.
void World::endConstruction() {
    assert(constructionDepth_ > 0);
    if (--constructionDepth_ > 0) return;
    std::vector<Ref<Component>> batch;
    // Swapped out first because an awake may attach components or open another construction, which
    // would change pendingAwake_ during the loop.
    batch.swap(pendingAwake_);
    for (const Ref<Component>& ref : batch) {
        Component* c = ref.get();
        // A component can be queued twice, on attaching and on activation; awoken_ lets the second
        // entry pass. One on an inactive object is dropped here and woken by objectActivated
        // later.
        if (c && !c->awoken_ && !c->destroying_ && c->gameObject_->activeInHierarchy_) activate(*c);
    }
}

void World::componentAttached(Component& c) {
    if (constructionDepth_ > 0) {
        pendingAwake_.emplace_back(&c);
    } else if (c.gameObject_->activeInHierarchy_) {
        activate(c);
    }
}

// The first activation lists the component for every moment, queues its start and calls awake.
// onEnable follows in the same call, ahead of start.
void World::activate(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        for (int m = 0; m < kMomentCount; ++m) {
            // The slot remembers the position in the list, so unlist and relist reach the entry
            // without searching.
            c.momentSlot_[m] = static_cast<int>(moments_[m].size());
            moments_[m].push_back({&c, false});  // not started yet
        }
        pendingStart_.emplace_back(&c);
        guarded(c, "awake", [&] { c.awake(); });
    }
    // Checked after awake, which may itself have disabled or destroyed the component or
    // deactivated its object.
    if (c.enabled_ && !c.destroying_ && c.gameObject_->activeInHierarchy_) {
        guarded(c, "onEnable", [&] { c.onEnable(); });
    }
}

void World::objectActivated(GameObject& o) {
    // All run flags are refreshed before the first callback, so the lists already match the new
    // state when user code runs. The second loop goes by index because a callback may add
    // components.
    for (const auto& c : o.components_)
        relist(*c);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.awoken_) {
            if (c.enabled_) guarded(c, "onEnable", [&] { c.onEnable(); });
        } else if (constructionDepth_ > 0) {
            pendingAwake_.emplace_back(&c);
        } else {
            activate(c);
        }
    }
}

void World::objectDeactivated(GameObject& o) {
    for (const auto& c : o.components_)
        relist(*c);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_) continue;
        if (c.enabled_) guarded(c, "onDisable", [&] { c.onDisable(); });
        // Id 0 stops all of this component's coroutines. They are ended, not paused, so
        // reactivating the object does not bring them back.
        stopCoroutines(&c, 0);
    }
}

void World::runPendingStarts() {
    // The size is read anew each time, so components awoken inside a start get their own start in
    // this same pass. Disabled or inactive ones stay queued for a later frame.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || c->destroying_) continue;
        if (c->enabled_ && c->gameObject_->activeInHierarchy_) {
            // Set before relist, which reads it to let the component receive updates, and before
            // start, so that it counts as started even if the callback fails.
            c->started_ = true;
            relist(*c);
            guarded(*c, "start", [&] { c->start(); });
        }
    }
    std::erase_if(pendingStart_, [](const Ref<Component>& r) {
        Component* c = r.get();
        return !c || c->started_ || c->destroying_;
    });
}

template <class F>
void World::dispatch(Moment moment, F&& call) {
    std::vector<Listed>& list = moments_[moment];
    const unsigned char idleBit = static_cast<unsigned char>(1u << moment);
    const std::size_t n = list.size();  // components awoken meanwhile start next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Holes have runs false, so this test also keeps a null component from being called. Flags
        // changed by an earlier call in the same pass take effect here.
        if (!list[i].runs) continue;
        Component* c = list[i].component;
        call(*c);
        // Read through the list: a component destroyed during its own call is unlisted there.
        if (list[i].component == c && (c->idleMoments_ & idleBit)) {
            // A component whose idle bit is set for this moment gives up its slot, so later frames
            // no longer call it. Its slots for the other moments stay.
            list[i] = {nullptr, false};
            c->momentSlot_[moment] = -1;
            momentHoles_ = true;
        }
    }
}

// Leaves holes instead of erasing, because dispatch may be going through the list by index and
// other components' slots must stay right. processDestruction closes the holes.
void World::unlist(Component& c) {
    for (int m = 0; m < kMomentCount; ++m) {
        if (c.momentSlot_[m] < 0) continue;
        moments_[m][c.momentSlot_[m]] = {nullptr, false};
        c.momentSlot_[m] = -1;
        momentHoles_ = true;
    }
}

void World::relist(Component& c) {
    const bool runs = c.started_ && c.enabled_ && c.gameObject_->activeInHierarchy_;
    for (int m = 0; m < kMomentCount; ++m) {
        if (c.momentSlot_[m] >= 0) moments_[m][c.momentSlot_[m]].runs = runs;
    }
}

// ---- destruction ----

void World::destroyNow(GameObject& root) {
    // Collects the tree with parents ahead of children and marks all of it first, so a callback
    // that asks to destroy something inside the tree has no effect.
    std::vector<GameObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        tree[i]->destroying_ = true;
        for (auto& child : tree[i]->children_)
            tree.push_back(child.get());
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroying_ = true;
            if (!c.awoken_) continue;
            if (c.enabled_ && o->activeInHierarchy_)
                guarded(c, "onDisable", [&] { c.onDisable(); });
            guarded(c, "onDestroy", [&] { c.onDestroy(); });
        }
    }
    // A separate pass, so every onDestroy in the tree has run while all its objects were intact.
    // Services, coroutines and moment lists then let go before the memory is released.
    for (GameObject* o : tree) {
        forEachService([&](EngineService& s) { s.objectDestroyed(*o); });
        for (auto& c : o->components_) {
            stopCoroutines(c.get(), 0);
            unlist(*c);
        }
    }
    auto& owners = root.parent_ ? root.parent_->children_ : root.scene_->roots_;
    auto it = std::find_if(owners.begin(), owners.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == &root; });
    if (it != owners.end()) {
        // Taken out of its owner's list before it dies at the end of this block, so destructors do
        // not find a half-destroyed entry there.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        owners.erase(it);
        ++GameObject::hierarchyChanges_;
    }
}

void World::processDestruction() {
    double now = clock_.time();
    for (auto& t : timedDestroy_) {
        // Objects now due join pendingDestroy_ and go in the rounds below, within this same frame.
        if (t.due <= now && t.object) destroy(t.object.get());
    }
    std::erase_if(timedDestroy_, [&](const TimedDestroy& t) { return !t.object || t.due <= now; });

    // Destroy steps may ask for more destruction; those go in the same frame.
    for (int round = 0; round < 64; ++round) {
        // The bound keeps callbacks that go on destroying from hanging the frame; what is left
        // after 64 rounds waits for the next one.
        if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) break;
        std::vector<Ref<Component>> components;
        components.swap(pendingComponentDestroy_);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject& owner = *c->gameObject_;
            if (c->awoken_) {
                if (c->enabled_ && owner.activeInHierarchy_) {
                    guarded(*c, "onDisable", [&] { c->onDisable(); });
                }
                guarded(*c, "onDestroy", [&] { c->onDestroy(); });
            }
            stopCoroutines(c, 0);
            // The moment lists hold plain pointers, so the component must be out of them before
            // the erase below frees it.
            unlist(*c);
            std::erase_if(owner.components_,
                          [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(pendingDestroy_);
        for (const Ref<GameObject>& ref : objects) {
            // When a parent and its child are both queued, destroying the parent first empties the
            // child's Ref, and the child is skipped.
            if (GameObject* o = ref.get()) destroyNow(*o);
        }
    }

    if (momentHoles_) {
        for (int m = 0; m < kMomentCount; ++m) {
            // No dispatch is running now, so entries may move. With slot 1 of 0, 1, 2 empty, the
            // component in slot 2 moves to 1 and its stored slot is rewritten to match.
            std::erase_if(moments_[m], [](const Listed& l) { return !l.component; });
            for (std::size_t i = 0; i < moments_[m].size(); ++i)
                moments_[m][i].component->momentSlot_[m] = static_cast<int>(i);
        }
        momentHoles_ = false;
    }
    sweepCoroutines();
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.owner; });
}

// ---- delayed calls ----

void World::scheduleCall(Component& owner, std::string name, float delay, float rate,
                         std::function<void()> op) {
    // A negative rate means a single call; zero or more makes it repeat.
    calls_.push_back({Ref<Component>(&owner), std::move(name), clock_.time() + delay, rate,
                      std::move(op), false});
}

void World::cancelCalls(const Component& owner, std::string_view name, bool allNames) {
    for (auto& c : calls_) {
        // Marked instead of erased, since the request may come from a delayed call while
        // runDelayedCalls is going through the list.
        if (c.owner.get() == &owner && (allNames || c.name == name)) c.cancelled = true;
    }
}

bool World::hasCall(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.owner.get() == &owner && c.name == name;
    });
}

void World::runDelayedCalls() {
    const double now = clock_.time();
    const std::size_t n = calls_.size();  // calls scheduled meanwhile wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        DelayedCall& call = calls_[i];
        Component* owner = call.owner.get();
        if (call.cancelled || !owner || call.due > now) continue;
        // Copied because the callback may schedule another call, which can reallocate calls_ and
        // leave the reference to this entry dangling.
        std::function<void()> op = call.op;
        if (call.rate >= 0.0f) {
            // Counted from the previous due time, so late frames cause no drift. With rate 0.1,
            // due 1.0 and now 1.35, it runs once this frame and catches up over the following
            // ones. The minimum keeps rate 0 moving forward.
            call.due += std::max(call.rate, 1e-6f);
        } else {
            // Marked before the call, so hasCall is already false inside it and the callback may
            // schedule itself again under the same name.
            call.cancelled = true;
        }
        guarded(*owner, "delayed call", op);
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.owner; });
}

// ---- coroutines ----

CoroutineId World::startCoroutine(Component& owner, Coroutine routine) {
    // Id 0 reports that nothing was started. A routine that does start runs at once, up to its
    // first wait, before this function returns.
    if (!routine.valid()) return 0;
    if (!owner.gameObject_->activeInHierarchy_ || owner.destroying_) {
        Log::warning("coroutine not started: \"" + owner.name() + "\" is inactive or destroyed");
        return 0;
    }
    auto entry = std::make_unique<RunningCoroutine>();
    entry->owner = Ref<Component>(&owner);
    entry->handle = routine.release();
    entry->id = nextCoroutineId_++;
    // Stays valid if the routine starts others and coroutines_ grows, since the vector holds
    // pointers to the entries.
    RunningCoroutine* raw = entry.get();
    coroutines_.push_back(std::move(entry));
    // While the depth is above zero, stopCoroutines just marks entries, so a routine that stops
    // itself is not destroyed while it runs.
    ++drivingDepth_;
    if (drive(raw->handle, ResumePhase::Frame)) raw->stopped = true;
    --drivingDepth_;
    // Read before the sweep, which frees the entry if the routine has already finished.
    CoroutineId id = raw->id;
    if (drivingDepth_ == 0) sweepCoroutines();
    return id;
}

void World::stopCoroutines(const Component* owner, CoroutineId id) {
    for (auto& c : coroutines_) {
        if (c->stopped) continue;
        // A nonzero id decides alone and the owner is not compared; id 0 matches everything of
        // that owner.
        if (id != 0 ? c->id == id : c->owner.get() == owner) c->stopped = true;
    }
    if (drivingDepth_ == 0) sweepCoroutines();
}

void World::sweepCoroutines() {
    std::erase_if(coroutines_, [](const std::unique_ptr<RunningCoroutine>& c) {
        // A coroutine also ends when its owner is gone, even if nobody stopped it.
        if (!c->stopped && c->owner) return false;
        if (c->handle) c->handle.destroy();
        return true;
    });
}

bool World::waitSatisfied(const CoroutineWait& w, ResumePhase phase) const {
    using Kind = CoroutineWait::Kind;
    switch (w.kind) {
        case Kind::None:
            return true;
        case Kind::EndOfFrame:
            return phase == ResumePhase::EndOfFrame;
        case Kind::NextFrame:
            // A wait made in frame 10 holds through that frame and is met from frame 11 on.
            return phase == ResumePhase::Frame && clock_.frameCount() > w.frame;
        case Kind::Seconds:
            // Measured in scaled game time, so a time scale of 0 holds the wait indefinitely.
            return phase == ResumePhase::Frame && clock_.time() >= w.until;
        case Kind::Until:
            if (phase != ResumePhase::Frame) return false;
            try {
                // A missing condition counts as met, and so does one that throws, so that a broken
                // condition cannot block its coroutine forever.
                return !w.condition || w.condition();
            } catch (const std::exception& e) {
                Log::error(std::string("coroutine wait condition threw: ") + e.what());
                return true;
            }
        case Kind::Child:
            return false;
    }
    return false;
}

// Advances a coroutine and the innermost sequence it waits for, and returns true once it has run
// to its end. A handle passes at most one ordinary wait per call, while the end of a nested
// sequence lets its parent go on at once.
bool World::drive(Coroutine::Handle h, ResumePhase phase) {
    bool resumed = false;
    for (;;) {
        if (h.done()) return true;
        CoroutineWait& w = h.promise().wait;
        if (w.kind == CoroutineWait::Kind::Child) {
            auto child = Coroutine::Handle::from_address(w.child.address());
            if (!drive(child, phase)) return false;
            child.destroy();
            // Cleared before resuming, because the coroutine writes its next wait into this same
            // place; clearing it afterwards would lose that wait.
            w = {};
            h.resume();  // the nested sequence ended: go straight on
            resumed = true;
            continue;
        }
        if (resumed || !waitSatisfied(w, phase)) return false;
        w = {};
        h.resume();
        resumed = true;
    }
}

void World::resumeCoroutines(ResumePhase phase) {
    ++drivingDepth_;
    // Coroutines started during this pass have already run to their first wait in startCoroutine,
    // so they are left for a later pass.
    const std::size_t n = coroutines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RunningCoroutine* c = coroutines_[i].get();
        if (c->stopped || !c->owner) continue;
        if (drive(c->handle, phase)) c->stopped = true;
    }
    --drivingDepth_;
    sweepCoroutines();
}

// ---- shorthands ----

GameObject* createObject(std::string name, Transform* parent) {
    return World::current().createObject(std::move(name), parent);
}
// The shorthands go through World::current(), so they throw when no world exists, even for a null
// object.
void destroy(GameObject* object, float delaySeconds) {
    World::current().destroy(object, delaySeconds);
}
void destroy(Component* component) {
    World::current().destroy(component);
}

}  // namespace engine
