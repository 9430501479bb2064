// SceneManager: scenes registered by name as builder functions, loaded and unloaded
// asynchronously. A request is carried out at the start of a later frame, and its operation's
// done flag turns true then, never within the call that asked for it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

enum class LoadMode {
    Single,    // every loaded scene but the survive-load one goes away first
    Additive,  // added beside the scenes already loaded
};

struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Progress of one load or unload request.
class SceneOperation {
  public:
    bool isDone() const { return done_; }
    // True when the request could not be carried out (an unknown scene); done is then true too.
    bool failed() const { return failed_; }
    // Called once on the main thread when the operation is done.
    void onCompleted(std::function<void()> callback) { completed_ = std::move(callback); }

  private:
    friend class SceneManager;
    bool done_ = false;
    bool failed_ = false;
    std::function<void()> completed_;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    static constexpr std::string_view kSurviveSceneName = "DontDestroyOnLoad";

    explicit SceneManager(World& world);
    ~SceneManager();

    void registerScene(std::string name, Builder builder);
    bool isRegistered(std::string_view name) const;

    // An unknown name logs an error and yields an operation that fails on the next frame.
    std::shared_ptr<SceneOperation> loadSceneAsync(std::string_view name,
                                                   LoadMode mode = LoadMode::Single);
    // Accepts the registered name or its last "/" segment ("LoadGame" for "Scenes/LoadGame").
    // Throws SceneError when no such scene is loaded.
    std::shared_ptr<SceneOperation> unloadSceneAsync(std::string_view name);

    // A loaded scene by registered name or last segment; nullptr when not loaded.
    Scene* loadedScene(std::string_view name) const;
    std::vector<Scene*> loadedScenes() const;  // in load order, without the survive-load scene
    Scene& activeScene();                      // where new root objects go
    void setActiveScene(Scene& scene);
    Scene& surviveScene() { return *survive_; }

    // Carries out the requests made before this frame; called by the world.
    void processRequests();
    // Destroys every scene; called by the world when it shuts down.
    void unloadAll();

  private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadMode mode;
        std::shared_ptr<SceneOperation> op;
    };

    Scene* findLoaded(std::string_view name) const;
    void load(const Request& r);
    static void releaseFreedMemory();
    void unload(Scene& scene);
    static void finish(SceneOperation& op, bool failed);

    World& world_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> survive_;
    std::unique_ptr<Scene> initial_;  // holds objects created before any scene was loaded
    Scene* active_ = nullptr;
    std::vector<Request> requests_;
};

}  // namespace engine
