// GamingPanel: the in-race panel. Here only what the video dispatch reaches (the arrest
// screen's failed lawyer video, the path race's fail screen and the end-of-race rank list) and
// the hand-over from the home panel's countdown.
#pragma once

#include "ui/MainUI_Panel.h"
#include "ui/PathPlayerFail.h"
#include "ui/TrackRankList.h"

class GamingPanel : public MainUI_Panel {
  public:
    engine::Ref<PathPlayerFail> mPathPlayerFail;
    engine::Ref<TrackRankList> mTrackRankList;

    virtual void PlayHireLawyerVideoFailed();
    void StartGame();
};
