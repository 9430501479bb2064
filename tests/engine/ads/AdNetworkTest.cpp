// The simulated ad network: load answers, playback, report order and thread, the overlay state
// and the mediation test suite.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/BannerAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"

namespace {

using engine::AdFormat;
using engine::AdNetwork;
using engine::AdNetworkSettings;
using engine::AdReport;
using engine::AdUnitState;

// Drives the simulated ad network through loads, playback and closing, and checks the reports it
// sends, their order and the state left behind. Reports come from the network's own thread, so
// tests block on a report count or an answer before they check results. AdScenario bundles a
// network with a journal of the rewarded video's reports, guarded by a mutex. One test runs on
// game time instead, where stepping frames replaces the waiting.
constexpr const char* kRewardUnit = "ca-app-pub-test/reward";

// Ten milliseconds for a load and for a whole video keep the tests that wait in real time short.
// Tests change single fields of this copy for the case they need.
AdNetworkSettings fast() {
    AdNetworkSettings s;
    s.loadLatency = 0.01;
    s.videoLength = 0.01;
    return s;
}

// A network with the rewarded video's reports recorded as "<report>" lines with their thread.
struct AdScenario {
    // The handlers capture this, so the scenario must stay where it was built for as long as they
    // are set.
    explicit AdScenario(AdNetworkSettings settings = fast()) : network(settings) {
        network.initialize("ca-app-pub-test~app");
        engine::RewardedVideoHandlers h;
        h.loaded = [this] { note("loaded"); };
        h.failedToLoad = [this](const std::string& message) { note("failed " + message); };
        h.opening = [this] { note("opening"); };
        h.started = [this] { note("started"); };
        h.rewarded = [this](double amount, const std::string& type) {
            // The cast drops the decimals that to_string would print for a double, so an amount of
            // 1.0 is noted as "rewarded 1 coins".
            note("rewarded " + std::to_string(static_cast<int>(amount)) + " " + type);
        };
        h.closed = [this] { note("closed"); };
        h.leftApplication = [this] { note("left"); };
        network.rewardedVideo().setHandlers(std::move(h));
    }
    // Members are destroyed in reverse order, so the journal and mutex go before the network and
    // its thread. Clearing the handlers first keeps a late report from writing into destroyed
    // members.
    ~AdScenario() { network.rewardedVideo().setHandlers({}); }

    // Blocks until the loaded report has been counted, so a test can call show() straight after. A
    // failed ASSERT_TRUE here returns from this helper only; the calling test carries on.
    void loadVideo() {
        network.rewardedVideo().load({}, kRewardUnit);
        ASSERT_TRUE(network.waitForReports(AdReport::Loaded, 1));
    }
    // Returns a copy made under the lock, so the caller can compare it while the network's thread
    // goes on noting.
    std::vector<std::string> reports() {
        std::lock_guard lock(mutex);
        return journal;
    }
    // Line and thread id are added under one lock, so entry i of threads is the thread that
    // delivered entry i of journal.
    void note(std::string line) {
        std::lock_guard lock(mutex);
        journal.push_back(std::move(line));
        threads.push_back(std::this_thread::get_id());
    }

    // Declared first and so destroyed last; the destructor above relies on knowing this order.
    AdNetwork network;
    std::mutex mutex;
    std::vector<std::string> journal;
    std::vector<std::thread::id> threads;
};

TEST(AdNetwork, ReportsArriveOnTheNetworksThreadNeverTheCallers) {
    AdScenario s;
    s.loadVideo();
    EXPECT_TRUE(s.network.rewardedVideo().isLoaded());
    ASSERT_TRUE(s.network.rewardedVideo().show());
    ASSERT_TRUE(s.network.waitForReports(AdReport::Closed, 1));

    // Declared after the scenario, this lock is released before the scenario's destructor runs.
    std::lock_guard lock(s.mutex);
    ASSERT_FALSE(s.threads.empty());
    // Two checks per report: it did not come from the test's thread, and it came from the thread
    // the network names as its own.
    for (std::thread::id id : s.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, s.network.reportThread());
    }
}

// Each case isolates one cause: a fill rate of 0 on an initialised network, then a fill rate of 1
// on one that was never initialised. Both must end in the same failed state, with nothing to show
// and no overlay.
TEST(AdNetwork, ALoadThatFindsNoAdReportsWhy) {
    struct Case {
        double fillRate;
        bool initialise;
        std::string report;
    };
    for (const Case& c :
         {Case{0.0, true, "failed No fill"}, Case{1.0, false, "failed Network not initialised"}}) {
        // Settings and network are made anew for each case, so the wait for one failure report
        // cannot be met by the previous case's report.
        AdNetworkSettings settings = fast();
        settings.fillRate = c.fillRate;
        AdNetwork network(settings);
        if (c.initialise) network.initialize("app");
        std::vector<std::string> seen;
        std::mutex mutex;
        engine::RewardedVideoHandlers h;
        h.failedToLoad = [&](const std::string& message) {
            std::lock_guard lock(mutex);
            seen.push_back("failed " + message);
        };
        network.rewardedVideo().setHandlers(h);
        network.rewardedVideo().load({}, kRewardUnit);
        ASSERT_TRUE(network.waitForReports(AdReport::FailedToLoad, 1));
        // The handler refers to seen and mutex, which are declared after the network and so
        // destroyed before it. It is taken out while both still exist.
        network.rewardedVideo().setHandlers({});
        EXPECT_EQ(seen, std::vector<std::string>{c.report});
        EXPECT_EQ(network.rewardedVideo().state(), AdUnitState::FailedToLoad);
        EXPECT_FALSE(network.rewardedVideo().show());
        EXPECT_FALSE(network.overlay());
    }
}

// Nobody closes the ad here: with these settings the video ends after 0.01 s and closes itself,
// and the reward has to be reported before the close.
TEST(AdNetwork, AVideoPlayedToItsEndRewardsThenCloses) {
    AdScenario s;
    s.loadVideo();
    ASSERT_TRUE(s.network.rewardedVideo().show());
    ASSERT_TRUE(s.network.waitForReports(AdReport::Closed, 1));

    EXPECT_EQ(s.reports(), (std::vector<std::string>{"loaded", "opening", "started",
                                                     "rewarded 1 coins", "closed"}));
    // The unit stays in Shown after the close instead of returning to a loadable-looking state,
    // which is why the second show() is refused.
    EXPECT_EQ(s.network.rewardedVideo().state(), AdUnitState::Shown);
    EXPECT_FALSE(s.network.rewardedVideo().show()) << "a shown video needs a new load";
    EXPECT_FALSE(s.network.overlay());
}

TEST(AdNetwork, AVideoClosedBeforeItsEndClosesWithoutReward) {
    AdNetworkSettings settings = fast();
    // Ten minutes is far longer than the test runs, so the video cannot reach its end, and the
    // close can only come from closeAd().
    settings.videoLength = 600.0;
    AdScenario s(settings);
    s.loadVideo();
    ASSERT_TRUE(s.network.rewardedVideo().show());
    ASSERT_TRUE(s.network.waitForReports(AdReport::Started, 1));

    std::optional<engine::AdOverlay> overlay = s.network.overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->format, AdFormat::RewardedVideo);
    EXPECT_EQ(overlay->unitId, kRewardUnit);
    EXPECT_TRUE(overlay->started);
    EXPECT_TRUE(overlay->canClose);
    EXPECT_GT(overlay->secondsLeft, 0.0);
    // The countdown may already have moved since the started report, so the check is a range above
    // 0 and up to 600, not an exact value.
    EXPECT_LE(overlay->secondsLeft, 600.0);

    // The click is reported as leaving the application but does not end the ad; closed appears in
    // the journal only after closeAd().
    s.network.clickAd();
    ASSERT_TRUE(s.network.waitForReports(AdReport::LeftApplication, 1));
    s.network.closeAd();
    ASSERT_TRUE(s.network.waitForReports(AdReport::Closed, 1));
    EXPECT_EQ(s.reports(),
              (std::vector<std::string>{"loaded", "opening", "started", "left", "closed"}));
    EXPECT_FALSE(s.network.overlay());
}

// With videoNeverStarts the ad gets as far as opening and stays there. That is a state of its own:
// the overlay exists, but it has neither started nor can be closed.
TEST(AdNetwork, AStalledVideoOpensButStartsOnlyWhenToldTo) {
    AdNetworkSettings settings = fast();
    settings.videoNeverStarts = true;
    AdScenario s(settings);
    s.loadVideo();
    ASSERT_TRUE(s.network.rewardedVideo().show());
    ASSERT_TRUE(s.network.waitForReports(AdReport::Opening, 1));

    std::optional<engine::AdOverlay> overlay = s.network.overlay();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->started);
    EXPECT_FALSE(overlay->canClose);
    // No playback has begun, so the time left is still the full 0.01 s, however long the test took
    // to get here.
    EXPECT_DOUBLE_EQ(overlay->secondsLeft, settings.videoLength);
    EXPECT_EQ(s.network.reportCount(AdReport::Started), 0);

    // From here the video runs as usual, so the journal ends up the same as for a video that was
    // never held up.
    s.network.startVideoNow();
    ASSERT_TRUE(s.network.waitForReports(AdReport::Closed, 1));
    EXPECT_EQ(s.reports(), (std::vector<std::string>{"loaded", "opening", "started",
                                                     "rewarded 1 coins", "closed"}));
}

TEST(AdNetwork, AnInterstitialShowsOnceAndOnlyOneAdIsOnScreen) {
    AdNetworkSettings settings = fast();
    settings.closeAtEnd = false;
    AdScenario s(settings);
    // The rewarded video is loaded before the interstitial is shown, so its refusal further down
    // can only come from the screen being taken, not from a missing ad.
    s.loadVideo();
    engine::InterstitialAd interstitial(s.network, "ca-app-pub-test/interstitial");
    EXPECT_FALSE(interstitial.show()) << "nothing loaded yet";
    interstitial.load();
    ASSERT_TRUE(interstitial.waitUntilAnswered());
    ASSERT_TRUE(interstitial.isLoaded());

    ASSERT_TRUE(interstitial.show());
    std::optional<engine::AdOverlay> overlay = s.network.overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->format, AdFormat::Interstitial);
    EXPECT_TRUE(overlay->canClose);
    EXPECT_FALSE(s.network.rewardedVideo().show()) << "the interstitial is on screen";
    // Showing uses up the loaded ad at once, while it is still on screen.
    EXPECT_FALSE(interstitial.isLoaded());

    s.network.closeAd();
    // No wait is needed: the overlay is gone by the time closeAd() returns.
    EXPECT_FALSE(s.network.overlay());
    EXPECT_EQ(interstitial.state(), AdUnitState::Shown);
    EXPECT_FALSE(interstitial.show());
    // The refused show() did not use up the video, so it can be shown now without another load.
    EXPECT_TRUE(s.network.rewardedVideo().show());
}

// Puts units in different states to check their lines: a rewarded video never given a unit id, a
// banner never loaded and an interstitial whose load failed.
TEST(AdNetwork, TheTestSuiteListsEveryUnitWithItsState) {
    AdNetworkSettings settings = fast();
    // Makes the interstitial's load fail, so that its line has to carry the reason as well.
    settings.fillRate = 0.0;
    AdNetwork network(settings);
    network.initialize("ca-app-pub-test~app");
    engine::BannerAd banner(network, "ca-app-pub-test/banner", engine::AdPosition::Top);
    { engine::InterstitialAd gone(network, "ca-app-pub-test/old"); }
    // The interstitial made just before this one is already destroyed, so the list must not
    // mention it.
    engine::InterstitialAd interstitial(network, "ca-app-pub-test/interstitial");
    interstitial.load();
    ASSERT_TRUE(interstitial.waitUntilAnswered());
    network.openTestSuite("ca-app-pub-test~app", engine::AdRequest{{"DEVICE-1"}});

    EXPECT_TRUE(network.testSuiteOpen());
    EXPECT_EQ(
        network.testSuiteLines(),
        (std::vector<std::string>{
            "Mediation test suite: ca-app-pub-test~app", "Test devices: DEVICE-1",
            "Rewarded video (no unit): not loaded", "Banner ca-app-pub-test/banner: not loaded",
            "Interstitial ca-app-pub-test/interstitial: failed to load (No fill)"}));
    network.closeTestSuite();
    EXPECT_FALSE(network.testSuiteOpen());
}

// Visibility needs both a finished load and not being hidden: a banner that was only created is
// not listed.
TEST(AdNetwork, ABannerIsVisibleOnceLoadedUntilHidden) {
    AdScenario s;
    engine::BannerAd banner(s.network, "ca-app-pub-test/banner", engine::AdPosition::Bottom);
    EXPECT_TRUE(s.network.visibleBanners().empty());
    banner.load();
    ASSERT_TRUE(banner.waitUntilAnswered());
    ASSERT_EQ(s.network.visibleBanners().size(), 1u);
    EXPECT_EQ(s.network.visibleBanners()[0].unitId, "ca-app-pub-test/banner");
    EXPECT_EQ(s.network.visibleBanners()[0].position, engine::AdPosition::Bottom);
    banner.hide();
    EXPECT_TRUE(s.network.visibleBanners().empty());
    // Showing again needs no new load; the banner is back in the list at once.
    banner.show();
    EXPECT_EQ(s.network.visibleBanners().size(), 1u);
}

// Records 32 loads at a fill rate of one half as a string of 1s and 0s. The same seed must give
// the same string, and both digits must occur, or the rate would not be in play at all.
TEST(AdNetwork, TheFillRateIsDrawnFromItsOwnSeed) {
    auto fills = [](std::uint64_t seed) {
        AdNetworkSettings settings = fast();
        settings.loadLatency = 0.0;
        settings.fillRate = 0.5;
        settings.seed = seed;
        // A new network for each call makes the draws begin at the seed again, which is what lets
        // two runs be compared.
        AdNetwork network(settings);
        network.initialize("app");
        engine::InterstitialAd ad(network, "unit");
        std::string pattern;
        for (int i = 0; i < 32; ++i) {
            ad.load();
            // Waiting for each answer keeps the loads one at a time, so digit i belongs to load i.
            EXPECT_TRUE(ad.waitUntilAnswered());
            pattern += ad.isLoaded() ? '1' : '0';
        }
        return pattern;
    };
    const std::string first = fills(7);
    EXPECT_EQ(first, fills(7));
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

// On game time the answers and the playback go by frames alone: a stall of the machine between
// frames brings nothing forward, and each report comes at the same frame in every run.
TEST(AdNetwork, OnGameTimeLoadsAndVideosRunByFramesNotByTheWallClock) {
    engine::World world;
    engine::HeadlessDriver driver(world);
    AdNetworkSettings settings;
    settings.loadLatency = 0.5;
    settings.videoLength = 1.0;
    settings.gameClock = true;
    // The world owns the network and outlives the locals below, since it was declared before them.
    // The handler that writes to reportedOn is therefore cleared at the end of the test.
    AdNetwork& network = world.addService<AdNetwork>(settings);
    network.initialize("app");
    std::thread::id reportedOn;
    engine::RewardedVideoHandlers h;
    h.loaded = [&] { reportedOn = std::this_thread::get_id(); };
    network.rewardedVideo().setHandlers(std::move(h));
    engine::RewardedVideoAd& video = network.rewardedVideo();

    video.load({}, kRewardUnit);
    // Longer than the 0.5 s latency: a load timed by the wall clock would be answered during this
    // sleep.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    driver.runFrames(29);  // 0.483 s of game time
    EXPECT_EQ(video.state(), AdUnitState::Loading) << "the wall clock answered the load";
    // The thirtieth frame brings game time to 0.5 s, the load latency.
    driver.runFrames(1);
    EXPECT_EQ(video.state(), AdUnitState::Loaded);
    EXPECT_EQ(network.reportCount(AdReport::Loaded), 1) << "delivered within the frame";
    // Game time decides when a report is due, not where it runs: it still comes on the network's
    // thread.
    EXPECT_EQ(reportedOn, network.reportThread());
    EXPECT_NE(reportedOn, std::this_thread::get_id());

    ASSERT_TRUE(video.show());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(network.overlay());
    EXPECT_FALSE(network.overlay()->started) << "it began between frames, at the thread's pace";
    // The first frame after show() only starts the video, with none of its 1.0 s used up yet.
    driver.runFrames(1);
    ASSERT_TRUE(network.overlay());
    EXPECT_TRUE(network.overlay()->started);
    EXPECT_EQ(network.overlay()->secondsLeft, 1.0);
    // Thirty frames are 0.5 s, which leaves half the video; the tolerance allows for rounding in
    // the summed frame times.
    driver.runFrames(30);
    ASSERT_TRUE(network.overlay());
    EXPECT_NEAR(network.overlay()->secondsLeft, 0.5, 1e-4);
    EXPECT_EQ(network.reportCount(AdReport::Rewarded), 0);
    // That makes 61 frames since the start, about 1.017 s, just past the video's length. Reward
    // and close are both counted by then.
    driver.runFrames(31);
    EXPECT_FALSE(network.overlay());
    EXPECT_EQ(network.reportCount(AdReport::Rewarded), 1);
    EXPECT_EQ(network.reportCount(AdReport::Closed), 1);
    network.rewardedVideo().setHandlers({});
}

// The network is destroyed while its load has an hour to go. If the destructor waited for that
// answer, the test would hang here.
TEST(AdNetwork, GoingAwayWithWorkPendingStopsItsThread) {
    AdNetworkSettings settings;
    settings.loadLatency = 3600.0;
    // Held by pointer so that the test can destroy the network at a chosen point.
    auto network = std::make_unique<AdNetwork>(settings);
    network->initialize("app");
    network->rewardedVideo().load({}, kRewardUnit);
    EXPECT_EQ(network->rewardedVideo().state(), AdUnitState::Loading);
    EXPECT_EQ(network->loadRequests(AdFormat::RewardedVideo), 1);
    network.reset();  // joins at once: the hour-long answer is dropped
    EXPECT_FALSE(network);
}

}  // namespace
