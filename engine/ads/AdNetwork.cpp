// The simulated network: load answers, playback of shown ads, report delivery on the worker
// thread, and the mediation test suite's lines.
#include "engine/ads/AdNetwork.h"

#include <chrono>

#include "engine/ads/AdWorker.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Tracks ad units through load, show and close, and turns each step into timed tasks on the worker
// thread. A load posts `finishLoad`; a show fills the single `showing_` slot and posts
// `beginPlayback`, which schedules `finishPlayback`, and closing empties the slot. `mutex_` guards
// the state shared by callers and the worker, and is released before a report's handler runs.
// Tasks carry a key or generation number instead of a pointer, and look the state up again when
// they run, so one overtaken by a newer load, a close or a removal does nothing.
const char* formatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::RewardedVideo:
            break;
    }
    return "Rewarded video";
}

// Only the failed state uses the message, as in "failed to load (No fill)"; the other states
// ignore it.
std::string stateText(AdUnitState state, const std::string& message) {
    switch (state) {
        case AdUnitState::NotLoaded:
            return "not loaded";
        case AdUnitState::Loading:
            return "loading";
        case AdUnitState::Loaded:
            return "loaded";
        case AdUnitState::FailedToLoad:
            return "failed to load (" + message + ")";
        case AdUnitState::Showing:
            return "showing";
        case AdUnitState::Shown:
            break;
    }
    return "shown";
}

}  // namespace

// The worker is built last because its thread starts at once, and the tasks it runs use the other
// members. The fill draws take their seed from `settings_`, which is already initialised by then.
AdNetwork::AdNetwork(AdNetworkSettings settings)
    : settings_(std::move(settings)),
      fillDraws_(settings_.seed),
      rewardedVideo_(std::make_unique<RewardedVideoAd>(*this)),
      worker_(std::make_unique<AdWorker>(settings_.gameClock)) {}

// The thread stops first: a task still running may post more work through worker_.
AdNetwork::~AdNetwork() {
    worker_->stop();
}

// Before the main-thread queue drains: what the reports of this frame post runs this frame.
void AdNetwork::beginFrame() {
    if (!settings_.gameClock) return;
    // Blocks until the worker has run what is due. Those tasks lock `mutex_`, so it must not be
    // held here or both threads would wait for each other.
    if (World* world = World::currentOrNull()) worker_->advanceTo(world->clock().unscaledTime());
}

void AdNetwork::initialize(std::string applicationId) {
    std::lock_guard lock(mutex_);
    applicationId_ = std::move(applicationId);
    initialized_ = true;
}

bool AdNetwork::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

AdNetwork::UnitKey AdNetwork::addUnit(AdFormat format, std::string unitId) {
    std::lock_guard lock(mutex_);
    // Keys are never reused, so a late task for a removed unit cannot hit a newer one.
    const UnitKey key = nextKey_++;
    Unit unit;
    unit.format = format;
    unit.unitId = std::move(unitId);
    units_.emplace(key, std::move(unit));
    return key;
}

void AdNetwork::removeUnit(UnitKey key) {
    std::lock_guard lock(mutex_);
    units_.erase(key);
    // Its overlay goes with it; pending playback tasks then find nothing to do.
    if (showing_ && showing_->key == key) showing_.reset();
}

void AdNetwork::setUnitId(UnitKey key, std::string unitId) {
    std::lock_guard lock(mutex_);
    if (auto it = units_.find(key); it != units_.end()) it->second.unitId = std::move(unitId);
}

// Starts a load whose answer arrives later through `finishLoad`. An unknown key is ignored without
// being counted.
void AdNetwork::load(UnitKey key, const AdRequest& request) {
    std::lock_guard lock(mutex_);
    auto it = units_.find(key);
    if (it == units_.end()) return;
    Unit& unit = it->second;
    if (unit.state == AdUnitState::Showing) {
        Log::warning(std::string(formatName(unit.format)) + " " + unit.unitId +
                     ": load ignored while it is showing");
        return;
    }
    // Loading again gives up an ad already loaded: `show` refuses the unit until the new answer
    // arrives.
    unit.state = AdUnitState::Loading;
    ++loadRequests_[unit.format];
    for (const std::string& device : request.testDevices)
        testDevices_.push_back(device);
    // With two quick loads the generation goes from 1 to 2. The task holding 1 then finds 2 in the
    // unit and returns, so only the second load answers and reports.
    const std::uint64_t generation = ++unit.generation;
    worker_->post(settings_.loadLatency, [this, key, generation] { finishLoad(key, generation); });
}

// Runs on the worker once the latency has passed. It settles the unit's state under the lock, then
// reports after releasing it, because `deliver` locks the same non-recursive mutex.
void AdNetwork::finishLoad(UnitKey key, std::uint64_t generation) {
    bool filled = false;
    bool rewarded = false;
    std::string message;
    {
        std::lock_guard lock(mutex_);
        auto it = units_.find(key);
        // A newer load of the same unit answers instead.
        if (it == units_.end() || it->second.generation != generation) return;
        Unit& unit = it->second;
        // Checked when the answer falls due, not when the load was asked for. A failure here uses
        // up no fill draw, so the seeded sequence stays in step for later loads.
        if (!initialized_) {
            message = "Network not initialised";
        } else {
            // The draw lies in [0, 1), so a fill rate of 1.0 always fills and 0.0 never does; at
            // 0.3 a draw of 0.25 fills and one of 0.3 does not.
            filled =
                std::uniform_real_distribution<double>(0.0, 1.0)(fillDraws_) < settings_.fillRate;
            if (!filled) message = "No fill";
        }
        unit.state = filled ? AdUnitState::Loaded : AdUnitState::FailedToLoad;
        unit.message = message;
        rewarded = unit.format == AdFormat::RewardedVideo;
    }
    // Wakes `waitUntilAnswered` for every format; banners and interstitials send no report that
    // would do it.
    reported_.notify_all();
    if (!rewarded) return;
    if (filled) {
        deliver(AdReport::Loaded, [](const RewardedVideoHandlers& h) {
            if (h.loaded) h.loaded();
        });
    } else {
        deliver(AdReport::FailedToLoad, [&message](const RewardedVideoHandlers& h) {
            if (h.failedToLoad) h.failedToLoad(message);
        });
    }
}

AdUnitState AdNetwork::state(UnitKey key) const {
    std::lock_guard lock(mutex_);
    auto it = units_.find(key);
    return it == units_.end() ? AdUnitState::NotLoaded : it->second.state;
}

// Puts a loaded ad on screen, one at a time across all units. True means the overlay is up, not
// that playback has begun.
bool AdNetwork::show(UnitKey key) {
    std::lock_guard lock(mutex_);
    auto it = units_.find(key);
    if (it == units_.end()) return false;
    Unit& unit = it->second;
    if (unit.state != AdUnitState::Loaded) {
        Log::warning(std::string(formatName(unit.format)) + " " + unit.unitId +
                     ": show ignored, nothing loaded");
        return false;
    }
    if (showing_) {
        Log::warning(std::string(formatName(unit.format)) + " " + unit.unitId +
                     ": show ignored, another ad is on screen");
        return false;
    }
    unit.state = AdUnitState::Showing;
    // A fresh number for each showing lets tasks left over from an earlier ad recognise that
    // theirs is gone.
    const std::uint64_t generation = ++showGeneration_;
    showing_ = Showing{};
    showing_->key = key;
    showing_->generation = generation;
    if (unit.format == AdFormat::RewardedVideo) {
        // Posted, not called directly: `deliver` would lock `mutex_` again, and handlers belong on
        // the worker thread. It is queued ahead of `beginPlayback` so that opening is reported
        // before started.
        worker_->post(0.0, [this] {
            deliver(AdReport::Opening, [](const RewardedVideoHandlers& h) {
                if (h.opening) h.opening();
            });
        });
    }
    // The stall setting holds back rewarded videos only; other formats start regardless.
    if (unit.format != AdFormat::RewardedVideo || !settings_.videoNeverStarts)
        worker_->post(0.0, [this, generation] { beginPlayback(generation); });
    return true;
}

void AdNetwork::startVideoNow() {
    std::lock_guard lock(mutex_);
    if (!showing_ || showing_->started) return;
    const std::uint64_t generation = showing_->generation;
    worker_->post(0.0, [this, generation] { beginPlayback(generation); });
}

// Starts the clock of the shown ad. The `started` check makes repeated requests harmless: two
// calls to `startVideoNow` may queue two tasks, but the second finds playback running and
// schedules no second end.
void AdNetwork::beginPlayback(std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        if (!showing_ || showing_->generation != generation || showing_->started) return;
        showing_->started = true;
        // With the worker's clock at 2.0 and a 5-second video, `endsAt` is 7.0; `overlay` counts
        // down to it.
        showing_->endsAt = worker_->now() + settings_.videoLength;
        showing_->endTask = worker_->post(settings_.videoLength,
                                          [this, generation] { finishPlayback(generation); });
        if (!rewardedShowing()) return;
    }
    deliver(AdReport::Started, [](const RewardedVideoHandlers& h) {
        if (h.started) h.started();
    });
}

// Reached only if the ad was not closed early, so this is the one place a reward is paid. Marking
// `ended` first tells a close arriving meanwhile that there is no end task left to cancel.
void AdNetwork::finishPlayback(std::uint64_t generation) {
    bool rewarded = false;
    {
        std::lock_guard lock(mutex_);
        if (!showing_ || showing_->generation != generation) return;
        showing_->ended = true;
        rewarded = rewardedShowing();
    }
    if (rewarded) {
        deliver(AdReport::Rewarded, [this](const RewardedVideoHandlers& h) {
            if (h.rewarded) h.rewarded(settings_.rewardAmount, settings_.rewardType);
        });
    }
    // If the viewer closed the ad while the reward handler ran, the generation no longer matches
    // and this does nothing, so the close is reported once.
    if (settings_.closeAtEnd) closeOverlay(generation);
}

void AdNetwork::closeAd() {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return;
        generation = showing_->generation;
    }
    closeOverlay(generation);
}

// Shared by the viewer's close and the automatic one; whichever comes first empties the slot. The
// closed report is queued as a new task, so it follows a reward report still being delivered.
void AdNetwork::closeOverlay(std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        if (!showing_ || showing_->generation != generation) return;
        // Closing early drops the pending end, and the reward with it. An `endTask` of 0 means
        // playback never began.
        if (!showing_->ended && showing_->endTask) worker_->cancel(showing_->endTask);
        // Must be read before the reset below, since it looks at `showing_`.
        const bool rewarded = rewardedShowing();
        units_.at(showing_->key).state = AdUnitState::Shown;
        showing_.reset();
        if (!rewarded) return;
    }
    worker_->post(0.0, [this] {
        deliver(AdReport::Closed, [](const RewardedVideoHandlers& h) {
            if (h.closed) h.closed();
        });
    });
}

// A click leaves the overlay and its playback as they are; only a rewarded video reports it.
void AdNetwork::clickAd() {
    std::lock_guard lock(mutex_);
    if (!rewardedShowing()) return;
    worker_->post(0.0, [this] {
        deliver(AdReport::LeftApplication, [](const RewardedVideoHandlers& h) {
            if (h.leftApplication) h.leftApplication();
        });
    });
}

bool AdNetwork::rewardedShowing() const {
    // The lookup cannot fail while an ad is showing, because `removeUnit` clears `showing_`
    // together with its unit.
    return showing_ && units_.at(showing_->key).format == AdFormat::RewardedVideo;
}

// Call without `mutex_` held: it is locked here after the handler, which is therefore free to call
// back into the network. Counting afterwards means that a waiter woken by the count sees the
// handler's effects.
void AdNetwork::deliver(AdReport report,
                        const std::function<void(const RewardedVideoHandlers&)>& call) {
    rewardedVideo_->report(call);
    {
        std::lock_guard lock(mutex_);
        ++reportCounts_[report];
    }
    reported_.notify_all();
}

std::optional<AdOverlay> AdNetwork::overlay() const {
    std::lock_guard lock(mutex_);
    if (!showing_) return std::nullopt;
    const Unit& unit = units_.at(showing_->key);
    AdOverlay view;
    view.format = unit.format;
    view.unitId = unit.unitId;
    view.started = showing_->started;
    view.ended = showing_->ended;
    if (!showing_->started) {
        view.secondsLeft = settings_.videoLength;
    } else if (!showing_->ended) {
        const double left = showing_->endsAt - worker_->now();
        // The clock can pass `endsAt` before the end task has run: 7.02 against 7.0 would give a
        // negative time, so it stops at zero.
        view.secondsLeft = left > 0.0 ? left : 0.0;
    }
    view.canClose = unit.format != AdFormat::RewardedVideo || showing_->started;
    return view;
}

std::vector<BannerView> AdNetwork::visibleBanners() const {
    std::lock_guard lock(mutex_);
    std::vector<BannerView> out;
    for (const auto& [key, unit] : units_) {
        // A banner disappears while it reloads, since its state is then no longer `Loaded`.
        if (unit.format == AdFormat::Banner && unit.state == AdUnitState::Loaded &&
            unit.bannerVisible)
            out.push_back({unit.unitId, unit.position});
    }
    return out;
}

void AdNetwork::setBannerVisible(UnitKey key, bool visible) {
    std::lock_guard lock(mutex_);
    if (auto it = units_.find(key); it != units_.end()) it->second.bannerVisible = visible;
}

void AdNetwork::setBannerPosition(UnitKey key, AdPosition position) {
    std::lock_guard lock(mutex_);
    if (auto it = units_.find(key); it != units_.end()) it->second.position = position;
}

void AdNetwork::openTestSuite(const std::string& applicationId, const AdRequest& request) {
    std::lock_guard lock(mutex_);
    testSuiteApp_ = applicationId;
    for (const std::string& device : request.testDevices)
        testDevices_.push_back(device);
}

void AdNetwork::closeTestSuite() {
    std::lock_guard lock(mutex_);
    testSuiteApp_.reset();
}

bool AdNetwork::testSuiteOpen() const {
    std::lock_guard lock(mutex_);
    return testSuiteApp_.has_value();
}

// Builds the lines from the current state whether or not the suite is open; callers check
// `testSuiteOpen` themselves.
std::vector<std::string> AdNetwork::testSuiteLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    lines.push_back("Mediation test suite: " +
                    (initialized_ ? applicationId_ : std::string("not initialised")));
    std::string devices;
    for (const std::string& device : testDevices_)
        devices += (devices.empty() ? "" : ", ") + device;
    lines.push_back("Test devices: " + (devices.empty() ? std::string("none") : devices));
    for (const auto& [key, unit] : units_) {
        const std::string id = unit.unitId.empty() ? "(no unit)" : unit.unitId;
        lines.push_back(std::string(formatName(unit.format)) + " " + id + ": " +
                        stateText(unit.state, unit.message));
    }
    return lines;
}

int AdNetwork::reportCount(AdReport report) const {
    std::lock_guard lock(mutex_);
    auto it = reportCounts_.find(report);
    return it == reportCounts_.end() ? 0 : it->second;
}

// Counts run from the network's construction and are not reset, so to wait for one more report
// pass the current count plus one. A count already reached returns at once.
bool AdNetwork::waitForReports(AdReport report, int count, double timeoutSeconds) const {
    std::unique_lock lock(mutex_);
    return reported_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] {
        auto it = reportCounts_.find(report);
        return it != reportCounts_.end() && it->second >= count;
    });
}

// Anything but `Loading` counts as answered, so a failed load, a unit never loaded and a removed
// unit all give true.
bool AdNetwork::waitUntilAnswered(UnitKey key, double timeoutSeconds) const {
    std::unique_lock lock(mutex_);
    return reported_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] {
        auto it = units_.find(key);
        return it == units_.end() || it->second.state != AdUnitState::Loading;
    });
}

int AdNetwork::loadRequests(AdFormat format) const {
    std::lock_guard lock(mutex_);
    auto it = loadRequests_.find(format);
    return it == loadRequests_.end() ? 0 : it->second;
}

std::thread::id AdNetwork::reportThread() const {
    return worker_->threadId();
}

}  // namespace engine
