// MainUI: the root of the main interface. It holds the four panels, ends the start-up, and is
// the one place that knows which reward a rewarded video was requested for: it shows the wait
// spinner, mutes the music, gives up after 10 seconds, and pays or reports the outcome through
// the panel that asked.
#pragma once

#include "engine/core/Component.h"

class GaragePanel;
class HomePanel;
class GamingPanel;
class SettingPanel;

class MainUI : public engine::Component {
  public:
    // The reward a rewarded video was requested for.
    enum class WhichVideo : int {
        none = 0,
        GetMoney = 1,
        HireLawyer = 2,
        Die = 3,
        BuyCar = 4,
        ReLife = 5,
        DoubelReward = 6,
    };

    // A video that has not started this long after its request counts as failed.
    static constexpr float kVideoStartTimeout = 10.0f;

    static MainUI* mInstance;

    int mUnderArrestTimes = 0;
    engine::Ref<GaragePanel> mGaragePanel;
    engine::Ref<HomePanel> mHomePanel;
    engine::Ref<GamingPanel> mGamingPanel;
    engine::Ref<SettingPanel> mSettingPanel;
    WhichVideo mWhichVideo = WhichVideo::none;
    bool mIsViedoPlayed = false;       // from the request until the video starts or ends
    float mVedioPlayStartTime = 0.0f;  // engine time of the request, seconds

    MainUI();
    ~MainUI() override;

    void VideoPlayTry();
    void VideoPlayStart();
    void VideoSuccess();
    void VideoPlayFailed();
    void LoadMainUIFinish();

  protected:
    void start() override;
    void update() override;
};
