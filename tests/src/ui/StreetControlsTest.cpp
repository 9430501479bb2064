// The street chase's controls on the in-race panel: the steering strip, the slide steering and
// the first lesson, against a street that records what it is asked; and all of them, with the
// panel's street steps, doing nothing when no race is there.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NoDraw.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "support/Scenario.h"
#include "tests/src/ui/FakeStreetRace.h"
#include "ui/AnimatedPanel.h"
#include "ui/GamingPanel.h"
#include "ui/GamingRocker.h"
#include "ui/GamingSlideOperation.h"
#include "ui/MainUI.h"
#include "ui/StreetHud.h"
#include "ui/TipsControl.h"
#include "ui/kit/UiKit.h"

using engine::Vec2;
using engine::Vec3;

namespace {
// The tests drive the street controls with scripted fingers or direct calls, then read the outcome
// from the controls, the car's body and a FakeStreetRace, whose journal lists the calls it
// received in order. StreetHud builds the panel, strip and lesson tips; Lesson extends it with a
// car already held by the first lesson, while SlideScene needs only a camera, a car and the slide.
// Input is stamped for the coming frame, and the helper then runs that frame, so a check right
// after a helper sees its effect. A fake race counts as the current one only while it lives, which
// the last test uses to run the same steps without a race.
constexpr float kStripY = 120.0f;  // screen pixels above the bottom: on the steering strip

// The in-race panel with the street's strip and lesson, as the main interface holds them.
struct StreetHud {
    // Declared first so that it is built before the script and destroyed after it; the raw
    // pointers below refer to objects living in this scene.
    Scenario scene;
    engine::ScriptedInput script;
    GamingPanel* gaming = nullptr;
    GamingRocker* rocker = nullptr;
    TipsControl* tips = nullptr;

    // Follows the order the parts depend on: the panel is placed and handed to MainUI,
    // BuildStreetHud then fills its Body, and only after that can mGamingRocker be read.
    StreetHud() {
        engine::Canvas* canvas = UiKit::ScreenCanvas("MainUI", 0);
        MainUI* ui = canvas->gameObject().addComponent<MainUI>();
        gaming = PlacePanel<GamingPanel>(canvas->transform(), "GamingPanel");
        ui->mGamingPanel = gaming;
        tips = BuildStreetHud(*gaming, *gaming->transform().find("Body"));
        rocker = gaming->mGamingRocker.get();
        gaming->OnSetTrigger("ShowPanel");
        // Gives the ShowPanel trigger time to play out before a test puts a finger on the panel.
        scene.seconds(0.5f);
    }

    static float width() { return static_cast<float>(engine::Screen::width()); }
    void down(Vec2 p, std::int64_t pointer = engine::InputSystem::kMousePointer) {
        // The event is stamped for the next frame, the one that frames(1) runs, so it has been
        // handled when this returns.
        script.pointerDown(p, engine::Time::frameCount() + 1, pointer);
        scene.frames(1);
    }
    void moveTo(Vec2 p) {
        script.pointerMove(p, engine::Time::frameCount() + 1);
        scene.frames(1);
    }
    void up(Vec2 p) {
        script.pointerUp(p, engine::Time::frameCount() + 1);
        scene.frames(1);
    }
};

struct RockerCase {
    const char* name;
    float screenShare;  // of the width, from the left edge
    float target;
};
class SteeringStrip : public ::testing::TestWithParam<RockerCase> {};
}  // namespace

TEST_P(SteeringStrip, TheFingersScreenXMapsTheWholeWidthOntoTheStreet) {
    const RockerCase c = GetParam();
    StreetHud t;
    FakeStreetRace race;
    // The press at 0.6 of the width would itself map to -31 + 0.6 * 11 = -24.4, a value no case
    // expects, so only the later move can satisfy the check.
    t.down({StreetHud::width() * 0.6f, kStripY});
    ASSERT_TRUE(t.rocker->mIsFiggerPress);
    t.moveTo({StreetHud::width() * c.screenShare, kStripY});
    EXPECT_NEAR(t.rocker->mMoveDistance, c.target, 1e-4f)
        << "absolute: where the finger went down does not matter";
}

// The strip maps linearly from -31 at the left edge to -20 at the right, 11 units in all; a
// quarter of the width gives -31 + 0.25 * 11 = -28.25.
INSTANTIATE_TEST_SUITE_P(Cases, SteeringStrip,
                         ::testing::Values(RockerCase{"LeftEdge", 0.0f, -31.0f},
                                           RockerCase{"RightEdge", 1.0f, -20.0f},
                                           RockerCase{"Middle", 0.5f, -25.5f},
                                           RockerCase{"Quarter", 0.25f, -28.25f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(SteeringStrip, ReleaseLetsGoOfBothSidesAndTheBrakeAndKeepsTheTarget) {
    StreetHud t;
    FakeStreetRace race;
    t.down({StreetHud::width() * 0.25f, kStripY});
    t.up({StreetHud::width() * 0.25f, kStripY});
    EXPECT_FALSE(t.rocker->mIsFiggerPress);
    // The whole journal is compared, so this also shows that pressing the strip asks nothing of
    // the street; only the release does.
    EXPECT_EQ(race.journal, (std::vector<std::string>{"OnReleaseMoveRight", "OnReleaseMoveLeft",
                                                      "OnReleaseBreak"}));
    EXPECT_FLOAT_EQ(race.maxSpeed, GamingRocker::kStreetMaxSpeed);
    EXPECT_NEAR(t.rocker->mMoveDistance, -28.25f, 1e-4f) << "the target stays after release";
    const float kept = t.rocker->mMoveDistance;
    t.scene.frames(3);
    EXPECT_FLOAT_EQ(t.rocker->mMoveDistance, kept) << "no finger, no new target";
}

TEST(SteeringStrip, ReleaseDuringALessonStopsTheCarInsteadOfLettingItGo) {
    StreetHud t;
    FakeStreetRace race;
    engine::GameObject* car = t.scene.object("GetawayCar");
    auto* body = car->addComponent<engine::RigidBody>();
    body->setUseGravity(false);
    body->setVelocity({3, 0, 20});
    race.body = body;
    t.tips->mIsTeaching = true;

    // Called directly, with no finger down, so the lesson flag alone selects the stopping branch:
    // a maximum speed of 0 in place of kStreetMaxSpeed, and no OnReleaseBreak.
    t.rocker->OnClickReleaseRocker();
    EXPECT_FLOAT_EQ(race.maxSpeed, 0.0f);
    EXPECT_FLOAT_EQ(body->velocity().z, 0.0f);
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
    EXPECT_EQ(race.journal, (std::vector<std::string>{"OnReleaseMoveRight", "OnReleaseMoveLeft"}))
        << "the brake stays on";
}

TEST(SteeringStrip, TwoFingersDoNotTakeItAndTheStartLaneComesFromTheStreet) {
    StreetHud t;
    FakeStreetRace race;
    race.startX = -24.5f;
    t.scene.frames(1);
    EXPECT_FLOAT_EQ(t.rocker->mMoveDistance, -24.5f) << "the car holds the first block's lane";

    t.down({100, 1000}, 1);  // a finger already on the screen, above the strip
    // Ids 1 and 2 make these separate fingers. The second lands on the strip while the first is
    // still down, and neither the press flag nor the target may change.
    t.down({300, kStripY}, 2);
    EXPECT_FALSE(t.rocker->mIsFiggerPress);
    EXPECT_FLOAT_EQ(t.rocker->mMoveDistance, -24.5f);
}

namespace {
// A getaway car on the street in front of a camera looking along +z, and the slide steering.
struct SlideScene {
    Scenario scene;
    FakeStreetRace race;
    engine::RigidBody* body = nullptr;
    GamingSlideOperation* slide = nullptr;
    engine::Camera* camera = nullptr;

    // The car stays at the origin, 20 units in front of the camera, and the body loses gravity so
    // that it does not fall while frames run.
    SlideScene() {
        engine::GameObject* eye = scene.object("Camera");
        eye->transform().setPosition({0, 0, -20});
        camera = eye->addComponent<engine::Camera>();
        engine::GameObject* car = scene.object("GetawayCar");
        body = car->addComponent<engine::RigidBody>();
        body->setUseGravity(false);
        race.body = body;
        slide = scene.object("Slide")->addComponent<GamingSlideOperation>();
        scene.frames(1);
    }
    // A push made in a frame moves the body at the next physics step.
    void drive(const GetawayCarState& state, int frames) {
        race.car = state;
        scene.frames(frames);
    }
    // Projects the origin, the position that every drive call reports for the car, rather than the
    // body's own position, which drifts a little as it moves.
    float carOnScreen() const { return camera->worldToScreenPoint({0, 0, 0}).x; }
};

struct SlideCase {
    const char* name;
    float fingerOffset;  // screen pixels right of the car
    int push;            // -1 left, 0 held, +1 right
};
class SlideSteering : public ::testing::TestWithParam<SlideCase> {};
}  // namespace

TEST_P(SlideSteering, PushesTowardTheFingerOutsideTenPixelsAndHoldsStillWithin) {
    const SlideCase c = GetParam();
    SlideScene s;
    // The sideways 0.5 makes the later checks strict: a push right must raise x above 0.5, a push
    // left must reverse it below -0.5, and a hold must clear both x and y while z keeps its 12.
    s.body->setVelocity({0.5f, 0.2f, 12});
    s.slide->UpatePositionz({s.carOnScreen() + c.fingerOffset, 300});
    // Two frames are needed because the push made in the first reaches the velocity only at a
    // following physics step.
    s.drive({{0, 0, 0}, false, false, true, 5000.0f}, 2);
    const Vec3 v = s.body->velocity();
    EXPECT_NEAR(v.z, 12.0f, 1e-3f) << "the slide never touches the car's speed along the street";
    if (c.push == 0) {
        EXPECT_FLOAT_EQ(v.x, 0.0f);
        EXPECT_FLOAT_EQ(v.y, 0.0f);
    } else {
        EXPECT_GT(v.x * static_cast<float>(c.push), 0.5f) << "pushed toward the finger";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlideSteering,
    ::testing::Values(SlideCase{"FarRight", 80.0f, 1}, SlideCase{"JustOutsideRight", 10.5f, 1},
                      SlideCase{"WithinRight", 9.5f, 0}, SlideCase{"Under", 0.0f, 0},
                      SlideCase{"WithinLeft", -9.5f, 0}, SlideCase{"JustOutsideLeft", -10.5f, -1},
                      SlideCase{"FarLeft", -80.0f, -1}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(SlideSteering, LeavesABrakingDeadOrHeldCarAloneAndTouchReleasesTheBrake) {
    SlideScene s;
    s.slide->UpatePositionz({s.carOnScreen() + 100, 300});
    // Each pass changes one flag from the combination that allows pushing: the first true for case
    // 0, the second true for case 1, the third false for case 2. The finger is 100 pixels away,
    // far outside the ten-pixel hold, so an unchanged 0.3 means the flag stopped the push.
    for (int which = 0; which < 3; ++which) {
        s.body->setVelocity({0.3f, 0, 10});
        s.drive({{0, 0, 0}, which == 0, which == 1, which != 2, 5000.0f}, 2);
        EXPECT_NEAR(s.body->velocity().x, 0.3f, 1e-3f) << "case " << which;
    }
    engine::PointerData d;
    d.position = {40, 50};
    s.slide->OnPointDown(d);
    s.slide->OnPointUp(d);
    // The comparison covers the whole journal, so the three drives above must have left no entry;
    // the press releases the brake and the lift puts it back on.
    EXPECT_EQ(s.race.journal, (std::vector<std::string>{"OnReleaseBreak", "OnPushBreak"}));
    EXPECT_FLOAT_EQ(s.slide->mTargetPosition.x, 40.0f);
}

namespace {
// The lesson as the street's lesson volume starts it.
struct Lesson : StreetHud {
    FakeStreetRace race;
    engine::RigidBody* body = nullptr;

    // Sets up by hand the state a running lesson has: car frozen, tip 0 visible, the left-move
    // picture on show and the continue button requested. The picture matters, since OnTurmContinue
    // reacts differently when another one is set.
    Lesson() {
        body = scene.object("GetawayCar")->addComponent<engine::RigidBody>();
        race.body = body;
        tips->mIsTeaching = true;
        tips->ConstrainCar();
        tips->mNumber = 0;
        tips->mTeachingTips[0]->setActive(true);
        tips->mTipsImage->setSprite(tips->mLeftMove);
        tips->DisplayContinueButton();
        scene.frames(1);
    }
    bool continueShown() const { return tips->mFirstContinueButton->gameObject().activeSelf(); }
};
}  // namespace

TEST(TipsControl, TwoContinuePressesShowTheRightTipThenLetTheCarRun) {
    Lesson t;
    EXPECT_EQ(t.body->constraints(), engine::FreezeAll);
    ASSERT_TRUE(t.continueShown());

    t.tips->OnTurmContinue();
    EXPECT_FALSE(t.continueShown()) << "hidden until the right tip has shown";
    EXPECT_EQ(t.body->constraints(), engine::FreezeAll);
    EXPECT_FLOAT_EQ(t.race.maxSpeed, 0.0f) << "the strip's release holds the car";
    // The button comes back on a delay, so the second press has to wait for it; 0.6 seconds is
    // enough.
    t.scene.seconds(0.6f);
    EXPECT_TRUE(t.continueShown());

    // Cleared so that the entries checked below can come only from the second press.
    t.race.journal.clear();
    t.tips->OnTurmContinue();
    EXPECT_FALSE(t.tips->mIsTeaching);
    // The count returns to zero, so that another lesson again starts from its first press.
    EXPECT_EQ(t.tips->mClick, 0);
    EXPECT_FALSE(t.tips->mTeachingTips[0]->activeSelf());
    EXPECT_EQ(t.body->constraints(), engine::FreezeAllButPositionXZ);
    EXPECT_FLOAT_EQ(t.race.maxSpeed, GamingRocker::kStreetMaxSpeed);
    ASSERT_FALSE(t.race.journal.empty());
    EXPECT_EQ(t.race.journal.back(), "OnReleaseBreak");
}

TEST(TipsControl, AContinueOverAnotherPictureOnlyCountsAndHoldsTheBrake) {
    Lesson t;
    // A sprite that is not the lesson's left-move picture: the press still raises mClick to 1, but
    // the lesson goes on, the car stays frozen and the last call is OnPushBreak.
    t.tips->mTipsImage->setSprite(engine::Sprite::circle(8));
    t.tips->OnTurmContinue();
    EXPECT_EQ(t.tips->mClick, 1);
    EXPECT_TRUE(t.tips->mIsTeaching);
    EXPECT_EQ(t.body->constraints(), engine::FreezeAll);
    EXPECT_EQ(t.race.journal.back(), "OnPushBreak");
}

TEST(TipsControl, HideEndsTheLessonAndReleasesItsParkedCar) {
    Lesson t;
    // Switched off first, so that finding it active afterwards shows OnClickHide turned it on.
    t.rocker->gameObject().setActive(false);
    t.tips->OnClickHide(1);
    EXPECT_FALSE(t.tips->mIsTeaching);
    EXPECT_FALSE(t.tips->mTeachingTips[0]->activeSelf());
    EXPECT_TRUE(t.rocker->gameObject().activeSelf()) << "the strip is back";
    EXPECT_EQ(t.body->constraints(), engine::FreezeAllButPositionXZ);
    EXPECT_FLOAT_EQ(t.race.maxSpeed, GamingRocker::kStreetMaxSpeed);
    // The 0 matches the mNumber set by Lesson, not the 1 passed to OnClickHide, and this is the
    // first call the race receives.
    EXPECT_EQ(t.race.journal.front(), "ReleaseTeachingCar 0");
}

TEST(StreetControls, TheInRaceStepsReachTheStreetAndDoNothingWithoutARace) {
    StreetHud t;
    // Shared by both halves, so the steps proven to reach the street are exactly the ones repeated
    // without a race.
    const auto everyStep = [&t] {
        t.gaming->OnPressMoveLeft();
        t.gaming->OnPressMoveRight();
        t.gaming->OnRelaseMove();
        t.gaming->OnReleaseMoveLeft();
        t.gaming->OnReleaseMoveRight();
        t.gaming->OnPressBreak();
        t.gaming->OnRelaseBreak();
    };
    {
        FakeStreetRace race;
        everyStep();
        EXPECT_EQ(race.journal,
                  (std::vector<std::string>{"OnPushMoveLeft", "OnPushMoveRight", "OnReleaseMove",
                                            "OnReleaseMoveLeft", "OnReleaseMoveRight",
                                            "OnPushBreak", "OnReleaseBreak"}));
    }
    // The fake race ended with the block above; this makes sure the steps below really run with
    // none, or they would prove nothing.
    ASSERT_EQ(CurrentRace::Get(), nullptr);
    everyStep();
    t.gaming->OnClickHome();
    t.gaming->OnClickBackHome();
    t.down({StreetHud::width() * 0.5f, kStripY});
    t.up({StreetHud::width() * 0.5f, kStripY});
    // Teaching is switched on by hand so that the lesson steps take their teaching path with no
    // car to hold or release; the flag must still end up false.
    t.tips->mIsTeaching = true;
    t.tips->ConstrainCar();
    t.tips->OnTurmContinue();
    t.tips->OnClickHide(1);
    auto* slide = t.scene.object("Slide")->addComponent<GamingSlideOperation>();
    slide->UpatePositionz({10, 10});
    t.scene.frames(2);
    EXPECT_FALSE(t.tips->mIsTeaching);
    // Half the width gives -31 + 0.5 * 11 = -25.5, so the mapping itself needs no race.
    EXPECT_FLOAT_EQ(t.rocker->mMoveDistance, -25.5f) << "the strip still maps the finger";
}
