// Touch steering controls: the path race's drag steering, the slider dragged in the 3D scene and
// taps on named 3D objects, all driven by scripted fingers and mouse presses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NoDraw.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathSelectPlayer.h"
#include "modes/path/TrackEventTrigger.h"
#include "support/Scenario.h"
#include "ui/CustomSlider.h"
#include "ui/CustomSliderHandle.h"
#include "ui/RayCastChecker.h"
#include "ui/RayCastItem.h"

using engine::Vec2;
using engine::Vec3;

namespace {
// Plays scripted presses, moves and lifts against small hand-wired scenes and checks what the
// car's lane chooser, the slider and a tapped item make of them. A pointer helper queues one input
// for the coming frame and runs that frame, so an expectation right after it already sees the
// effect. The scene structs connect the components in their constructors and finish with one
// frame, before the first press. Targets in the 3D scenes are turned into screen points through
// the scene's own camera, so those tests depend on no fixed pixel position for an object.
constexpr std::int64_t kFinger = 1;
constexpr float kScreenY = 400.0f;

// A scripted pointer that acts on the next frame and lets it run.
struct Pointer {
    Scenario& scene;
    engine::ScriptedInput& script;
    // The engine's mouse pointer id makes this the mouse; the other ids used here are fingers.
    std::int64_t id;

    void down(Vec2 p) {
        // The current frame is already over, so the input is booked for frameCount() + 1 and
        // frames(1) then plays it. Booking and running belong together: two calls in a row fall on
        // two successive frames, which keeps a press, a move and a lift apart.
        script.pointerDown(p, engine::Time::frameCount() + 1, id);
        scene.frames(1);
    }
    void moveTo(Vec2 p) {
        script.pointerMove(p, engine::Time::frameCount() + 1, id);
        scene.frames(1);
    }
    void up(Vec2 p) {
        script.pointerUp(p, engine::Time::frameCount() + 1, id);
        scene.frames(1);
    }
};

// The player's car as the drag steering sees it (a root with its lane chooser and a "Body"
// child at a lateral offset) and the full-screen touch area of the in-race panel.
struct DragScene {
    Scenario scene;
    engine::ScriptedInput script;
    // The pointer keeps references to the two members above, so a copied DragScene would still
    // drive the original's scene and script.
    Pointer finger{scene, script, kFinger};
    PathPlayer* car = nullptr;
    PathSelectPlayer* chooser = nullptr;
    engine::PointerEvents* area = nullptr;
    TrackEventTrigger* trigger = nullptr;

    explicit DragScene(float bodyOffset) {
        engine::UiSystem::current();
        engine::GameObject* root = scene.object("PathPlayerCar");
        car = root->addComponent<PathPlayer>();
        car->mXOffset = bodyOffset;  // the car puts its body there before its first frame
        car->mCarTransform = scene.object("Body", &root->transform());
        chooser = root->addComponent<PathSelectPlayer>();
        // Car and chooser point at each other. The steering is given only the car, so it reaches
        // the chooser through the car's side of this link, which one test cuts on purpose.
        chooser->mPathPlayer = car;
        car->mPathSelectPlayer = chooser;

        engine::GameObject* canvas = scene.object("GamingPanel");
        canvas->addComponent<engine::Canvas>();
        engine::GameObject* touch = scene.object("TrackEventTrigger", &canvas->transform());
        engine::RectTransform::of(*touch).stretch();
        touch->addComponent<engine::NoDraw>();
        area = touch->addComponent<engine::PointerEvents>();
        trigger = touch->addComponent<TrackEventTrigger>();
        trigger->mPathPlayer = car;
        trigger->mEventTrigger = area;
        scene.frames(1);
    }

    static float width() { return static_cast<float>(engine::Screen::width()); }
    // Presses at `fromX` and drags by `shares` of the screen width, keeping the finger down.
    void drag(float fromX, float shares) {
        finger.down({fromX, kScreenY});
        finger.moveTo({fromX + shares * width(), kScreenY});
    }
};

// Both targets start from the body offset and move alike; they differ once the band's edge is
// passed, where moveTarget stops and flyTarget runs on.
struct DragCase {
    const char* name;
    float bodyOffset;
    float screenShare;  // of the screen width, rightwards positive
    float moveTarget;
    float flyTarget;
};
class DragSteering : public ::testing::TestWithParam<DragCase> {};
}  // namespace

// Half a screen is worth the band's 3.2, so a drag adds 6.4 times its share of the width. From
// 0.5, a share of -0.125 adds -0.8 and gives -0.3 for both targets. From 1.6, a share of 0.25 adds
// 1.6: the flight target becomes 3.2 while the lane target is held at 1.6. Expectations must be
// recomputed if the default band changes.
TEST_P(DragSteering, TargetMovesTheBandPerHalfScreenFromTheBodyOffsetAndStopsAtItsEdges) {
    const DragCase c = GetParam();
    DragScene t(c.bodyOffset);
    t.drag(300, c.screenShare);
    EXPECT_NEAR(t.chooser->mMoveTargetX, c.moveTarget, 1e-4f);
    EXPECT_NEAR(t.chooser->mFlyMoveTargetX, c.flyTarget, 1e-4f);
    // The flag is 1 during a drag; the tests below find it at 0 after a bare press and again after
    // the lift.
    EXPECT_EQ(t.chooser->mFlag, 1.0f);
    EXPECT_FALSE(t.chooser->mIsButtonUp);
}

// The band is the default (-1.6, 1.6): 3.2 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragSteering,
    ::testing::Values(DragCase{"HalfScreenCrossesTheWholeBand", -1.6f, 0.5f, 1.6f, 1.6f},
                      DragCase{"QuarterScreenFromTheMiddle", 0.0f, 0.25f, 1.6f, 1.6f},
                      DragCase{"LeftwardsWithinTheBand", 0.5f, -0.125f, -0.3f, -0.3f},
                      DragCase{"OnFromTheRightEdge", 1.6f, 0.25f, 1.6f, 3.2f},
                      DragCase{"OnFromTheLeftEdge", -1.6f, -0.1f, -1.6f, -2.24f}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(DragSteering, FollowsTheFingerFrameByFrameFromWhereItWentDown) {
    DragScene t(0.0f);
    t.finger.down({200, kScreenY});
    EXPECT_EQ(t.chooser->mFlag, 0.0f) << "a press alone is not a drag";
    // 6.4 of target per screen width, divided by 32, gives the 0.2.
    const float step = DragScene::width() / 32.0f;  // 0.2 of lane target each
    for (int i = 1; i <= 4; ++i) {
        // The finger also climbs 30 pixels a step, which must leave the lane target untouched:
        // just the horizontal distance counts.
        t.finger.moveTo({200 + i * step, kScreenY + 30.0f * i});
        EXPECT_NEAR(t.chooser->mMoveTargetX, 0.2f * i, 1e-4f) << "step " << i;
    }
    // The target is measured from the press point and not added up from move to move, so two steps
    // left of it give 0 - 2 * 0.2 = -0.4 although the finger was four steps to the right just
    // before.
    t.finger.moveTo({200 - 2 * step, kScreenY});
    EXPECT_NEAR(t.chooser->mMoveTargetX, -0.4f, 1e-4f) << "back past the press point";
}

TEST(DragSteering, PressRecordsTheHeadingAndBodyOffsetAndClearsTheLaunchPoint) {
    DragScene t(0.2f);
    // The body's lateral offset is its local y. It was built at 0.2 and now stands at 0.7, so the
    // press has to read the transform as it is and not the value the car started with.
    t.car->mCarTransform->transform().setLocalPosition({0, 0.7f, 0});  // steered there since
    t.car->transform().setEulerAngles({0, 30, 0});
    t.chooser->mIsButtonUp = true;
    t.chooser->mFlyStartPositionX = 1.6f;  // left from a launch
    t.finger.down({250, 600});
    EXPECT_FALSE(t.chooser->mIsButtonUp);
    // Despite its name the field takes the car's heading, the 30 degrees of yaw set above, and no
    // position.
    EXPECT_NEAR(t.chooser->mPathPlayerPosY, 30.0f, 1e-3f);
    EXPECT_NEAR(t.trigger->mXOffset, 0.7f, 1e-6f);
    EXPECT_EQ(t.trigger->mMouseStartPos, (Vec3{250, 600, 0}));
    EXPECT_EQ(t.chooser->mFlyStartPositionX, 0.0f);
}

TEST(DragSteering, LiftingTheFingerKeepsTheLaneTargetAndClearsTheFlightTargets) {
    DragScene t(1.6f);
    // Starting on the right edge makes the two targets differ before the lift, 1.6 for the lane
    // and 3.2 for the flight, so keeping one and clearing the other can be told apart.
    t.drag(300, 0.25f);
    t.chooser->mFlyStartPositionX = 1.6f;  // as a launch during the drag leaves it
    t.finger.up({300 + 0.25f * DragScene::width(), kScreenY});
    EXPECT_NEAR(t.chooser->mMoveTargetX, 1.6f, 1e-4f);
    EXPECT_EQ(t.chooser->mFlyMoveTargetX, 0.0f);
    EXPECT_EQ(t.chooser->mFlyStartPositionX, 0.0f);
    EXPECT_TRUE(t.chooser->mIsButtonUp);
    EXPECT_EQ(t.chooser->mFlag, 0.0f);
    EXPECT_EQ(t.trigger->mMouseStartPos, Vec3::zero());
}

TEST(DragSteering, ADestroyedSteeringLeavesTheTouchAreaAndTheCarAlone) {
    DragScene t(0.0f);
    // The count is taken first because the press list may hold other listeners than the steering.
    // Exactly one entry may go, while the drag list is left with none.
    const std::size_t before = t.area->onDown.size();
    engine::World::current().destroy(t.trigger);
    t.scene.frames(1);
    EXPECT_EQ(t.area->onDown.size(), before - 1);
    EXPECT_TRUE(t.area->onDrag.empty());
    t.drag(300, 0.25f);
    t.finger.up({300, kScreenY});
    EXPECT_EQ(t.chooser->mMoveTargetX, 0.0f);
    // A handled lift would have set this to true, so false shows that the lift no longer reaches
    // the chooser either.
    EXPECT_FALSE(t.chooser->mIsButtonUp);
}

TEST(DragSteering, AGoneCarIsNotSteered) {
    DragScene t(0.0f);
    PathSelectPlayer* chooser = t.chooser;
    // First the softer case: the steering still has its car, but the car has no chooser to pass
    // the drag on to.
    t.car->mPathSelectPlayer = nullptr;
    t.drag(300, 0.25f);
    t.finger.up({300, kScreenY});
    // Checked before the car is destroyed, because the chooser is a component of the same object
    // and goes with it. The second drag therefore has no expectation of its own beyond getting
    // through.
    EXPECT_EQ(chooser->mMoveTargetX, 0.0f);
    engine::World::current().destroy(&t.car->gameObject());
    t.scene.frames(1);
    // Nothing left to steer: the drag must simply pass.
    t.drag(300, 0.25f);
    t.finger.up({300, kScreenY});
}

namespace {
// A slider from `from` to `to` with its handle under it, a camera 20 m in front of the middle of
// the handle's raised line looking along +z and, optionally, a wall the pointer's ray meets
// behind the slider (its face in the slider's plane, z = 0).
struct SliderScene {
    Scenario scene;
    engine::ScriptedInput script;
    Pointer mouse{scene, script, engine::InputSystem::kMousePointer};
    CustomSlider* slider = nullptr;
    CustomSliderHandle* handle = nullptr;
    engine::Camera* camera = nullptr;

    SliderScene(Vec3 from, Vec3 to, float rate, bool wall) {
        engine::GameObject* root = scene.object("Slider");
        slider = root->addComponent<CustomSlider>();
        slider->min = scene.object("Min", &root->transform());
        slider->min->transform().setPosition(from);
        slider->max = scene.object("Max", &root->transform());
        slider->max->transform().setPosition(to);
        slider->Rate = rate;
        engine::GameObject* knob = scene.object("Handle", &root->transform());
        // The collider is what a press has to hit; it is thin in depth, and its front faces the
        // camera.
        knob->addComponent<engine::BoxCollider>()->setSize({1, 1, 0.2f});
        handle = knob->addComponent<CustomSliderHandle>();
        slider->handle = handle;

        engine::GameObject* eye = scene.object("Camera");
        // The camera stands straight in front of the place the rate gives the handle, lift
        // included. The handle thus starts on the line of sight, and moves of equal length to the
        // left and right are mirror images.
        eye->transform().setPosition(Vec3::lerp(from, to, rate) + CustomSliderHandle::kLift +
                                     Vec3{0, 0, -20});
        camera = eye->addComponent<engine::Camera>();
        handle->mCamera = camera;
        if (wall) {
            engine::GameObject* back = scene.object("Wall");
            // Half the wall's depth of 1 is taken off its centre at z = 0.5, which puts the near
            // face at z = 0.
            back->transform().setPosition({0, 0, 0.5f});
            back->addComponent<engine::BoxCollider>()->setSize({1000, 1000, 1});
        }
        // The slider places its handle on a frame, so handleOnScreen() gives the starting point
        // only after this one.
        scene.frames(1);
    }

    Vec2 handleOnScreen() const {
        const Vec3 p = camera->worldToScreenPoint(handle->transform().position());
        return {p.x, p.y};
    }
};
}  // namespace

TEST(CustomSlider, HandleFindsItsSliderAmongItsParentsWhenCreated) {
    Scenario scene;
    engine::GameObject* root = scene.object("Slider");
    auto* slider = root->addComponent<CustomSlider>();
    engine::GameObject* arm = scene.object("Arm", &root->transform());
    engine::GameObject* knob = scene.object("Handle", &arm->transform());
    knob->transform().setPosition({1, 2, 3});
    // The slider lookup and the start position both happen while the component is being added: no
    // frame runs here. So the slider must already be on the root and the knob already in place;
    // the extra arm shows that the search goes past the direct parent.
    auto* handle = knob->addComponent<CustomSliderHandle>();
    EXPECT_EQ(handle->slider.get(), slider);
    EXPECT_EQ(handle->startPosition, (Vec3{1, 2, 3}));
}

TEST(CustomSlider, RatePlacesTheHandleAboveTheTrackWithinItsEnds) {
    Scenario scene;
    auto* slider = scene.object("Slider")->addComponent<CustomSlider>();
    slider->min = scene.object("Min");
    slider->max = scene.object("Max");
    slider->min->transform().setPosition({0, 0, 2});
    slider->max->transform().setPosition({10, 0, 2});
    // Not under the slider: the slider hands itself over on its first frame.
    auto* handle = scene.object("Handle")->addComponent<CustomSliderHandle>();
    slider->handle = handle;
    const struct {
        float rate;
        // Rates outside 0 to 1 put the handle on the nearer end, so 1.7 gives x = 10 and not 17,
        // and 0.25 gives 0.25 * 10 = 2.5.
        float x;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 2.5f}, {1.0f, 10.0f}, {-0.5f, 0.0f}, {1.7f, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        slider->Rate = c.rate;
        scene.frames(1);
        EXPECT_EQ(handle->slider.get(), slider);
        const Vec3 p = handle->transform().position();
        EXPECT_NEAR(p.x, c.x, 1e-4f);
        // The ends lie at y = 0, so the whole 5 is the handle's lift above the track; z is taken
        // from the ends.
        EXPECT_NEAR(p.y, 5.0f, 1e-4f);
        EXPECT_NEAR(p.z, 2.0f, 1e-4f);
        EXPECT_EQ(slider->Rate, c.rate) << "placing the handle leaves the value alone";
    }
}

TEST(CustomSlider, ClampKeepsEachCoordinateBetweenTheEndsWhicheverWayTheyLie) {
    Scenario scene;
    auto* slider = scene.object("Slider")->addComponent<CustomSlider>();
    slider->min = scene.object("Min");
    slider->max = scene.object("Max");
    const struct {
        Vec3 min, max, p, clamped;
    } cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {4, 3, -2}, {4, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, {-4, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, {14, -1, 0}, {10, 0, 0}},
        {{10, 0, 0}, {0, 0, 0}, {4, 3, -2}, {4, 0, 0}},
        {{10, 0, 0}, {0, 0, 0}, {12, 0, 0}, {10, 0, 0}},
        {{0, -2, 5}, {0, 2, 5}, {1, 3, 0}, {0, 2, 5}},
    };
    for (const auto& c : cases) {
        slider->min->transform().setPosition(c.min);
        slider->max->transform().setPosition(c.max);
        // The lower and upper bound are sorted out for each axis, so swapped ends work too. On an
        // axis where both ends agree the result is that shared value: with both at y = 0, a y of 3
        // becomes 0. The ends are read at the call, so no frame is needed after moving them.
        EXPECT_EQ(slider->GetClampedPos(c.p), c.clamped);
    }
}

TEST(CustomSlider, RateFromTheHandleIsItsShareOfTheWayAndZeroWhenTheEndsMeet) {
    SliderScene t({0, 0, 0}, {10, 0, 0}, 0.5f, false);
    // The handle is moved by hand and read within the same frame, so the slider cannot place it
    // again from Rate in between. The share is (4 - 0) / (10 - 0) = 0.4, and PosDrive() then
    // stores it as the new Rate.
    t.handle->transform().setPosition({4, 0, 0});
    EXPECT_NEAR(t.slider->GetRateByHandlePos(), 0.4f, 1e-6f);
    t.slider->PosDrive();
    EXPECT_NEAR(t.slider->Rate, 0.4f, 1e-6f);
    // With no length between the ends the share would be a division by zero; the result is defined
    // as 0.
    t.slider->max->transform().setPosition({0, 0, 0});
    EXPECT_EQ(t.slider->GetRateByHandlePos(), 0.0f);
}

TEST(CustomSlider, DraggedHandleFollowsThePointerAlongTheSliderAndStopsAtItsEnds) {
    engine::LogCapture log;
    SliderScene t({0, 0, 0}, {10, 0, 0}, 0.5f, true);
    const Vec2 press = t.handleOnScreen();
    t.mouse.down(press);
    // The match stops after the whole pixels of x, so it does not depend on how the log writes the
    // decimals.
    EXPECT_EQ(log.count("OnBeginDrag: (" + std::to_string(static_cast<int>(press.x))), 1);

    t.mouse.moveTo(press + Vec2{80, 0});
    // The handle's position is compared only after this further frame, once it stands where the
    // new Rate puts it.
    t.scene.frames(1);
    const float rate = t.slider->Rate;
    EXPECT_GT(rate, 0.6f);
    EXPECT_LT(rate, 1.0f);
    EXPECT_NEAR(t.handleOnScreen().x, press.x + 80, 0.5f) << "the handle stays under the pointer";
    EXPECT_NEAR(t.handle->transform().position().x, rate * 10, 1e-4f);
    EXPECT_NEAR(t.handle->transform().position().y, 5.0f, 1e-4f);

    // Far past the end, and with a vertical part as well: the value stops at exactly 1, and the
    // overshoot is not remembered when the pointer comes back.
    t.mouse.moveTo(press + Vec2{340, 200});
    EXPECT_EQ(t.slider->Rate, 1.0f);
    t.mouse.moveTo(press + Vec2{-340, -200});
    EXPECT_EQ(t.slider->Rate, 0.0f);
    t.mouse.moveTo(press + Vec2{-80, 0});
    t.mouse.up(press + Vec2{-80, 0});
    EXPECT_EQ(log.count("OnEndDrag"), 1);
    // The drag began in the middle, so 80 pixels left must mirror 80 pixels right: a rate of 0.7
    // one way would mean 0.3 the other.
    EXPECT_NEAR(t.slider->Rate, 1.0f - rate, 1e-3f);

    const Vec3 left = t.handle->transform().position();
    t.mouse.moveTo(press + Vec2{200, 0});
    EXPECT_EQ(t.handle->transform().position(), left) << "a free pointer drags nothing";
}

TEST(CustomSlider, PressBesideTheHandleStartsNoDrag) {
    engine::LogCapture log;
    SliderScene t({0, 0, 0}, {10, 0, 0}, 0.5f, true);
    // The ray still meets the wall here, so this shows that hitting something is not enough: the
    // press itself has to land on the handle.
    const Vec2 beside = t.handleOnScreen() + Vec2{100, 0};
    t.mouse.down(beside);
    t.mouse.moveTo(beside + Vec2{100, 0});
    t.mouse.up(beside + Vec2{100, 0});
    EXPECT_EQ(t.slider->Rate, 0.5f);
    EXPECT_EQ(log.count("OnBeginDrag"), 0);
    EXPECT_EQ(log.count("OnEndDrag"), 0);
}

TEST(CustomSlider, WithNothingUnderThePointerTheHandleMovesByItsScreenMovement) {
    SliderScene t({0, 0, 0}, {200, 0, 0}, 0.5f, false);
    const Vec2 press = t.handleOnScreen();
    t.mouse.down(press);
    // Without a wall the ray finds nothing once it is off the handle, and a pixel then counts as
    // one unit: 100 + 40 = 140, which is 140 / 200 = 0.7 of the way. The 7 pixels of height are
    // lost to the clamp, and the long track keeps the move clear of the end.
    t.mouse.moveTo(press + Vec2{40, 7});  // off the handle, into empty space
    EXPECT_NEAR(t.handle->transform().position().x, 140.0f, 1e-3f);
    EXPECT_NEAR(t.slider->Rate, 0.7f, 1e-5f);
}

namespace {
// Two crates in front of a camera looking along +z; only the left one is a named item.
struct TapScene {
    Scenario scene;
    engine::ScriptedInput script;
    Pointer mouse{scene, script, engine::InputSystem::kMousePointer};
    Pointer finger{scene, script, kFinger};
    Pointer secondFinger{scene, script, kFinger + 1};
    engine::Camera* camera = nullptr;
    std::vector<std::string> tapped;

    TapScene() {
        engine::GameObject* eye = scene.object("Camera");
        eye->transform().setPosition({0, 0, -10});
        camera = eye->addComponent<engine::Camera>();
        scene.object("RayCastChecker")->addComponent<RayCastChecker>()->mCamera = camera;
        auto* item = Crate("Coin", {-2, 0, 0})->addComponent<RayCastItem>();
        item->mItemName = "Coin";
        // The listener holds this scene's address, so a TapScene has to stay where it was built.
        item->mOnClickAction.add([this](const std::string& name) { tapped.push_back(name); });
        Crate("Rock", {2, 0, 0});
        scene.frames(1);
    }

    engine::GameObject* Crate(const std::string& name, Vec3 at) {
        engine::GameObject* o = scene.object(name);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxCollider>()->setSize({1, 1, 1});
        return o;
    }
    Vec2 onScreen(Vec3 world) const {
        const Vec3 p = camera->worldToScreenPoint(world);
        return {p.x, p.y};
    }
};
}  // namespace

TEST(RayCastChecker, ANewPressOnANamedItemFiresItsEventOnce) {
    TapScene t;
    const Vec2 coin = t.onScreen({-2, 0, 0});
    t.mouse.down(coin);
    t.scene.frames(3);  // held: still one tap
    t.mouse.up(coin);
    EXPECT_EQ(t.tapped, std::vector<std::string>{"Coin"});

    // The same item is tapped again by touch, since mouse presses and first fingers both count.
    t.finger.down(coin);
    t.finger.up(coin);
    EXPECT_EQ(t.tapped, (std::vector<std::string>{"Coin", "Coin"}));
}

TEST(RayCastChecker, PressesOnOtherObjectsEmptySpaceOrBySecondFingersAreIgnored) {
    TapScene t;
    const Vec2 coin = t.onScreen({-2, 0, 0});
    const Vec2 rock = t.onScreen({2, 0, 0});
    t.mouse.down(rock);
    t.mouse.up(rock);
    t.mouse.down({coin.x, coin.y + 300});
    t.mouse.up({coin.x, coin.y + 300});

    // The order matters: the first finger has to be resting on the unnamed crate already, so that
    // the press on the coin comes from a second one.
    t.finger.down(rock);
    t.secondFinger.down(coin);  // the first touch is not new
    t.secondFinger.up(coin);
    t.finger.up(rock);
    EXPECT_TRUE(t.tapped.empty());
}

TEST(RayCastItem, TapWithoutListenersDoesNothing) {
    Scenario scene;
    auto* item = scene.object("Crate")->addComponent<RayCastItem>();
    // Called directly, with no checker or camera, before a listener exists; it must simply return.
    // The second call shows that the listener is given the item's name.
    item->OnClick();
    std::string heard;
    item->mItemName = "Crate";
    item->mOnClickAction.add([&heard](const std::string& name) { heard = name; });
    item->OnClick();
    EXPECT_EQ(heard, "Crate");
}
