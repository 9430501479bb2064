// Waypoint circuits and circuit followers: lap length, wrapped route positions and progress
// that keeps counting across the start line.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/paths/CircuitFollower.h"
#include "support/Scenario.h"

using engine::CircuitFollower;
using engine::GameObject;
using engine::Vec3;
using engine::WaypointCircuit;

namespace {

// Drives its object round a circuit at a speed, standing `offset` off the route line.
class CircuitRunner : public engine::Component {
  public:
    CircuitRunner(WaypointCircuit* circuit, float speed, Vec3 offset)
        : circuit_(circuit), speed_(speed), offset_(offset) {}
    float distance = 0.0f;

  protected:
    void update() override {
        distance += speed_ * engine::Time::deltaTime();
        transform().setPosition(circuit_->routePosition(distance) + offset_);
    }

  private:
    engine::Ref<WaypointCircuit> circuit_;
    float speed_;
    Vec3 offset_;
};

// A 10 m square, counter-clockwise seen from above: along +x, then +z, then back.
WaypointCircuit* square(Scenario& s) {
    GameObject* root = s.object("circuit");
    std::vector<engine::Ref<GameObject>> corners;
    const Vec3 at[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    for (Vec3 p : at) {
        GameObject* w = s.object("corner", &root->transform());
        w->transform().setPosition(p);
        corners.emplace_back(w);
    }
    return root->addComponent<WaypointCircuit>(corners);
}

}  // namespace

TEST(WaypointCircuit, RoutePositionsWrapAroundTheLap) {
    Scenario s;
    WaypointCircuit* c = square(s);
    EXPECT_FLOAT_EQ(c->length(), 40.0f);
    struct Case {
        float distance;
        Vec3 position;
        Vec3 direction;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, Vec3::right()},     {5, {5, 0, 0}, Vec3::right()},
        {15, {10, 0, 5}, Vec3::forward()}, {35, {0, 0, 5}, Vec3::back()},
        {45, {5, 0, 0}, Vec3::right()},    {-5, {0, 0, 5}, Vec3::back()},
        {125, {5, 0, 0}, Vec3::right()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.distance);
        EXPECT_NEAR(Vec3::distance(c->routePosition(k.distance), k.position), 0.0f, 1e-4f);
        EXPECT_EQ(c->routeDirection(k.distance), k.direction);
    }
}

TEST(WaypointCircuit, FollowerProgressKeepsGrowingAcrossTheStartLine) {
    Scenario s;
    WaypointCircuit* c = square(s);
    GameObject* car = s.object("car");
    // Half a metre outside the route line and a little above it, 20 m/s.
    auto* runner = car->addComponent<CircuitRunner>(c, 20.0f, Vec3{0, 0.1f, -0.5f});
    auto* follower = car->addComponent<CircuitFollower>(c);
    follower->setStarted(true);

    s.seconds(1.0f);
    EXPECT_NEAR(follower->progressDistance(), runner->distance, 0.6f);
    s.seconds(3.1f);  // 82 m: past the start line twice
    EXPECT_NEAR(runner->distance, 82.0f, 0.5f);
    EXPECT_NEAR(follower->progressDistance(), runner->distance, 0.6f);
    EXPECT_EQ(follower->lapCount(), 2);
    EXPECT_NEAR(Vec3::distance(follower->progressPoint(), c->routePosition(82.0f)), 0.0f, 0.6f);
}

TEST(WaypointCircuit, FollowerCountsOnlyWhileStartedAndNeverGoesBack) {
    Scenario s;
    WaypointCircuit* c = square(s);
    GameObject* car = s.object("car");
    car->transform().setPosition({10, 0, 3});
    auto* follower = car->addComponent<CircuitFollower>(c);
    s.frames(5);
    EXPECT_EQ(follower->progressDistance(), 0.0f);

    follower->setStarted(true);
    s.frames(1);
    EXPECT_NEAR(follower->progressDistance(), 13.0f, 1e-4f);  // starts where the car stands
    car->transform().setPosition({10, 0, 1});                 // backs up
    s.frames(1);
    EXPECT_NEAR(follower->progressDistance(), 13.0f, 1e-4f);
    car->transform().setPosition({4, 0, 10});
    s.frames(1);
    EXPECT_NEAR(follower->progressDistance(), 26.0f, 1e-4f);

    follower->resetProgress();
    car->transform().setPosition({0, 0, 2});
    s.frames(1);
    EXPECT_NEAR(follower->progressDistance(), 38.0f, 1e-4f);
    EXPECT_EQ(follower->lapCount(), 0);
}
