// The path race's end screens inside the in-race panel: the fail screen with its revive offer
// ("PathPlayerFail") and the end-of-race rank list ("TrackRankList").
#pragma once

namespace engine {
class Transform;
}

class GamingPanel;

void BuildRaceEndScreens(GamingPanel& gaming, engine::Transform& body);
