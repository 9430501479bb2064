// MainInterface: the whole game run headless up to its home screen, with taps on the main
// interface's elements (found by path from a root object) at the middle of their rectangles.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSystem.h"
#include "support/HeadlessGame.h"

// The game from its first scene to the home screen, with taps on the main interface's
// elements at the middle of their screen rectangles.
struct MainInterface {
    HeadlessGame game;
    engine::ScriptedInput input;

    // Waits until `ready` can be tapped, then a second more so the start is well past. With
    // `kept`, a later launch on that data folder.
    MainInterface(const char* name, const char* ready, const TempDataFolder* kept = nullptr)
        : game(name, 0, 1, kept) {
        for (int frame = 0; frame < 60 * 30 && !onScreen(ready); ++frame)
            game.driver.runFrames(1);
        game.driver.runSeconds(1.0f);
    }

    // A path from a root object's name: "MainUI/HomePanel/Body".
    engine::GameObject* element(const std::string& path) const {
        const std::size_t slash = path.find('/');
        engine::GameObject* root = game.world.find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform().find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    bool shown(const std::string& path) const {
        engine::GameObject* o = element(path);
        return o && o->activeInHierarchy();
    }
    // Shown and the topmost thing a press at its middle lands on.
    bool onScreen(const std::string& path) const {
        if (!shown(path)) return false;
        engine::UiSystem::current().layoutNow();
        engine::Graphic* hit = engine::UiEvents::raycast(centre(*element(path)));
        return hit && &hit->gameObject() == element(path);
    }
    static engine::Vec2 centre(engine::GameObject& o) {
        return engine::RectTransform::of(o).screenRect().center();
    }

    void tap(const std::string& path) {
        ASSERT_TRUE(onScreen(path)) << path << " cannot be tapped";
        input.tap(centre(*element(path)), engine::Time::frameCount() + 1);
        game.driver.runFrames(2);
    }
};
