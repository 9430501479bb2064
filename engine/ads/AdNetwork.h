// AdNetwork: our stand-in for a mobile advertising SDK. It answers loads after a latency with a
// seeded fill rate, plays shown ads as a full-screen overlay the game draws from overlay(),
// and delivers the rewarded video's reports on a thread of its own, never on the main thread.
// Its latencies run on the wall clock, or on the world's unscaled time (gameClock).
// It knows nothing of the interface: the game reads its state and forwards the viewer's taps.
// Add it to the world as a service; the units (BannerAd, InterstitialAd) must not outlive it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineService.h"

namespace engine {

class AdWorker;
class RewardedVideoAd;
struct RewardedVideoHandlers;

enum class AdFormat { Banner, Interstitial, RewardedVideo };
enum class AdPosition { Top, Bottom };
// Shown: the ad has been displayed and closed; it needs a new load to show again.
enum class AdUnitState { NotLoaded, Loading, Loaded, FailedToLoad, Showing, Shown };
enum class AdReport { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

struct AdNetworkSettings {
    double fillRate = 1.0;     // chance that a load finds an ad, 0..1
    double loadLatency = 0.5;  // seconds from a load to its answer
    double videoLength = 5.0;  // seconds a shown ad plays
    // A shown video opens but does not start until startVideoNow() (a stalled player).
    bool videoNeverStarts = false;
    // The viewer closes an ad as soon as it has played to its end; headless runs have nobody
    // to tap the close button.
    bool closeAtEnd = true;
    double rewardAmount = 1.0;
    std::string rewardType = "coins";
    std::uint64_t seed = 1;  // of the fill-rate draws
    // Latencies and playback run on the world's unscaled time instead of the wall clock: each
    // frame's beginFrame lets the network's thread run what has fallen due and waits for it, so
    // reports reach the main-thread queue at the same frame in every run of the same seed and
    // input. Headless runs, which run faster than real time, use it.
    bool gameClock = false;
};

// Options of one load; the mediation test suite lists its test devices.
struct AdRequest {
    std::vector<std::string> testDevices;
};

// What the full-screen overlay shows now.
struct AdOverlay {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    bool started = false;
    bool ended = false;        // played to its end (a rewarded video has paid)
    double secondsLeft = 0.0;  // until the end; the whole length before it starts
    // The close button is drawn: an interstitial at once, a rewarded video once it plays
    // (closing it before its end forfeits the reward).
    bool canClose = false;
};

struct BannerView {
    std::string unitId;
    AdPosition position = AdPosition::Top;
};

class AdNetwork : public EngineService {
  public:
    explicit AdNetwork(AdNetworkSettings settings = {});
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    const AdNetworkSettings& settings() const { return settings_; }
    void beginFrame() override;
    // Loads before this fail with "Network not initialised".
    void initialize(std::string applicationId);
    bool initialized() const;

    // The network's single rewarded-video instance.
    RewardedVideoAd& rewardedVideo() { return *rewardedVideo_; }

    // The viewer, from the main thread.
    std::optional<AdOverlay> overlay() const;
    std::vector<BannerView> visibleBanners() const;
    void closeAd();        // the close button of the overlay
    void clickAd();        // a tap on the ad, which leaves the application
    void startVideoNow();  // with videoNeverStarts: the shown video starts playing

    // Mediation test suite: the units with their states, as lines for a debug overlay.
    void openTestSuite(const std::string& applicationId, const AdRequest& request);
    void closeTestSuite();
    bool testSuiteOpen() const;
    std::vector<std::string> testSuiteLines() const;

    // For tests: reports delivered so far (their handlers have returned), a blocking wait for
    // the count to reach `count` (false on timeout; with gameClock only frames bring reports),
    // and the loads asked for per format.
    int reportCount(AdReport report) const;
    bool waitForReports(AdReport report, int count, double timeoutSeconds = 5.0) const;
    int loadRequests(AdFormat format) const;
    std::thread::id reportThread() const;

  private:
    friend class AdUnit;
    friend class BannerAd;
    friend class InterstitialAd;
    friend class RewardedVideoAd;
    using UnitKey = std::uint64_t;

    struct Unit {
        AdFormat format = AdFormat::Banner;
        std::string unitId;
        AdUnitState state = AdUnitState::NotLoaded;
        std::string message;  // why the last load failed
        std::uint64_t generation = 0;
        bool bannerVisible = true;
        AdPosition position = AdPosition::Top;
    };
    struct Showing {
        UnitKey key = 0;
        std::uint64_t generation = 0;
        bool started = false;
        bool ended = false;
        double endsAt = 0.0;  // on the worker's clock
        std::uint64_t endTask = 0;
    };

    UnitKey addUnit(AdFormat format, std::string unitId);
    void removeUnit(UnitKey key);
    void setUnitId(UnitKey key, std::string unitId);
    void load(UnitKey key, const AdRequest& request);
    AdUnitState state(UnitKey key) const;
    bool waitUntilAnswered(UnitKey key, double timeoutSeconds) const;
    bool show(UnitKey key);
    void setBannerVisible(UnitKey key, bool visible);
    void setBannerPosition(UnitKey key, AdPosition position);

    void finishLoad(UnitKey key, std::uint64_t generation);
    void beginPlayback(std::uint64_t generation);
    void finishPlayback(std::uint64_t generation);
    void closeOverlay(std::uint64_t generation);
    // On the worker thread: runs the report's handler, then counts it.
    void deliver(AdReport report, const std::function<void(const RewardedVideoHandlers&)>& call);
    bool rewardedShowing() const;  // call with mutex_ held

    AdNetworkSettings settings_;
    mutable std::mutex mutex_;
    mutable std::condition_variable reported_;
    std::string applicationId_;
    bool initialized_ = false;
    std::mt19937_64 fillDraws_;
    std::map<UnitKey, Unit> units_;  // in creation order
    UnitKey nextKey_ = 1;
    std::optional<Showing> showing_;
    std::uint64_t showGeneration_ = 0;
    std::map<AdReport, int> reportCounts_;
    std::map<AdFormat, int> loadRequests_;
    std::optional<std::string> testSuiteApp_;
    std::vector<std::string> testDevices_;
    std::unique_ptr<RewardedVideoAd> rewardedVideo_;
    // Stopped first by the destructor, while everything its tasks touch still exists.
    std::unique_ptr<AdWorker> worker_;
};

}  // namespace engine
