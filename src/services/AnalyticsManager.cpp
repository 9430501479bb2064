// AnalyticsManager: the catalogue of analytics reports, the once-only flags and the play-time
// milestones.
#include "services/AnalyticsManager.h"

#include <algorithm>

#include "engine/analytics/AnalyticsSink.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

// Passes game events to an analytics sink, as rich events, app events or both, and measures the
// day's play time. The constructor creates the sink and publishes the instance, awake connects the
// callbacks and starts the sink, and start restores the play time and builds the milestone list.
// Each update then adds the frame's time, and a milestone goes through SingleEvent, whose stored
// flag lets it be reported once. The flags, the play time and its date live in the preferences, so
// they survive a restart.
AnalyticsManager* AnalyticsManager::mInstance = nullptr;

// The sink exists from construction on, so reports made before the created moment still land.
AnalyticsManager::AnalyticsManager() : sink_(std::make_unique<engine::AnalyticsSink>()) {
    mInstance = this;
}

// Clears the pointer only if it still names this object, so destroying an older manager leaves a
// newer one registered.
AnalyticsManager::~AnalyticsManager() {
    if (mInstance == this) mInstance = nullptr;
}

void AnalyticsManager::awake() {
    engine::Log::info("-- Analytics Start -- ");
    // The callbacks are set before the data is requested, so an early answer finds its handler.
    // They capture this, which is sound because the manager owns the sink.
    sink_->callbacks.conversionData = [this](const std::string& t) { didReceiveConversionData(t); };
    sink_->callbacks.conversionDataFailure = [this](const std::string& t) {
        didReceiveConversionDataWithError(t);
    };
    sink_->callbacks.appOpenAttribution = [this](const std::string& t) { onAppOpenAttribution(t); };
    sink_->callbacks.appOpenAttributionFailure = [this](const std::string& t) {
        onAppOpenAttributionFailure(t);
    };
    sink_->requestConversionData();
    sink_->reportLaunch();
    sink_->initialise(mAnalyticsDevKey, mAndriodPackage, name());
    // The social app-event log takes its default settings and needs no call.
}

void AnalyticsManager::start() {
    const std::string storedDate = engine::Prefs::getString("GameTimeDate", "");
    const std::string today = engine::formatDateTime(engine::LocalClock::now(), "yyyyMMdd");

    mGTPoint.clear();
    // Milestones in seconds, sparser as play goes on: every 5 to 30, every 10 to 300, every 30 to
    // 1200, every 60 to 4800. Each range starts one of its own steps after the last one ended (30,
    // then 40), so no value occurs twice.
    for (int s = 5; s <= 30; s += 5)
        mGTPoint.push_back(s);
    for (int s = 40; s <= 300; s += 10)
        mGTPoint.push_back(s);
    for (int s = 330; s <= 1200; s += 30)
        mGTPoint.push_back(s);
    for (int s = 1260; s <= 4800; s += 60)
        mGTPoint.push_back(s);

    // The saved time counts only for the day it was saved on; any other date, or none, starts from
    // zero. What was saved is a milestone, not the exact time: after first reaching 40 and
    // quitting at 47, play resumes at 40.
    if (storedDate == today) {
        mGameTime = static_cast<float>(engine::Prefs::getInt("GameTime", 0));
    } else {
        mGameTime = 0.0f;
        engine::Prefs::setInt("GameTime", 0);
        engine::Prefs::setString("GameTimeDate", today);
    }
}

void AnalyticsManager::update() {
    if (engine::Input::getKeyDown(engine::Key::Escape) ||
        engine::Input::getKeyDown(engine::Key::Back)) {
        engine::AppLifecycle::moveToBackground();
    }
    CheckGameTime();
}

void AnalyticsManager::CheckGameTime() {
    mGameTime += engine::Time::deltaTime();
    const int seconds = static_cast<int>(mGameTime);
    if (std::find(mGTPoint.begin(), mGTPoint.end(), seconds) == mGTPoint.end()) return;
    // The key carries no date, so a milestone already reported on an earlier day is neither sent
    // nor saved again.
    if (SingleEvent("timestamp_" + std::to_string(seconds))) {
        engine::Prefs::setInt("GameTime", seconds);
    }
}

// Sends one event down both channels. The rich event keeps the addition as a parameter, while the
// app event joins it to the name: "level_clear" with "3" gives "level_clear_3".
void AnalyticsManager::Tracking_RichEvent(const std::string& eventName,
                                          const std::string& addition) {
    sink_->richEvent(eventName, {{"addition", addition}});
    sink_->appEvent(eventName, std::nullopt, {{"fb_description", eventName + "_" + addition}});
}

// Returns true only the first time a key is seen. Timestamp keys are also reported from here; for
// other keys the caller must send its own event.
bool AnalyticsManager::SingleEvent(const std::string& key) {
    if (engine::Prefs::getString(key, "") == "1") return false;
    engine::Prefs::setString(key, "1");
    if (key.find("timestamp_") != std::string::npos) {
        const std::size_t first = key.find('_');
        const std::size_t second = key.find('_', first + 1);
        // For "timestamp_40" there is no second underscore, so the length comes out huge and
        // substr stops at the end of the key, giving "40".
        Tracking_RichEvent("timestamp", key.substr(first + 1, second - first - 1));
    }
    return true;
}

void AnalyticsManager::TrackingAdImpression(const std::string& adType) {
    Tracking_RichEvent("AdImpression", adType);
    sink_->appEvent("AdImpression", 1.0, {{"ad_type", adType}});
}

void AnalyticsManager::TrackingCompletedTutorial() {
    sink_->appEvent("fb_mobile_tutorial_completion", 1.0,
                    {{"fb_content_id", 1}, {"fb_success", 1}});
}

// The rich channel's level_clear carries the level as text, while the app event carries it as a
// number under fb_level.
void AnalyticsManager::TrackingAchievedLevel(int level) {
    Tracking_RichEvent("level_clear", std::to_string(level));
    sink_->appEvent("fb_mobile_level_achieved", 1.0, {{"fb_level", level}});
}

void AnalyticsManager::Tracking_Achievment(const std::string& text) {
    sink_->richEvent("af_achievement_unlocked", {{"af_achievement_unlocked", text}});
    sink_->appEvent("fb_mobile_achievement_unlocked", std::nullopt, {{"fb_description", text}});
}

// Here the text itself is the rich event's name. The app event shares its name with
// TrackingAchievedLevel but has a description in place of a value and level number.
void AnalyticsManager::Tracking_Level(const std::string& text) {
    sink_->richEvent(text, {{"af_level_achieved", text}});
    sink_->appEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_description", text}});
}

// Like the three handlers after it, this only logs the text; nothing in the game's state depends
// on the answer.
void AnalyticsManager::didReceiveConversionData(const std::string& text) {
    engine::Log::info("didReceiveConversionData: " + text);
}

void AnalyticsManager::didReceiveConversionDataWithError(const std::string& text) {
    engine::Log::info("didReceiveConversionDataWithError: " + text);
}

void AnalyticsManager::onAppOpenAttribution(const std::string& text) {
    engine::Log::info("onAppOpenAttribution: " + text);
}

void AnalyticsManager::onAppOpenAttributionFailure(const std::string& text) {
    engine::Log::info("onAppOpenAttributionFailure: " + text);
}
