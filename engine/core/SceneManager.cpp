// Scene loading and unloading, carried out at the start of the frame after the request.
#include "engine/core/SceneManager.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Queues scene loads and unloads and carries them out in request order when processRequests runs.
// A load creates the scene, makes it the build target of the world and runs its registered
// builder; an unload destroys the roots before the scene itself. Both end in finish, which sets
// the flags of the shared operation and then runs its callback. The survive scene is kept outside
// loaded_, so only unloadAll empties it.
std::string_view lastSegment(std::string_view name) {
    std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}
}  // namespace

SceneManager::SceneManager(World& world)
    : world_(world), survive_(std::make_unique<Scene>(world, std::string(kSurviveSceneName))) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::isRegistered(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::shared_ptr<SceneOperation> SceneManager::loadSceneAsync(std::string_view name, LoadMode mode) {
    auto op = std::make_shared<SceneOperation>();
    // The request is queued even so, and load looks the name up again, so a scene registered
    // before then still loads.
    if (!isRegistered(name)) Log::error("scene \"" + std::string(name) + "\" is not registered");
    requests_.push_back({Request::Kind::Load, std::string(name), mode, op});
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::unloadSceneAsync(std::string_view name) {
    Scene* scene = findLoaded(name);
    if (!scene) throw SceneError("scene \"" + std::string(name) + "\" is not loaded");
    auto op = std::make_shared<SceneOperation>();
    // Stores the full name, so a request made by last segment cannot later match a different scene
    // with the same ending.
    requests_.push_back({Request::Kind::Unload, scene->name(), LoadMode::Additive, op});
    return op;
}

Scene* SceneManager::findLoaded(std::string_view name) const {
    for (const auto& s : loaded_) {
        if (s->name() == name) return s.get();
    }
    // Exact names win over last segments, hence the second pass. Among equal matches the earliest
    // loaded scene is returned.
    for (const auto& s : loaded_) {
        if (!name.empty() && lastSegment(s->name()) == name) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::loadedScene(std::string_view name) const {
    return findLoaded(name);
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : loaded_)
        out.push_back(s.get());
    return out;
}

Scene& SceneManager::activeScene() {
    if (!active_) {
        // Objects made before any scene was loaded live in an untitled scene.
        loaded_.push_back(std::make_unique<Scene>(world_, ""));
        active_ = loaded_.back().get();
    }
    return *active_;
}

void SceneManager::setActiveScene(Scene& scene) {
    active_ = &scene;
}

void SceneManager::processRequests() {
    std::vector<Request> batch;
    // Swapping empties the queue first, so requests made by builders or callbacks wait for the
    // next call and cannot disturb this loop.
    batch.swap(requests_);
    for (const Request& r : batch) {
        if (r.kind == Request::Kind::Load) {
            load(r);
            continue;
        }
        // An earlier request in the batch may already have removed the scene; the operation then
        // still finishes without failure.
        if (Scene* s = findLoaded(r.name)) {
            unload(*s);
            releaseFreedMemory();
        }
        finish(*r.op, false);
    }
}

// A level's worth of objects was just freed. The allocator keeps freed pages for reuse, and
// with pieces of the next level landing among them the process grows race after race; handing
// the free pages back keeps what the system sees close to what the game holds.
void SceneManager::releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void SceneManager::load(const Request& r) {
    auto it = builders_.find(r.name);
    if (it == builders_.end()) {
        finish(*r.op, true);
        return;
    }
    if (r.mode == LoadMode::Single) {
        while (!loaded_.empty())
            unload(*loaded_.front());
    }
    loaded_.push_back(std::make_unique<Scene>(world_, r.name));
    Scene* scene = loaded_.back().get();
    // An additive load leaves the active scene alone unless there is none.
    if (r.mode == LoadMode::Single || !active_) active_ = scene;

    // The previous build target is kept and put back afterwards, so builds can nest.
    Scene* outer = world_.buildScene_;
    world_.buildScene_ = scene;
    world_.beginConstruction();
    try {
        it->second(*scene);
    } catch (const std::exception& e) {
        Log::error("scene \"" + r.name + "\" failed to build: " + e.what());
    }
    world_.endConstruction();  // created moments run while new objects still land here
    world_.buildScene_ = outer;
    finish(*r.op, false);
}

void SceneManager::unload(Scene& scene) {
    // The loop relies on destroyNow taking the root out of roots_. Reading the front afresh each
    // time stays valid when a destruction removes other roots too.
    while (!scene.roots_.empty())
        world_.destroyNow(*scene.roots_.front());
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    // active_ is a plain pointer, so it is cleared before the erase frees the scene. The oldest
    // remaining scene then takes over, or none until activeScene or a load supplies one.
    if (active_ == &scene) active_ = nullptr;
    if (it != loaded_.end()) loaded_.erase(it);
    if (!active_ && !loaded_.empty()) active_ = loaded_.front().get();
}

void SceneManager::unloadAll() {
    // Dropped requests never finish, so their callbacks do not run.
    requests_.clear();
    while (!loaded_.empty())
        unload(*loaded_.front());
    while (!survive_->roots_.empty())
        world_.destroyNow(*survive_->roots_.front());
}

void SceneManager::finish(SceneOperation& op, bool failed) {
    op.done_ = true;
    op.failed_ = failed;
    if (op.completed_) {
        // Moved to a local so that the callback can set a new one on the same operation without
        // destroying itself while running.
        auto callback = std::move(op.completed_);
        try {
            callback();
        } catch (const std::exception& e) {
            Log::error(std::string("scene operation callback failed: ") + e.what());
        }
    }
}

}  // namespace engine
