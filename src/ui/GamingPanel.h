// GamingPanel: the in-race panel. Here what the path race reaches already: the hand-over from
// the home panel's countdown, the drag steering, the kill effects, the result widget, the fail
// screen and its back-to-start button, and the rank list.
#pragma once

#include "ui/MainUI_Panel.h"
#include "ui/PathPlayerFail.h"
#include "ui/TrackRankList.h"

namespace engine {
class Animator;
}

class GamingResult;
class TrackEventTrigger;

class GamingPanel : public MainUI_Panel {
  public:
    engine::Ref<GamingResult> mGamingResult;
    engine::Ref<TrackRankList> mTrackRankList;
    engine::Ref<TrackEventTrigger> mTrackEventTrigger;
    engine::Ref<PathPlayerFail> mPathPlayerFail;
    engine::Ref<engine::Animator> mKillAnimator;
    engine::Ref<engine::Animator> mKillRewardAnimator;

    virtual void PlayHireLawyerVideoFailed();
    void StartGame();
    void OnClickBackStart();
};
