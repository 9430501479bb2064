// The track race's drag steering on the in-race panel, against a race that keeps the target it
// is given within its band: the drag moves the target relative to where the car stood when the
// finger went down, and A and D move it while a race runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "support/Scenario.h"
#include "tests/src/ui/FakeStreetRace.h"
#include "ui/AnimatedPanel.h"
#include "ui/GamingPanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/TrackDragSteering.h"
#include "ui/kit/UiKit.h"

using engine::Vec2;

namespace {
// A race steered by a target across a band of (-5, 5), its player's car at `lane`.
class TargetRace : public FakeStreetRace {
  public:
    float lane = 0.0f;
    float target = 0.0f;
    int CarCount() const override { return 1; }
    bool GetCar(int index, RaceCar& car) const override {
        if (index != 0) return false;
        car = RaceCar{};
        car.mLane = lane;
        return true;
    }
    std::optional<engine::Vec2> LaneBand() const override { return engine::Vec2{-5, 5}; }
    std::optional<float> SteeringTarget() const override { return target; }
    void SetSteeringTarget(float x) override { target = std::clamp(x, -5.0f, 5.0f); }
};

struct TrackHud {
    Scenario scene;
    engine::ScriptedInput script;
    HomePanel* home = nullptr;
    TrackDragSteering* steering = nullptr;

    TrackHud() {
        engine::Canvas* canvas = UiKit::ScreenCanvas("MainUI", 0);
        MainUI* ui = canvas->gameObject().addComponent<MainUI>();
        GamingPanel* gaming = PlacePanel<GamingPanel>(canvas->transform(), "GamingPanel");
        ui->mGamingPanel = gaming;
        home = scene.object("HomePanel")->addComponent<HomePanel>();
        ui->mHomePanel = home;
        steering = BuildTrackSteering(*gaming->transform().find("Body"));
        steering->gameObject().setActive(true);
        gaming->OnSetTrigger("ShowPanel");
        scene.seconds(0.5f);
    }

    static float width() { return static_cast<float>(engine::Screen::width()); }
    Vec2 at(float share) const { return {width() * share, 400.0f}; }
    void down(float share) {
        script.pointerDown(at(share), engine::Time::frameCount() + 1);
        scene.frames(1);
    }
    void moveTo(float share) {
        script.pointerMove(at(share), engine::Time::frameCount() + 1);
        scene.frames(1);
    }
    void up(float share) {
        script.pointerUp(at(share), engine::Time::frameCount() + 1);
        scene.frames(1);
    }
};
}  // namespace

TEST(TrackSteering, HalfTheScreensWidthSpansTheBandFromWhereTheCarStoodAndTheRaceKeepsItInside) {
    const struct {
        float drag;  // share of the screen's width, to the right
        float target;
    } cases[] = {{0.1f, 4.0f}, {-0.3f, -4.0f}, {0.4f, 5.0f}, {-0.5f, -5.0f}};
    for (const auto& c : cases) {
        TrackHud t;
        TargetRace race;
        race.lane = 2.0f;
        t.down(0.5f);
        race.lane = -1.0f;  // the car moves on while the finger is down
        t.moveTo(0.5f + c.drag);
        EXPECT_NEAR(race.target, c.target, 1e-3f) << c.drag;
        t.up(0.5f + c.drag);
        t.scene.seconds(0.5f);
        EXPECT_NEAR(race.target, c.target, 1e-3f) << "lifting the finger keeps the target";
    }
}

TEST(TrackSteering, AAndDMoveTheTargetOnlyWhileARaceRuns) {
    TrackHud t;
    TargetRace race;
    t.script.hold(engine::Key::D, engine::Time::frameCount() + 1);
    t.scene.seconds(0.5f);
    EXPECT_FLOAT_EQ(race.target, 0.0f) << "no race running";
    t.home->mIsGameStart = true;
    t.scene.seconds(0.25f);
    EXPECT_NEAR(race.target, 2.5f, 0.3f) << "the whole band in a second";
    t.script.release(engine::Key::D, engine::Time::frameCount() + 1);
    t.script.hold(engine::Key::A, engine::Time::frameCount() + 2);
    t.scene.seconds(2.0f);
    EXPECT_FLOAT_EQ(race.target, -5.0f);
}
