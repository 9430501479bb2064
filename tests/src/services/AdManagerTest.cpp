// The ad manager: reports moved from the network's thread to the main thread, the rewarded
// video's outcomes, retries, impressions and the developer panel.
#include <gtest/gtest.h>

#include <mutex>

#include "engine/ads/BannerAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "services/ADTest.h"
#include "services/ADTestPanel.h"
#include "tests/src/services/VideoScene.h"

namespace {

using engine::AdReport;
using Kind = MainUI::WhichVideo;

// Every log line with the thread that wrote it.
class ThreadedLog {
  public:
    ThreadedLog()
        : id_(engine::Log::addListener([this](engine::LogLevel, std::string_view line) {
              // The listener runs on the thread that writes the line, so the id stored here is the
              // writer's. The lock is needed because the network's thread and the main thread may
              // both be logging.
              std::lock_guard lock(mutex_);
              lines_.emplace_back(std::string(line), std::this_thread::get_id());
          })) {}
    // The listener holds a pointer to this object, so it has to be removed before the lines and
    // the mutex are destroyed.
    ~ThreadedLog() { engine::Log::removeListener(id_); }

    // The lines written on (or off) the given thread that contain one of the fragments.
    std::vector<std::string> on(std::thread::id thread, bool onIt,
                                std::vector<std::string_view> fragments) {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [line, id] : lines_) {
            // With onIt false this keeps the lines of all threads but the given one.
            if ((id == thread) != onIt) continue;
            for (std::string_view fragment : fragments) {
                if (line.find(fragment) != std::string::npos) {
                    out.push_back(line);
                    // A line that contains several of the fragments is still listed once.
                    break;
                }
            }
        }
        return out;
    }

  private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::thread::id>> lines_;
    // Declared last on purpose for the order of construction: the listener may be called as soon
    // as it is added, and by then the mutex and the list must exist.
    int id_;
};

int AnalyticsLines(const std::string& a, const std::string& b) {
    // A log that can't be read counts as empty, so the result is 0 rather than an error.
    const std::string text = engine::FileIO::read(engine::AnalyticsSink::logPath()).value_or("");
    int count = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        // A last line without a newline is still counted; begin then moves past the end of the
        // text and the loop stops.
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + begin, end - begin);
        if (line.find(a) != std::string_view::npos && line.find(b) != std::string_view::npos)
            ++count;
        begin = end + 1;
    }
    return count;
}

TEST(AdManager, ReportsArriveOffTheMainThreadAndTheirStepsRunOnItInOrder) {
    // Made before the scene so that it hears the first load report, and destroyed after it.
    ThreadedLog log;
    VideoScene s;
    s.videoLoaded();
    const std::thread::id main = std::this_thread::get_id();

    s.ads->ShowRewardVideo(Kind::GetMoney);
    s.after(AdReport::Loaded, 2);  // the next video, asked for when this one closed

    // Everything logged off the main thread, in order. The list begins with the load of the video
    // shown and ends with the load of its successor.
    EXPECT_EQ(log.on(main, false, {"HandleRewardBasedVideo"}),
              (std::vector<std::string>{"HandleRewardBasedVideoLoaded event received",
                                        "HandleRewardBasedVideoOpened event received",
                                        "HandleRewardBasedVideoStarted event received",
                                        "HandleRewardBasedVideoRewarded event received for 1 coins",
                                        "HandleRewardBasedVideoClosed event received",
                                        "HandleRewardBasedVideoLoaded event received"}));
    // The check above only rules out the main thread; this one shows that all the reports came
    // from the network's own report thread.
    EXPECT_TRUE(log.on(s.network.reportThread(), false, {"HandleRewardBased"}).empty());
    EXPECT_EQ(
        log.on(main, true, {" main ui ", "RewardVideoComplete"}),
        (std::vector<std::string>{" main ui VideoPlayStart ",
                                  "RewardVideoComplete True from: ", " main ui VideoPlayStart "}));
    // The music volume noted with the payment is 0: the reward is paid while the sound is still
    // off, and it is back at 1 when the test looks below.
    EXPECT_EQ(s.journal.steps, std::vector<std::string>{"home paid [] (music 0)"});
    // The report came in on the other thread, but the payment itself ran on the main one.
    EXPECT_EQ(s.journal.threads, std::vector<std::thread::id>{main});
    EXPECT_FALSE(s.overlayShown());
    EXPECT_FALSE(s.waiting());
    EXPECT_EQ(GetMusicVolume(), 1.0f);
    EXPECT_EQ(s.debugText->text(), "HandleRewardBasedVideoLoaded event received");
}

TEST(AdManager, ACompletedVideoPaysOnceOnTheRewardedReportNotOnTheClose) {
    engine::AdNetworkSettings settings = FastAds();
    // Keeps the finished video on screen, so that the reward and the close become two separate
    // moments.
    settings.closeAtEnd = false;
    VideoScene s(settings);
    s.videoLoaded();

    s.ads->ShowRewardVideo(Kind::BuyCar);
    s.after(AdReport::Rewarded, 1);
    // Already paid, although the video has not been closed yet.
    EXPECT_EQ(s.journal.steps, std::vector<std::string>{"garage paid [] (music 0)"});
    ASSERT_TRUE(s.network.overlay()) << "the finished video is still on screen";

    s.network.closeAd();
    s.after(AdReport::Closed, 1);
    // One more frame gives a second payment, set off by the close, the chance to show up before
    // the steps are counted.
    s.scene.frames(1);
    EXPECT_EQ(s.journal.steps.size(), 1u);
    EXPECT_EQ(GetMusicVolume(), 1.0f);
}

TEST(AdManager, AVideoClosedBeforeItsEndPaysNothingAndBringsTheMusicBack) {
    engine::AdNetworkSettings settings = FastAds();
    // Far longer than the test runs, so the video can't reach its end and earn the reward.
    settings.videoLength = 600.0;
    VideoScene s(settings);
    s.videoLoaded();

    s.ads->ShowRewardVideo(Kind::GetMoney);
    s.after(AdReport::Started, 1);
    EXPECT_FALSE(s.waiting());
    EXPECT_FALSE(s.overlayShown());
    EXPECT_EQ(GetMusicVolume(), 0.0f) << "muted while the video plays";

    s.network.closeAd();
    s.after(AdReport::Closed, 1);
    EXPECT_EQ(GetMusicVolume(), 1.0f);
    // Gives a timeout left over from the request the time to fire; it would show as a failed step
    // and a notice.
    s.scene.seconds(11.0f);
    EXPECT_TRUE(s.journal.steps.empty()) << "no reward, and no timeout once it had started";
    EXPECT_FALSE(s.noVideo->activeSelf());
}

TEST(AdManager, WithoutAVideoTheRequestEndsAtOnceInTheNoVideoNotice) {
    engine::AdNetworkSettings settings = FastAds();
    // No request gets an ad, so there is never a video ready to show.
    settings.fillRate = 0.0;
    VideoScene s(settings);

    s.ads->ShowRewardVideo(Kind::GetMoney);
    // Nothing is waited for after the call: the failure is reported before ShowRewardVideo
    // returns. At that moment the spinner is still up and the music off, and both are put right by
    // the time of the checks below.
    EXPECT_EQ(s.journal.steps, std::vector<std::string>{"home failed (spinner, music 0)"});
    EXPECT_FALSE(s.waiting());
    // The overlay stays up to carry the notice, and goes when the notice is closed.
    EXPECT_TRUE(s.overlayShown());
    EXPECT_FALSE(s.spinner->activeSelf());
    EXPECT_FALSE(s.progress->activeSelf());
    EXPECT_TRUE(s.noVideo->activeSelf());
    EXPECT_EQ(GetMusicVolume(), 1.0f);
    EXPECT_EQ(s.debugText->text(), "rewardBasedVideo.IsLoaded false ");

    s.loading->OnClickCloseNoVideo();
    EXPECT_FALSE(s.noVideo->activeSelf());
    EXPECT_FALSE(s.overlayShown());
    s.scene.seconds(11.0f);
    EXPECT_EQ(s.journal.steps.size(), 1u) << "the timeout has nothing left to fail";
}

TEST(AdManager, AFailedLoadIsRetriedAtOnceOnTheNetworksThread) {
    engine::AdNetworkSettings settings = FastAds();
    settings.fillRate = 0.0;
    VideoScene s(settings);

    // No video is asked for here, so each further failure comes from a retry after the one before.
    s.after(AdReport::FailedToLoad, 3);
    // At least three, not exactly: the other thread may have sent its next request by the time
    // this is read.
    EXPECT_GE(s.network.loadRequests(engine::AdFormat::RewardedVideo), 3);
    EXPECT_EQ(s.debugText->text(),
              "HandleRewardBasedVideoFailedToLoad event received with message: No fill");
}

TEST(AdManager, ShownAdsAreReportedAsImpressionsAndASpentInterstitialIsReplaced) {
    VideoScene s(FastAds(), true);
    s.videoLoaded();
    // The answer comes from the network's thread; showing the ad before it is there would take the
    // not-loaded path tested further down.
    ASSERT_TRUE(s.ads->interstitial->waitUntilAnswered());
    // Kept just to compare with the later one; it must not be followed once the ad has been
    // replaced.
    const engine::InterstitialAd* first = s.ads->interstitial.get();

    s.ads->ShowInterstitials();
    ASSERT_TRUE(s.network.overlay());
    EXPECT_EQ(s.network.overlay()->format, engine::AdFormat::Interstitial);
    // A single shown ad writes three lines that carry both words.
    EXPECT_EQ(AnalyticsLines("AdImpression", "Interstitials"), 3);
    s.network.closeAd();

    // The first ad is spent, so this call shows nothing and puts a new one in its place, which
    // makes the second load request.
    s.ads->ShowInterstitials();
    EXPECT_EQ(s.debugText->text(), "interstitial.IsLoaded false ");
    EXPECT_NE(s.ads->interstitial.get(), first);
    EXPECT_EQ(s.network.loadRequests(engine::AdFormat::Interstitial), 2);
    EXPECT_EQ(AnalyticsLines("AdImpression", "Interstitials"), 3) << "nothing more was shown";

    s.ads->ShowRewardVideo(Kind::DoubelReward);
    // The video's impressions are in the log as soon as it is shown, before the reward report
    // arrives.
    EXPECT_EQ(AnalyticsLines("AdImpression", "Reward"), 3);
    s.after(AdReport::Rewarded, 1);
    EXPECT_EQ(s.journal.steps, std::vector<std::string>{"double paid [msg] (music 0)"});
}

TEST(AdManager, ElevenQuickTapsOpenTheDeveloperPanel) {
    struct Case {
        const char* name;
        std::vector<float> gaps;  // seconds before each tap
        bool opens;
    };
    // With the tap after the first second this makes eleven taps.
    const std::vector<float> ten(10, 0.1f);
    // Takes the first list by value, so it can be extended without changing the caller's.
    auto join = [](std::vector<float> a, const std::vector<float>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<float> eleven = join({1.0f}, ten);
    // In the third case six taps, a pause of 0.4 s and ten more make sixteen, yet the panel stays
    // shut, so the count starts afresh. The fourth has one tap more after the pause and opens it,
    // which shows that the tap ending the pause is the first of the new count.
    const std::vector<Case> cases = {
        {"eleven quick taps", eleven, true},
        {"ten quick taps", join({1.0f}, std::vector<float>(9, 0.1f)), false},
        {"a pause restarts the count",
         join(join({1.0f}, std::vector<float>(5, 0.1f)), join({0.4f}, std::vector<float>(9, 0.1f))),
         false},
        {"eleven after the pause",
         join(join({1.0f}, std::vector<float>(5, 0.1f)), join({0.4f}, ten)), true},
    };
    for (const Case& c : cases) {
        Scenario s;
        engine::GameObject* panel = s.object("ADTestPanel");
        panel->setActive(false);
        ADTest* button = s.object("ADTest")->addComponent<ADTest>();
        button->mADTestPanel = panel;
        s.frames(1);
        for (float gap : c.gaps) {
            // The time passes before the tap, so a gap of 0.1 s must count as quick and one of 0.4
            // s as a pause.
            s.seconds(gap);
            button->OnClickADTest();
        }
        EXPECT_EQ(panel->activeSelf(), c.opens) << c.name;
    }
}

TEST(AdManager, TheDeveloperPanelDrivesTheAdsAndOpensTheTestSuite) {
    VideoScene s;
    s.videoLoaded();
    engine::GameObject* panelObject = s.scene.object("ADTestPanel");
    ADTestPanel* panel = panelObject->addComponent<ADTestPanel>();
    panel->mText = s.scene.object("PanelText")->addComponent<engine::Text>();
    panel->mInputField = s.scene.object("DeviceId")->addComponent<engine::InputField>();
    panel->mInputField->setText("TEST-DEVICE-7");
    // The panel hands its own text to the ad manager once a frame has run, so the fields have to
    // be set before this.
    s.scene.frames(1);
    EXPECT_EQ(s.ads->mDebugText, panel->mText);

    panel->OnClickBanner();
    // The banner is loaded on the network's side; counting the visible ones before its answer
    // could find none.
    ASSERT_TRUE(s.ads->bannerView->waitUntilAnswered());
    EXPECT_EQ(s.network.visibleBanners().size(), 1u);

    panel->OnClickTestSuite();
    EXPECT_TRUE(s.network.testSuiteOpen());
    const std::vector<std::string> lines = s.network.testSuiteLines();
    // Stops the test here if lines are missing, since the next checks index the first two.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Mediation test suite: " + s.ads->mAndroidAppID);
    EXPECT_EQ(lines[1], "Test devices: TEST-DEVICE-7");

    s.ui->mWhichVideo = Kind::GetMoney;
    panel->OnClickReward();
    s.after(AdReport::Rewarded, 1);
    EXPECT_EQ(s.journal.steps, std::vector<std::string>{"home paid [] (music 1)"})
        << "the kind asked for last is paid; the panel mutes nothing";

    // Closing only switches the panel's object off; it is not destroyed and can be opened again.
    panel->OnClickClose();
    EXPECT_FALSE(panelObject->activeSelf());
}

}  // namespace
