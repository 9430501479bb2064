// The track race's side of the current race: its cars and finish line as the interface reads
// them, and the start, steering, collect and reset steps on its cars.
#include "modes/track/TrackCurrentRace.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/paths/WaypointMover.h"
#include "engine/physics/RigidBody.h"
#include "modes/track/TrackCarManager.h"
#include "modes/track/TrackOtherCarManager.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackPlayerOther.h"
#include "modes/track/TrackRaceRules.h"
#include "modes/track/TrackSmallThingCreateor.h"
#include "modes/track/TrackTriggerFinish.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace {
// Metres along its own path up to where the car stands.
float Travelled(const engine::WaypointMover* mover) {
    const engine::WaypointPath* path = mover ? mover->path() : nullptr;
    if (!path || path->count() == 0) return 0.0f;
    const int current = mover->currentWaypoint();
    const float upTo = path->distanceTo(current);
    if (current + 1 >= path->count()) return upTo;
    const float segment = (path->position(current + 1) - path->position(current)).length();
    const float beyond = (mover->transform().position() - path->position(current)).length();
    return upTo + std::min(beyond, segment);
}

float BodyX(const engine::Ref<engine::RigidBody>& body) {
    return body ? body->transform().localPosition().x : 0.0f;
}
}  // namespace

TrackCurrentRace::TrackCurrentRace(TrackCarManager& manager) : manager_(manager) {}

bool TrackCurrentRace::IsReady() const {
    return manager_.mTrackPlayer && manager_.mTrackTriggerFinish;
}

std::string TrackCurrentRace::LevelName() const {
    return manager_.gameObject().scene().name();
}

float TrackCurrentRace::CourseLength() const {
    const TrackPlayer* player = manager_.mTrackPlayer.get();
    const engine::WaypointMover* mover = player ? player->mTrackPath.get() : nullptr;
    return mover && mover->path() ? mover->path()->length() : 0.0f;
}

int TrackCurrentRace::CarCount() const {
    return 1 + static_cast<int>(manager_.mTrackPlayerOtherList.size());
}

bool TrackCurrentRace::GetCar(int index, RaceCar& car) const {
    car = RaceCar{};
    if (index == 0) {
        const TrackPlayer* player = manager_.mTrackPlayer.get();
        if (!player) return false;
        car.mDistanceTravelled = Travelled(player->mTrackPath.get());
        car.mLane = BodyX(player->mRigidbody);
        car.mCarKillNumber = player->mPlayerKillNumber;
        car.mCarGetScore = player->mPlayerScore;
        return true;
    }
    const auto& others = manager_.mTrackPlayerOtherList;
    if (index < 0 || index > static_cast<int>(others.size())) return false;
    const TrackPlayerOther* other = others[static_cast<std::size_t>(index - 1)].get();
    if (!other) return false;
    car.mDistanceTravelled = Travelled(other->mTrackPath.get());
    car.mLane = BodyX(other->mRigidbody);
    car.mCarKillNumber = other->mOtherCarKillNumber;
    car.mCarGetScore = other->mOtherPlayerScore;
    car.mIsDeath = other->IsKnockedOut();
    return true;
}

std::optional<engine::Vec2> TrackCurrentRace::LaneBand() const {
    if (!manager_.mTrackPlayer) return std::nullopt;
    return manager_.mTrackPlayer->mMoveLimitX;
}

std::optional<float> TrackCurrentRace::SteeringTarget() const {
    if (!manager_.mTrackPlayer) return std::nullopt;
    return manager_.mTrackPlayer->mMoveTargetX;
}

void TrackCurrentRace::SetSteeringTarget(float x) {
    TrackPlayer* player = manager_.mTrackPlayer.get();
    if (!player || !std::isfinite(x)) return;
    const engine::Vec2 band = player->mMoveLimitX;
    player->mMoveTargetX = std::clamp(x, std::min(band.x, band.y), std::max(band.x, band.y));
}

bool TrackCurrentRace::IsRunning() const {
    const TrackTriggerFinish* finish = manager_.mTrackTriggerFinish.get();
    return finish && !finish->mIsFinish && manager_.mTrackPlayer;
}

bool TrackCurrentRace::IsFinish() const {
    const TrackTriggerFinish* finish = manager_.mTrackTriggerFinish.get();
    return finish && finish->mIsFinish;
}

void TrackCurrentRace::RankCars(const std::function<void(int rank, int car)>& give) {
    const TrackTriggerFinish* finish = manager_.mTrackTriggerFinish.get();
    if (!finish) return;
    finish->RankCars(rankOrder_);
    for (int i = 0; i < static_cast<int>(rankOrder_.size()); ++i)
        give(i, rankOrder_[static_cast<std::size_t>(i)]);
}

// The track's cars carry no rank plate; the player's place goes to the race display.
void TrackCurrentRace::ShowCarRank(int car, int, const std::string& text) {
    if (car == 0) playerRankText_ = text;
}

const std::string* TrackCurrentRace::CarRankText(int car) const {
    return car == 0 && !playerRankText_.empty() ? &playerRankText_ : nullptr;
}

int TrackCurrentRace::PlayerRow() const {
    const TrackTriggerFinish* finish = manager_.mTrackTriggerFinish.get();
    return finish ? finish->mPlayerLastIndex : 0;
}

std::optional<float> TrackCurrentRace::RankReward(int rank) const {
    const TrackTriggerFinish* finish = manager_.mTrackTriggerFinish.get();
    if (!finish || rank < 0 || static_cast<std::size_t>(rank) >= finish->mRewardList.size())
        return std::nullopt;
    return finish->mRewardList[static_cast<std::size_t>(rank)];
}

// The reward of the player's final row plus its score, truncated toward zero.
long long TrackCurrentRace::CollectGain() const {
    const TrackPlayer* player = manager_.mTrackPlayer.get();
    if (!player) return 0;
    const int row = PlayerRow();
    const std::optional<float> reward = RankReward(row);
    if (!reward) engine::Log::warning("OnClickCollect: no reward for rank " + std::to_string(row));
    const double gain =
        std::trunc(static_cast<double>(reward.value_or(0.0f)) + player->mPlayerScore);
    return std::isfinite(gain) ? static_cast<long long>(std::clamp<double>(gain, INT_MIN, INT_MAX))
                               : 0;
}

void TrackCurrentRace::NamePlayerCar(const std::string& name) {
    if (manager_.mTrackPlayer) manager_.mTrackPlayer->mCarName = name;
}

// The opponents race under the names their track gives them.
int TrackCurrentRace::OpponentNameCount() const {
    return 0;
}

void TrackCurrentRace::NameOpponents(const std::vector<int>&) {}

void TrackCurrentRace::StartRace() {
    manager_.GameStart();
}

bool TrackCurrentRace::IsCameraStart() const {
    const HomePanel* home = MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
    return home && home->mIsCameraStart;
}

// Every car stops and goes back to its start, the traffic goes, and the kills and speed
// changes of the race before are gone; then the scene may move on to the level's track.
void TrackCurrentRace::ResetGame() {
    // The player's mover too: stopped, and on its start waypoint for the ranking until the
    // start.
    TrackPlayer* player = manager_.mTrackPlayer.get();
    if (player && player->mTrackPath) player->mTrackPath->resetToStart();
    manager_.GameReset();
    playerRankText_.clear();
    if (manager_.mTrackSmallThingCreator) manager_.mTrackSmallThingCreator->ResetSmallCar();
    if (manager_.mTrackOtherCarManager) manager_.mTrackOtherCarManager->ResetOtherCarStartPoint();
    if (player) player->ResetForRace();
    for (const engine::Ref<TrackPlayerOther>& other : manager_.mTrackPlayerOtherList)
        if (other) other->ResetForRace();
    if (manager_.mOnResetGame) manager_.mOnResetGame();
}

// No crash ends a track race: there is nothing to revive.
void TrackCurrentRace::RevivePlayer(engine::Component&) {}

// The track's own car races; the garage's vehicle belongs to the path race.
void TrackCurrentRace::SetupVehicle(PlayerManager&, const GarageItem&) {}

std::optional<GhostLevel> TrackCurrentRace::GhostLevelKey() const {
    if (manager_.mGhostCourse <= 0) return std::nullopt;
    return GhostLevel{"track", manager_.mGhostCourse};
}

bool TrackCurrentRace::IsRaceClockRunning() const {
    return TrackRace::IsGameStart() && IsRunning();
}

const engine::Transform* TrackCurrentRace::PlayerCarModel() const {
    const TrackPlayer* player = manager_.mTrackPlayer.get();
    if (!player) return nullptr;
    const engine::Transform* model = player->transform().find("Body/Model");
    return model ? model : &player->transform();
}
