// The physics playground: it runs headless, blasts once and its trigger volume sees bodies come
// and go; two runs of it land every body on the same pose.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "scenes/PhysicsSandbox.h"
#include "support/Scenario.h"

using namespace engine;

namespace {

std::uint64_t runPileAndHash() {
    Scenario s;
    BuildPhysicsSandbox(s.world.scenes().activeScene());
    s.seconds(3.0f);
    std::uint64_t h = 1469598103934665603ull;
    for (RigidBody* rb : s.world.findObjectsOfType<RigidBody>()) {
        Vec3 p = rb->transform().position();
        Quat q = rb->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            h ^= std::bit_cast<std::uint32_t>(f);
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace

TEST(PhysicsDeterminism, SameInputsGiveTheSamePoses) {
    std::uint64_t first = runPileAndHash();
    std::uint64_t second = runPileAndHash();
    EXPECT_EQ(first, second);
}

TEST(PhysicsSandbox, RunsHeadless) {
    LogCapture capture;
    Scenario s;
    s.world.scenes().registerScene("Sandbox", BuildPhysicsSandbox);
    s.world.scenes().loadSceneAsync("Sandbox");
    s.seconds(4.0f);
    EXPECT_EQ(capture.count("sandbox: blast"), 1);
    EXPECT_GE(capture.count("entered Zone"), 1);
    EXPECT_GE(capture.count("left Zone"), 1);
    for (RigidBody* rb : s.world.findObjectsOfType<RigidBody>())
        EXPECT_GT(rb->transform().position().y, 0.0f) << rb->name();
}
