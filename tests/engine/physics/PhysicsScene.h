// What the physics tests share: a component that writes down every collision and trigger moment,
// movers driven once per physics step, and small builders for boxes and floating bodies.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "support/Scenario.h"

// The physics step running now, counted from 0.
inline int stepNow() {
    // Rounds because the float quotient can land just under a whole number: 48.9999 gives step 49,
    // where a bare cast would cut it to 48.
    return static_cast<int>(std::lround(engine::Time::time() / engine::Time::fixedDeltaTime()));
}

// Writes down every contact and trigger moment it receives.
class ContactLog : public engine::Component {
  public:
    struct Entry {
        std::string moment;
        // Kept as a name, not a pointer, so an entry stays readable after the other object is
        // destroyed.
        std::string other;
        int step;
        // Copied from the collision; trigger moments leave it empty.
        std::vector<engine::ContactPoint> contacts;
    };
    std::vector<Entry> entries;
    // The three callbacks are optional: an empty one is skipped, and the moment is still logged.
    std::function<void(const engine::Collision&)> onEnter;
    std::function<void(const engine::Collision&)> onStay;
    std::function<void(engine::Collider&)> onTrigger;

    // Matches the exact text the handlers below write, so a misspelt moment counts as 0 and does
    // not fail by itself.
    int count(const std::string& moment) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.moment == moment;
        return n;
    }
    // Points into entries, so the result is good only until the next moment is logged, since a
    // push_back may move the storage. Null when the moment never came.
    const Entry* first(const std::string& moment) const {
        for (const Entry& e : entries) {
            if (e.moment == moment) return &e;
        }
        return nullptr;
    }

  protected:
    void onCollisionEnter(const engine::Collision& c) override {
        // Logged before the callback runs, so a callback that destroys or disables objects cannot
        // lose the entry.
        entries.push_back({"collision", c.gameObject->name(), stepNow(), c.contacts});
        if (onEnter) onEnter(c);
    }
    void onCollisionStay(const engine::Collision& c) override {
        entries.push_back({"collisionStay", c.gameObject->name(), stepNow(), c.contacts});
        if (onStay) onStay(c);
    }
    void onTriggerEnter(engine::Collider& other) override {
        entries.push_back({"enter", other.name(), stepNow(), {}});
        if (onTrigger) onTrigger(other);
    }
    void onTriggerStay(engine::Collider& other) override {
        entries.push_back({"stay", other.name(), stepNow(), {}});
    }
    void onTriggerExit(engine::Collider& other) override {
        entries.push_back({"exit", other.name(), stepNow(), {}});
    }
};

// Carries its object along at a constant speed, once per physics step.
class Slider : public engine::Component {
  public:
    explicit Slider(engine::Vec3 velocity) : velocity_(velocity) {}

  protected:
    void fixedUpdate() override {
        // World space keeps the path along the world axes however the object is turned.
        transform().translate(velocity_ * engine::Time::deltaTime(), engine::Space::World);
    }

  private:
    engine::Vec3 velocity_;
};

// Runs an action in each physics step.
class EachStep : public engine::Component {
  public:
    explicit EachStep(std::function<void()> action) : action_(std::move(action)) {}

  protected:
    // Called unchecked, so the action must not be empty: std::function would throw
    // std::bad_function_call.
    void fixedUpdate() override { action_(); }

  private:
    std::function<void()> action_;
};

inline engine::GameObject* box(Scenario& s, const std::string& name, engine::Vec3 position,
                               engine::Vec3 size = engine::Vec3::one(),
                               engine::Transform* parent = nullptr) {
    engine::GameObject* o = s.object(name, parent);
    // A world position even under a parent: with an unturned, unscaled parent at x = -3, a box
    // placed at x = -2 sits at local x = 1.
    o->transform().setPosition(position);
    // No body is added here; a caller that wants the box to move by physics adds one.
    o->addComponent<engine::BoxCollider>()->setSize(size);
    return o;
}

inline engine::RigidBody* floatingBody(engine::GameObject* o) {
    auto* rb = o->addComponent<engine::RigidBody>();
    rb->setUseGravity(false);
    return rb;
}

// The tolerance holds for each axis alone, so at 0.001 two points may lie about 0.0017 apart and
// still pass.
inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
