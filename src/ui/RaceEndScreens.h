// The path race's end screens inside the in-race panel: the fail screen with its revive offer
// ("PathPlayerFail") and the end-of-race rank list ("TrackRankList"), on a 720 x 1280 canvas.
#pragma once

namespace engine {
class Transform;
}

class GamingPanel;
class PathPlayerFail;
class TrackRankList;

// Both screens under the in-race panel's body, one rank list row per car of the path race.
void BuildRaceEndScreens(GamingPanel& gaming, engine::Transform& body);

// The fail screen: the revive countdown ring, the revive button and the way back to the start.
PathPlayerFail* BuildPathPlayerFail(GamingPanel& gaming, engine::Transform& body);
// The rank list with a number of rows (at most one per car of the race).
TrackRankList* BuildTrackRankList(engine::Transform& body, int rows);
