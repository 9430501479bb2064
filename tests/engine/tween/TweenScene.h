// The context of the tween tests: a headless world with an object that owns the tweens, a value
// they drive, and a journal of callbacks stamped with the frame they ran in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/Scenario.h"

struct TweenScene : Scenario {
    engine::GameObject& car = *object("car");
    float value = 0.0f;
    std::vector<std::string> journal;

    std::function<void(float)> setValue() {
        return [this](float v) { value = v; };
    }
    std::function<float()> getValue() {
        return [this] { return value; };
    }
    // Journals "what@frame".
    std::function<void()> note(std::string what) {
        return [this, what] {
            journal.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
        };
    }
    engine::Tween& linear(float from, float to, float seconds) {
        return engine::tweenFloat(car, from, to, seconds, setValue()).setEase(engine::Ease::Linear);
    }
};

using Journal = std::vector<std::string>;
