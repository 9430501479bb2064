// The main interface: the end of start-up, the rewarded-video dispatch and its timeout, the
// loading bar and the panels' triggers and clicks.
#include <gtest/gtest.h>

#include "engine/analytics/AnalyticsSink.h"
#include "engine/anim/Animator.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "tests/src/services/VideoScene.h"

namespace {

using engine::AdReport;
using Kind = MainUI::WhichVideo;

// Runs the main interface in a scene whose journal notes which panel heard of a video's outcome
// and what the spinner and the music were doing at that moment. The outcome test calls the
// interface's own request and result methods, while the timeout test goes through the ad manager
// and a simulated network. The remaining tests cover the state after start-up, the loading bar's
// tween and label, and a panel driven by a small two-state animator. Localization is shared state,
// so the test that loads a table resets it at its end.
TEST(MainUI, TheOutcomeOfAVideoGoesToThePanelThatAskedForIt) {
    struct Case {
        Kind kind;
        std::vector<std::string> success;
        std::vector<std::string> failure;
    };
    // An entry names the panel, the outcome, the message in brackets if paid, and then the spinner
    // and music as they were during the call. An empty list is an outcome that the journal must
    // not show: a hired lawyer's success, a failed ReLife or DoubelReward, and both outcomes of
    // Die and none.
    const std::vector<Case> cases = {
        {Kind::GetMoney, {"home paid [] (spinner, music 0)"}, {"home failed (spinner, music 0)"}},
        {Kind::HireLawyer, {}, {"lawyer failed (spinner, music 0)"}},
        {Kind::BuyCar, {"garage paid [] (spinner, music 0)"}, {"garage failed (spinner, music 0)"}},
        {Kind::ReLife, {"relife paid [] (spinner, music 0)"}, {}},
        {Kind::DoubelReward, {"double paid [msg] (spinner, music 0)"}, {}},
        {Kind::Die, {}, {}},
        {Kind::none, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        VideoScene s;
        s.ui->mWhichVideo = c.kind;
        s.ui->VideoPlayTry();
        s.ui->VideoSuccess();
        // The journal saw the music at 0, yet the volume is 1 just below, so the panel is told
        // before the wait is taken down and the music comes back.
        EXPECT_EQ(s.journal.steps, c.success);
        EXPECT_FALSE(s.overlayShown());
        EXPECT_FALSE(s.waiting());
        EXPECT_EQ(GetMusicVolume(), 1.0f);

        // The kind is not set again for the second request, so the failure entries also show that
        // a success leaves it in place.
        s.journal.steps.clear();
        s.ui->VideoPlayTry();
        s.ui->VideoPlayFailed();
        EXPECT_EQ(s.journal.steps, c.failure);
        // After a failure the overlay stays up, with the no-video notice in place of the spinner.
        EXPECT_TRUE(s.overlayShown());
        EXPECT_FALSE(s.spinner->activeSelf());
        EXPECT_TRUE(s.noVideo->activeSelf());
        EXPECT_EQ(GetMusicVolume(), 1.0f);
        EXPECT_EQ(s.ui->mWhichVideo, c.kind) << "the kind stays until the next request";
    }
}

TEST(MainUI, AVideoThatHasNotStartedTenSecondsAfterTheRequestHasFailed) {
    struct Case {
        float secondsBeforeStart;
        std::vector<std::string> steps;
    };
    // Nine seconds is inside the limit: no entry, still waiting. At 10.05 the limit has just
    // passed: one failure, and the wait is over.
    for (const Case& c : {Case{9.0f, {}}, Case{10.05f, {"home failed (spinner, music 0)"}}}) {
        SCOPED_TRACE(c.secondsBeforeStart);
        engine::AdNetworkSettings settings = FastAds();
        settings.videoNeverStarts = true;
        // Long enough that the video cannot end within the test and add an outcome of its own.
        settings.videoLength = 600.0;
        VideoScene s(settings);
        s.videoLoaded();

        s.ads->ShowRewardVideo(Kind::GetMoney);
        s.scene.seconds(c.secondsBeforeStart);
        EXPECT_EQ(s.journal.steps, c.steps);
        EXPECT_EQ(s.waiting(), c.steps.empty());

        s.network.startVideoNow();
        s.after(AdReport::Started, 1);
        EXPECT_FALSE(s.waiting());
        EXPECT_FALSE(s.overlayShown()) << "a video that plays hides the wait";
        // In the first case this brings the time since the request to 11 seconds, past the limit,
        // so a timeout still running after the start would show up as a failure here.
        s.scene.seconds(2.0f);
        EXPECT_EQ(s.journal.steps, c.steps) << "a started video is never failed by the timeout";
    }
}

TEST(MainUI, StartUpHidesTheLoadingPanelAndMarksTheFirstScreen) {
    engine::AdNetworkSettings quiet = FastAds();
    quiet.loadLatency = 3600.0;  // no report logs from the network's thread meanwhile
    // Set up before the scene, because the counted line is logged while the interface starts.
    engine::LogCapture log;
    VideoScene s(quiet, true);

    EXPECT_FALSE(s.overlayShown());
    EXPECT_TRUE(s.loading->mInstance) << "hidden, not gone: it is the video overlay";
    EXPECT_EQ(engine::Prefs::getString("first_screen"), "1");
    EXPECT_EQ(s.ui->mUnderArrestTimes, 0);
    EXPECT_EQ(log.count("Unload loadgame error : "), 1) << "no loading scene is loaded here";
}

TEST(MainUI, TheLoadingBarRunsToItsTargetUnderTheStepsLocalizedName) {
    engine::Localization::loadFromText("term,English,Chinese\nload_main_ui,Loading,加载界面\n",
                                       "test terms");
    engine::Localization::setCurrentLanguage("Chinese");
    Scenario s;
    LoadingPanel* panel = s.object("LoadingPanel")->addComponent<LoadingPanel>();
    panel->mProgressBar = s.object("Bar")->addComponent<engine::Image>();
    panel->mProgressText = s.object("Label")->addComponent<engine::Text>();
    s.frames(1);

    // One frame later the bar must lie strictly between 0 and 0.5: it moves by a tween and does
    // not jump.
    panel->UpdateProgress(0.5f, "load_main_ui");
    s.frames(1);
    EXPECT_GT(panel->mCurrentPercent, 0.0f);
    EXPECT_LT(panel->mCurrentPercent, 0.5f);
    panel->UpdateProgress(0.99f, "load_main_ui");  // replaces the running tween
    // Half a second is enough for the second tween to end. The value is then 0.99 and not 0.5, so
    // the first tween did not outlive its replacement.
    s.seconds(0.5f);
    EXPECT_FALSE(engine::Tweens::isTweening(LoadingPanel::kPercentTweenId));
    EXPECT_FLOAT_EQ(panel->mCurrentPercent, 0.99f);
    EXPECT_FLOAT_EQ(panel->mProgressBar->fillAmount(), 0.99f);
    EXPECT_EQ(panel->mProgressText->text(), "加载界面 : 99%");

    // No frame runs before the check, so the label is written at once. 0.125 is 12.5 percent and
    // shows as 13: rounded, not cut off.
    panel->UpdatePercent(0.125f);
    EXPECT_EQ(panel->mProgressText->text(), "加载界面 : 13%");
    engine::Localization::reset();
}

TEST(MainUI, PanelsShowAndHideByTriggersAndReportTheirButtons) {
    VideoScene s(FastAds(), true);
    HomePanel* home = s.ui->mHomePanel.get();
    // The component is on the object, but the panel's own mAnimator is still unset, which is what
    // the first ShowPanel call relies on.
    engine::Animator* animator = home->gameObject().addComponent<engine::Animator>();
    engine::AnimatorController controller;
    controller.state("Hidden").clip(engine::AnimationClip().length(0.1f));
    controller.state("Shown").clip(engine::AnimationClip().length(0.1f));
    // Both transitions start from any state, so a trigger works whichever state the panel is in.
    controller.transition(engine::AnimatorController::kAnyState, "Shown", "ShowPanel");
    controller.transition(engine::AnimatorController::kAnyState, "Hidden", "HidePanel");
    animator->setController(controller);

    home->ShowPanel();  // without an animator: nothing to fire
    home->mAnimator = animator;
    home->ShowPanel();
    s.scene.frames(1);
    EXPECT_EQ(animator->currentState(), "Shown");
    home->HidePanel();
    s.scene.frames(1);
    EXPECT_EQ(animator->currentState(), "Hidden");
    home->OnSetTrigger("ShowPanel");
    s.scene.frames(1);
    EXPECT_EQ(animator->currentState(), "Shown");

    home->OnButtonClick("Garage");
    // A log that cannot be read becomes an empty text, so the search below fails as a normal
    // check.
    const std::string events = engine::FileIO::read(engine::AnalyticsSink::logPath()).value_or("");
    EXPECT_NE(events.find("ButtonClick_Garage"), std::string::npos);
}

}  // namespace
