// Scenes by name: asynchronous loads and unloads, single and additive, objects that survive
// loads, and template copies.
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "support/Scenario.h"

using engine::GameObject;
using engine::LoadMode;
using engine::Ref;

namespace {
// Notes, when created, whether its sibling components and children already exist.
class Probe : public engine::Component {
  public:
    // Holds the result of the latest awake call; false also means that awake has not run.
    bool sawChild = false;
    // Counts calls, so a copy that is awakened twice, or not at all, can be told from a proper
    // one.
    int awakeCount = 0;

  protected:
    void awake() override {
        ++awakeCount;
        sawChild = transform().find("wheel") != nullptr;
    }
};

// Registers only the functions that build each scene. The objects appear when a load runs the
// function, so a test can register all three and still start without a car.
void registerLevels(engine::World& world) {
    world.scenes().registerScene("Scenes/Menu",
                                 [](engine::Scene&) { engine::createObject("menu"); });
    world.scenes().registerScene("Level1", [](engine::Scene&) {
        GameObject* car = engine::createObject("car");
        // Added before the wheel exists, on purpose: if awake ran straight away, it would find no
        // child and sawChild would stay false.
        car->addComponent<Probe>();
        engine::createObject("wheel", &car->transform());
    });
    world.scenes().registerScene("Level2", [](engine::Scene&) { engine::createObject("ramp"); });
}
}  // namespace

TEST(Scenes, LoadIsDoneOnALaterFrameNeverInTheCall) {
    Scenario s;
    registerLevels(s.world);
    auto op = s.world.scenes().loadSceneAsync("Level1", LoadMode::Single);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(s.world.find("car"), nullptr);
    bool completed = false;
    // Set after the load was requested but before a frame has run, so the callback is in place
    // when the load finishes.
    op->onCompleted([&] { completed = true; });
    s.frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FALSE(op->failed());
    // The scene's created moments ran after the whole scene was built.
    auto* probe = s.world.find("car")->getComponent<Probe>();
    // True only if awake waited until the wheel, built after the component, was in place.
    EXPECT_TRUE(probe->sawChild);
}

TEST(Scenes, SingleLoadReplacesEverythingButSurvivors) {
    Scenario s;
    registerLevels(s.world);
    s.world.scenes().loadSceneAsync("Scenes/Menu", LoadMode::Single);
    s.frames(1);
    GameObject* keeper = s.object("services");
    GameObject* child = s.object("audio", &keeper->transform());
    s.world.markSurviveSceneLoad(*child);  // marks the whole tree it belongs to
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain pointer would dangle.
    Ref<GameObject> menu(s.world.find("menu"));

    s.world.scenes().loadSceneAsync("Level1", LoadMode::Single);
    s.frames(1);
    EXPECT_FALSE(menu);
    EXPECT_EQ(s.world.find("services"), keeper);
    // Marking the child moved its parent too: both now belong to the scene kept for survivors, not
    // to the one that was replaced.
    EXPECT_EQ(&keeper->scene(), &s.world.scenes().surviveScene());
    EXPECT_EQ(&child->scene(), &s.world.scenes().surviveScene());
    EXPECT_NE(s.world.find("car"), nullptr);
    EXPECT_EQ(s.world.scenes().activeScene().name(), "Level1");
}

TEST(Scenes, AdditiveLoadsSitBesideAndUnloadByShortName) {
    Scenario s;
    registerLevels(s.world);
    s.world.scenes().loadSceneAsync("Scenes/Menu", LoadMode::Single);
    s.frames(1);
    s.world.scenes().loadSceneAsync("Level1", LoadMode::Additive);
    // Two loads requested in the same frame are both finished by the next one.
    s.world.scenes().loadSceneAsync("Level2", LoadMode::Additive);
    s.frames(1);
    // Menu, Level1 and Level2 make 3. The additive loads leave Menu loaded and also active.
    EXPECT_EQ(s.world.scenes().loadedScenes().size(), 3u);
    EXPECT_EQ(s.world.scenes().activeScene().name(), "Scenes/Menu");

    // The last part of "Scenes/Menu" is enough to find it. As with loads, the call only makes a
    // request, so the menu object can still be found until the next frame.
    auto unload = s.world.scenes().unloadSceneAsync("Menu");
    EXPECT_FALSE(unload->isDone());
    EXPECT_NE(s.world.find("menu"), nullptr);
    s.frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(s.world.find("menu"), nullptr);
    EXPECT_NE(s.world.find("ramp"), nullptr);
}

TEST(Scenes, UnknownScenesFailCleanly) {
    Scenario s;
    registerLevels(s.world);
    auto op = s.world.scenes().loadSceneAsync("Nowhere");
    s.frames(1);
    EXPECT_TRUE(op->isDone());
    // An unknown name does not throw from the load call. The operation finishes and carries the
    // failure, so a caller that only waits for isDone must also look at failed.
    EXPECT_TRUE(op->failed());
    // Level2 is registered but was not loaded, and unloading it throws at the call itself instead
    // of through an operation.
    EXPECT_THROW(s.world.scenes().unloadSceneAsync("Level2"), engine::SceneError);
}

TEST(Templates, CopiesAreBuiltWholeBeforeTheyAreCreatedAndRememberTheirTemplate) {
    Scenario s;
    // The probe is again added before the wheel, so sawChild shows whether awake waited for the
    // whole copy.
    engine::Prefab police("Police", [](GameObject& root) {
        root.setTag("Police");
        root.addComponent<Probe>();
        engine::createObject("wheel", &root.transform());
    });
    GameObject* pool = s.object("pool");
    GameObject* first =
        police.instantiate({1, 2, 3}, engine::Quat::euler(0, 90, 0), &pool->transform());
    EXPECT_TRUE(first->getComponent<Probe>()->sawChild);
    EXPECT_EQ(first->transform().parent(), &pool->transform());
    EXPECT_NEAR(first->transform().position().z, 3.0f, 1e-5f);

    // A pool grows by copying the template its first element came from.
    GameObject* second = first->prefab().instantiate(&pool->transform());
    EXPECT_EQ(second->name(), "Police");
    EXPECT_TRUE(second->compareTag("Police"));
    // The new copy has its own count, and its awake ran exactly once.
    EXPECT_EQ(second->getComponent<Probe>()->awakeCount, 1);
    // Just the two copies are found, so the template itself is not an object in the world.
    EXPECT_EQ(s.world.findObjectsWithTag("Police").size(), 2u);
}
