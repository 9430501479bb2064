// The arrest sequence as a player meets it after a wreck: the popup and what it reports, each
// way out of it tapped on screen, the lawyer's video failing or timing out with the popup still
// usable, and a watched video winning the case and its damages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/AnalyticsSink.h"
#include "engine/anim/Animator.h"
#include "engine/core/FileIO.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "support/TempDataFolder.h"
#include "tests/src/ui/FakeStreetRace.h"
#include "tests/src/ui/HomeScene.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/LoadingPanel.h"

namespace {

std::string AnalyticsLog() {
    return engine::FileIO::read(engine::AnalyticsSink::logPath()).value_or("");
}

// Where the log first names the event exactly, or npos.
std::size_t FirstReport(const std::string& event) {
    return AnalyticsLog().find('"' + event + '"');
}

// The home screen with a street chase registered in place of the path race, its player
// wrecked with a haul of 12,500 and the arrest popup up; the wait overlay of a video stands by.
struct ArrestScene {
    TempDataFolder data{"arrest"};
    HomeScene s;
    FakeStreetRace street;  // registered after the path race, so the interface plays it
    LoadingPanel* loading = nullptr;

    explicit ArrestScene(engine::AdNetworkSettings ads = QuickAds()) : s({}, 1000, ads) {
        engine::GameObject* overlay = s.scene.object("LoadingPanel");
        loading = overlay->addComponent<LoadingPanel>();
        loading->mCircleRoot = s.scene.object("Circle", &overlay->transform());
        loading->mNoVideoRoot = s.scene.object("NoVideo", &overlay->transform());
        loading->mNoVideoRoot->setActive(false);
        overlay->setActive(false);
        street.blockIndex = 7;
        s.gaming->StartGame();
        s.result->RobberyMoney(2500);
        s.scene.seconds(0.5f);
        s.gaming->UnderArrest();
        s.scene.frames(2);
        // The network answers its first load on its own thread: a video stands ready, or none.
        const engine::AdReport answer =
            ads.fillRate > 0 ? engine::AdReport::Loaded : engine::AdReport::FailedToLoad;
        EXPECT_TRUE(s.network.waitForReports(answer, 1));
        s.scene.frames(1);
    }

    std::string state() const { return s.gaming->mAnimator->currentState(); }
    // Taps a button of the in-race panel by its name, as a finger would.
    void press(const std::string& button) {
        engine::GameObject* target = BotFind(s.gaming->transform(), button);
        ASSERT_TRUE(target && target->activeInHierarchy()) << button << " is not on screen";
        engine::UiSystem::current().layoutNow();
        const engine::Vec2 centre = engine::RectTransform::of(*target).screenRect().center();
        const engine::Graphic* hit = engine::UiEvents::raycast(centre);
        ASSERT_TRUE(hit && hit->transform().isChildOf(target->transform()))
            << button << " is covered by " << (hit ? hit->gameObject().name() : "nothing");
        s.input.tap(centre, engine::Time::frameCount() + 1);
        s.scene.frames(2);
    }
    static engine::GameObject* BotFind(engine::Transform& t, const std::string& name) {
        if (t.gameObject().name() == name) return &t.gameObject();
        for (std::size_t i = 0; i < t.childCount(); ++i)
            if (engine::GameObject* found = BotFind(*t.child(i), name)) return found;
        return nullptr;
    }
    void expectHomeUnpaid() {
        EXPECT_EQ(state(), "Hiding");
        EXPECT_TRUE(s.shown("Body/Start")) << "the home panel is back";
        EXPECT_FALSE(s.home->mIsGameStart);
        EXPECT_EQ(street.journal, std::vector<std::string>{"ResetBlock"})
            << "the street is built again; the police and the bank stay as they are";
        EXPECT_EQ(SavedAccountValue("Money"), "1000") << "no money for an arrest";
    }
};

TEST(Arrest, ThePopupReportsTheArrestThenTheStreetsBlockCounter) {
    ArrestScene a;
    EXPECT_EQ(a.state(), "UnderArrest");
    EXPECT_FALSE(a.s.result->mIsGaming);
    EXPECT_EQ(a.s.ui->mUnderArrestTimes, 1);
    EXPECT_EQ(engine::Prefs::getInt("UnderArrest"), 1);
    EXPECT_EQ(engine::Prefs::getString("game_over_1"), "1");
    const std::size_t popup = FirstReport("under_arrest_popup");
    const std::size_t block = FirstReport("under_arrest_block_7");
    ASSERT_NE(popup, std::string::npos);
    ASSERT_NE(block, std::string::npos) << AnalyticsLog();
    EXPECT_LT(popup, block);
}

TEST(Arrest, EveryWayOutGoesHomeAndBuildsTheStreetAgainWithoutPaying) {
    struct Case {
        const char* name;
        std::vector<std::string> presses;
        std::vector<std::string> states;  // the panel's state after each press but the last
        const char* reported;             // an event the way out reports, or nullptr
    };
    const std::vector<Case> cases{
        {"break out", {"arrest_break_out"}, {}, nullptr},
        {"admit guilt",
         {"arrest_admit_guilt", "close"},
         {"AdmitGuilt"},
         "under_arrest_admit_guilt"},
        {"free to go",
         {"arrest_hire_lawyer", "arrest_free_to_go"},
         {"WinLawsuit"},
         "under_arrest_hire_lawyer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrestScene a;
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            a.press(c.presses[i]);
            if (c.presses[i] == "arrest_hire_lawyer") {
                a.s.after(engine::AdReport::Rewarded);
                a.s.scene.frames(2);
            }
            if (i < c.states.size()) {
                EXPECT_EQ(a.state(), c.states[i]);
            }
        }
        a.expectHomeUnpaid();
        if (c.reported) {
            EXPECT_NE(FirstReport(c.reported), std::string::npos);
        }
        EXPECT_EQ(FirstReport("under_arrest_hire_lawyer_failed"), std::string::npos);
    }
}

TEST(Arrest, ALawyerVideoThatFailsOrNeverStartsLeavesThePopupUsable) {
    engine::AdNetworkSettings noFill = QuickAds();
    noFill.fillRate = 0.0;
    engine::AdNetworkSettings stalled = QuickAds();
    stalled.videoNeverStarts = true;
    for (const auto& [name, ads] : std::vector<std::pair<const char*, engine::AdNetworkSettings>>{
             {"no video", noFill}, {"never starts", stalled}}) {
        SCOPED_TRACE(name);
        ArrestScene a(ads);
        a.press("arrest_hire_lawyer");
        EXPECT_NE(FirstReport("under_arrest_hire_lawyer"), std::string::npos);
        a.s.scene.seconds(MainUI::kVideoStartTimeout + 0.2f);
        EXPECT_NE(FirstReport("under_arrest_hire_lawyer_failed"), std::string::npos);
        EXPECT_FALSE(a.loading->mCircleRoot->activeSelf());
        EXPECT_TRUE(a.loading->mNoVideoRoot->activeSelf());
        a.loading->OnClickCloseNoVideo();

        EXPECT_EQ(a.state(), "UnderArrest") << "the popup stays up";
        a.press("arrest_admit_guilt");
        EXPECT_EQ(a.state(), "AdmitGuilt");
        a.press("close");
        a.expectHomeUnpaid();
    }
}

TEST(Arrest, AWatchedLawyerVideoWinsTheCaseAndItsDamagesPayTheHaulOnce) {
    ArrestScene a;
    a.press("arrest_hire_lawyer");
    a.s.after(engine::AdReport::Rewarded);
    a.s.scene.frames(2);
    ASSERT_EQ(a.state(), "WinLawsuit");
    EXPECT_TRUE(a.s.gaming->mWinLawsuit->gameObject().activeInHierarchy());
    EXPECT_EQ(a.s.gaming->mWinLawsuit->mMoneyText->text(), "12,500") << "the damages asked";

    a.press("arrest_sue_for_damage");
    EXPECT_EQ(SavedAccountValue("Money"), "13500");
    EXPECT_EQ(a.street.journal, std::vector<std::string>{"ResetBlock"});
    a.s.scene.seconds(2.1f);
    EXPECT_EQ(a.s.moneyShown(), "13,500") << "counted up on the home screen";
    EXPECT_TRUE(a.s.shown("Body/Start"));

    a.s.gaming->OnClickSueForDamage();
    EXPECT_EQ(SavedAccountValue("Money"), "13500") << "a case pays its damages once";
    a.s.gaming->PlayHireLawyerVideoSuccess();
    a.s.scene.frames(2);
    EXPECT_EQ(a.state(), "Hiding") << "a video ending after the popup has gone shows nothing";
}

}  // namespace
