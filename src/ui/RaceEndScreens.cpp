// The end screens' layouts.
#include "ui/RaceEndScreens.h"

#include "ui/GamingPanel.h"
#include "ui/UiKit.h"

void BuildRaceEndScreens(GamingPanel& gaming, engine::Transform& body) {
    gaming.mPathPlayerFail = UiKit::Fill(body, "PathPlayerFail")->addComponent<PathPlayerFail>();
    gaming.mTrackRankList = UiKit::Fill(body, "TrackRankList")->addComponent<TrackRankList>();
}
