// The game's loading panel and main interface over a path race on the straight test level, the
// ad manager and the simulated network, with the video dispatch pointed at panels that note
// every reward and failure step.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "scenes/LoadGameScene.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/MusicVolume.h"
#include "tests/src/modes/path/PathRaceScene.h"
#include "ui/GamingPanel.h"
#include "ui/GaragePanel.h"
#include "ui/HomePanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MainUI.h"

// Where the panels' steps are noted, with the thread each ran on.
struct StepJournal {
    // note() adds one entry to each list, so steps[i] ran on threads[i]. Clearing only the steps,
    // as the MainUI test does, breaks that pairing.
    std::vector<std::string> steps;
    std::vector<std::thread::id> threads;

    // The step with what the player sees at that moment.
    void note(const std::string& step) {
        const LoadingPanel* panel = LoadingPanel::mInstance;
        // The spinner counts only if its parents are active too, so a hidden loading panel means
        // no spinner even when the circle itself is switched on. With no panel at all it counts as
        // not shown.
        const bool spinner = panel && panel->mCircleRoot && panel->mCircleRoot->activeInHierarchy();
        // The volume is cut to a whole number, so anything below 1 reads as 0. A typical entry is
        // "home failed (spinner, music 0)".
        steps.push_back(step + (spinner ? " (spinner, music " : " (music ") +
                        std::to_string(static_cast<int>(GetMusicVolume())) + ")");
        threads.push_back(std::this_thread::get_id());
    }
};

// The overrides note the call and do not run the base class, so no real reward is paid. The
// journal is held by reference and must outlive the panel.
class NotingHome : public HomePanel {
  public:
    explicit NotingHome(StepJournal& j) : journal(j) {}
    void PlayGetMoneyVideoSuccess(const std::string& msg) override {
        journal.note("home paid [" + msg + "]");
    }
    void PlayGetMoneyVideoFailed() override { journal.note("home failed"); }
    StepJournal& journal;
};

class NotingGarage : public GaragePanel {
  public:
    explicit NotingGarage(StepJournal& j) : journal(j) {}
    void PlayVideoSuccess(const std::string& msg) override {
        journal.note("garage paid [" + msg + "]");
    }
    void PlayVideoFailed() override { journal.note("garage failed"); }
    StepJournal& journal;
};

// Only the failure is overridden; a successful lawyer video runs GamingPanel's own code and leaves
// no entry.
class NotingGaming : public GamingPanel {
  public:
    explicit NotingGaming(StepJournal& j) : journal(j) {}
    void PlayHireLawyerVideoFailed() override { journal.note("lawyer failed"); }
    StepJournal& journal;
};

// Only the success is noted here, so a failed video leaves the journal empty for this panel. The
// same holds for the rank list below.
class NotingFail : public PathPlayerFail {
  public:
    explicit NotingFail(StepJournal& j) : journal(j) {}
    void PlayRelifeVideoSuccess(const std::string& msg) override {
        journal.note("relife paid [" + msg + "]");
    }
    StepJournal& journal;
};

class NotingRankList : public TrackRankList {
  public:
    explicit NotingRankList(StepJournal& j) : journal(j) {}
    void PlayDoubleRewardVideoSuccess(const std::string& msg) override {
        journal.note("double paid [" + msg + "]");
    }
    StepJournal& journal;
};

// Loads answer in 0.01 s and videos last 0.01 s unless a test says otherwise.
inline engine::AdNetworkSettings FastAds() {
    engine::AdNetworkSettings s;
    s.loadLatency = 0.01;
    s.videoLength = 0.01;
    return s;
}

struct VideoScene : PathRaceScene {
    explicit VideoScene(engine::AdNetworkSettings settings = FastAds(), bool withAnalytics = false)
        : network(scene.world.addService<engine::AdNetwork>(settings)) {
        engine::MainThreadQueue::clear();
        SetMusicVolume(1.0f);
        engine::Prefs::reload();

        loading = BuildLoadingPanel();
        progress = loading->mProgressRoot.get();
        spinner = loading->mCircleRoot.get();
        noVideo = loading->mNoVideoRoot.get();

        // The dispatch reaches these in place of the interface's own panels.
        engine::GameObject* noting = scene.object("NotingPanels");
        ui->mHomePanel =
            scene.object("Home", &noting->transform())->addComponent<NotingHome>(journal);
        ui->mGaragePanel =
            scene.object("Garage", &noting->transform())->addComponent<NotingGarage>(journal);
        engine::GameObject* gamingObject = scene.object("Gaming", &noting->transform());
        NotingGaming* gaming = gamingObject->addComponent<NotingGaming>(journal);
        gaming->mPathPlayerFail =
            scene.object("Fail", &gamingObject->transform())->addComponent<NotingFail>(journal);
        gaming->mTrackRankList = scene.object("RankList", &gamingObject->transform())
                                     ->addComponent<NotingRankList>(journal);
        ui->mGamingPanel = gaming;

        if (withAnalytics) scene.object("AnalyticsManager")->addComponent<AnalyticsManager>();
        ads = scene.object("AdManager")->addComponent<AdManager>();
        debugText = scene.object("Debug")->addComponent<engine::Text>();
        ads->mDebugText = debugText;
        scene.frames(1);
    }
    ~VideoScene() {
        engine::MainThreadQueue::clear();
        engine::Prefs::reload();
    }

    // Waits for the network's count of a report, then runs the frame that carries out the
    // steps it queued for the main thread.
    void after(engine::AdReport report, int count) {
        // A failed ASSERT leaves only this function, not the test that called it: the frame is
        // skipped and the test goes on with its own checks.
        ASSERT_TRUE(network.waitForReports(report, count)) << "the report never came";
        scene.frames(1);
    }
    void videoLoaded() { after(engine::AdReport::Loaded, 1); }

    // The flag is up from a request until the video starts, succeeds or fails, including by
    // timeout.
    bool waiting() const { return ui->mIsViedoPlayed; }
    bool overlayShown() const { return loading->gameObject().activeSelf(); }

    StepJournal journal;
    engine::AdNetwork& network;
    LoadingPanel* loading = nullptr;
    engine::GameObject* progress = nullptr;
    engine::GameObject* spinner = nullptr;
    engine::GameObject* noVideo = nullptr;
    AdManager* ads = nullptr;
    engine::Text* debugText = nullptr;
};
