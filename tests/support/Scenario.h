// A small test context: a fresh world driven headless at 60 frames a second.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"

// Tests build objects in the world, then step it through the driver by frame count or by seconds.
// Recorder components attached to those objects append to one journal, so its order shows how
// moments interleave across objects.
struct Scenario {
    engine::World world;
    // Declared after the world because it is built from it; members initialize in declaration
    // order.
    engine::HeadlessDriver driver{world};

    void frames(int n) { driver.runFrames(n); }
    void seconds(float s) { driver.runSeconds(s); }
    engine::GameObject* object(const std::string& name, engine::Transform* parent = nullptr) {
        return world.createObject(name, parent);
    }
};

// Records every moment it receives into a shared journal as "<name>.<moment>".
class Recorder : public engine::Component {
  public:
    // The journal is held by reference and must outlive the recorder, since onDestroy still writes
    // to it.
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    std::function<void()> onUpdate;

  protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        // Runs after the note, so whatever the callback records follows this "update" entry; an
        // empty callback is skipped.
        if (onUpdate) onUpdate();
    }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const char* moment) { journal_.push_back(name_ + "." + moment); }
    std::vector<std::string>& journal_;
    std::string name_;
};
