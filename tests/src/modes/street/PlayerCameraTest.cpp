// The street camera: its follow with the sideways position pinned to the street's axis, the
// ease in after a cut, the camera path lookups, the crash zoom, and the explosion volume that
// stops it through the current race.
#include <gtest/gtest.h>

#include "StreetScene.h"
#include "content/HitEffectTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "race/BoomTrigger.h"

namespace {
using engine::Vec3;

constexpr float kAxis = -25.5f;  // the street's axis, world x
}  // namespace

TEST(PlayerCamera, FollowsTheCarOnTheStreetsAxisAndEasesInWithinHalfASecond) {
    StreetScene street(1);
    street.BreakOut();
    PlayerCamera& camera = *street.street->mPlayerCamera;
    PlayerVehicles& car = street.car();
    // Sends the car four metres off the axis, so a camera that followed the car sideways would be
    // clearly apart from one pinned to the axis.
    car.mMoveDistance = kAxis + 4;
    street.scene.seconds(1.0f);
    const Vec3 c = car.transform().position();
    EXPECT_NEAR(c.x, kAxis + 4, 1e-3f);
    EXPECT_NEAR(camera.transform().position().x, kAxis, 1e-3f) << "pinned to the axis";
    // Both step after the frame's updates; the car may move after the camera has looked.
    const float frameStep = 2 * car.mMaxSpeed / 60.0f + 1e-3f;
    EXPECT_NEAR(camera.transform().position().z, c.z + camera.mOffset.z, frameStep);
    EXPECT_NEAR(camera.mLookAt->transform().position().x, kAxis, 1e-3f);
    EXPECT_NEAR(camera.mLookAt->transform().position().z, c.z, frameStep);

    // Puts the follow factor back to 0, where the ease-in begins. At rate 2 it reaches 0.5 after
    // 0.25 s and passes 1 after 0.52 s.
    camera.mFollowFact = 0;
    street.scene.seconds(0.25f);
    EXPECT_NEAR(camera.mFollowFact, 0.5f, 0.05f);
    street.scene.seconds(0.27f);
    EXPECT_GE(camera.mFollowFact, 1.0f) << "full follow after half a second at rate 2";
}

// Between two points x is interpolated by z: z 10 is halfway from (0, 0) to (10, 20) and gives 5.
// Height and z pass through unchanged.
TEST(PlayerCamera, MovesXOntoTheFirstCameraPathCoveringTheZ) {
    Scenario scene;
    std::vector<engine::Ref<engine::GameObject>> path;
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{10, 0, 20}, Vec3{10, 0, 40}}) {
        path.emplace_back(scene.object("Point"));
        path.back()->transform().setPosition(p);
    }
    struct Case {
        float z;
        float x;
        float found;
    };
    // Both ends of the path count as covered, and z 20, shared by two stretches, gives 10 from
    // either. At -1 and 41 no stretch matches: x keeps its 7 and w is -1 to report the miss.
    const Case cases[] = {{0, 0, 1},   {10, 5, 1},  {20, 10, 1},
                          {30, 10, 1}, {-1, 7, -1}, {41, 7, -1}};
    for (const Case& c : cases) {
        const PathLookup hit = PlayerCamera::GetPathPosition({7, 3, c.z}, path);
        EXPECT_FLOAT_EQ(hit.x, c.x) << "z " << c.z;
        EXPECT_FLOAT_EQ(hit.y, 3);
        EXPECT_FLOAT_EQ(hit.z, c.z);
        EXPECT_EQ(hit.w, c.found);
    }
}

TEST(PlayerCamera, FocusZoomsInHoldsAndOpensAgain) {
    StreetScene street(1);
    PlayerCamera& camera = *street.street->mPlayerCamera;
    camera.Focus(2);
    // The times add up: at 0.35 s the view has narrowed to 30, at 2.25 s it is still held, and at
    // 2.65 s it is open at 55 again.
    street.scene.seconds(0.35f);
    EXPECT_NEAR(camera.mCamera->fieldOfView, 30.0f, 1e-3f);
    street.scene.seconds(1.9f);
    EXPECT_NEAR(camera.mCamera->fieldOfView, 30.0f, 1e-3f) << "held for two seconds";
    street.scene.seconds(0.4f);
    EXPECT_NEAR(camera.mCamera->fieldOfView, 55.0f, 1e-3f);
}

TEST(PlayerCamera, TheExplosionVolumeStopsItAndTheResetStartsItAgain) {
    StreetScene street(1);
    engine::GameObject* volume = BoomVolumeTemplate().instantiate();
    auto* boom = volume->getComponent<BoomTrigger>();
    ASSERT_NE(boom, nullptr);
    auto* player = street.car().getComponent<engine::BoxCollider>();
    engine::ComponentEvents::triggerEnter(*boom, *player);
    EXPECT_FALSE(street.street->mPlayerCamera->mIsUpdate);
    const Vec3 stopped = street.street->mPlayerCamera->transform().position();
    // Sends the car off, so that a camera still following would move. The exact comparison below
    // allows no drift at all.
    street.BreakOut();
    street.scene.seconds(0.5f);
    EXPECT_EQ(street.street->mPlayerCamera->transform().position(), stopped);
    // The stop lasts until the block is reset; breaking out does not lift it.
    street.street->ResetBlock();
    EXPECT_TRUE(street.street->mPlayerCamera->mIsUpdate);
}
