// The street chase seen through the current race: one car, no ranking, the break-out start
// and the street's reset.
#include "modes/street/StreeCurrentRace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/PlayerCamera.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/PoliceManager.h"
#include "modes/street/StreeBlock.h"
#include "modes/street/StreeBlockStart.h"
#include "modes/street/StreeManager.h"
#include "modes/street/VehicleNormal.h"
#include "modes/street/VehiclePolice.h"
#include "modes/street/VehiclePolice2.h"
#include "ui/GarageItem.h"
#include "ui/PlayerManager.h"

// Answers the questions of the CurrentRace interface from the builder's live state and passes
// commands on to the builder or to the getaway car. Apart from a traffic list gathered once a
// frame it stores nothing, so a rebuilt street or a swapped car shows up without any notice to
// this class. The builder owns this object and is held by reference, so it must outlive it.
// Driving commands go through WithCar and do nothing while there is no car. Queries that have no
// meaning on the street return an empty or zero answer.
StreeCurrentRace::StreeCurrentRace(StreeManager& manager) : manager_(manager) {}

PlayerVehicles* StreeCurrentRace::Car() const {
    return manager_.mPlayerVehicles.get();
}

// The street counts as ready only with the bank, at least one block and a car; a failed block
// placement leaves the list empty and this false.
bool StreeCurrentRace::IsReady() const {
    return manager_.mBankBlock && !manager_.mBlockList.empty() && Car();
}

std::string StreeCurrentRace::LevelName() const {
    // Stored levels count from 0 and shown ones from 1, so level 0 reads "Street 1".
    return "Street " + std::to_string(manager_.mGameLevel + 1);
}

float StreeCurrentRace::CourseLength() const {
    return 0.0f;
}

const std::vector<engine::Ref<VehicleNormal>>& StreeCurrentRace::Traffic() const {
    const std::int64_t frame = engine::Time::frameCount();
    // One gathering serves the whole frame, so CarCount and the GetCar calls that follow it agree
    // on the indices. Blocks added or removed later in the same frame show from the next one, and
    // an entry may have lost its car by then, which is why GetCar tests each.
    if (frame == trafficFrame_) return traffic_;
    trafficFrame_ = frame;
    traffic_.clear();
    for (const engine::Ref<StreeBlock>& block : manager_.mBlockList) {
        if (!block) continue;
        for (VehicleNormal* car : block->gameObject().getComponentsInChildren<VehicleNormal>())
            traffic_.emplace_back(car);
    }
    return traffic_;
}

int StreeCurrentRace::CarCount() const {
    // With seven traffic cars the count is 8 and the valid indices are 0 to 7. Without a getaway
    // car there are no cars at all, whatever the traffic.
    return Car() ? 1 + static_cast<int>(Traffic().size()) : 0;
}

bool StreeCurrentRace::GetCar(int index, RaceCar& car) const {
    const PlayerVehicles* player = Car();
    if (index < 0 || !player) return false;
    // Distance is measured along z from the bank: with the bank at z 20, a car at z 320 has
    // travelled 300. Without a bank it is measured from the world's zero.
    const float start = manager_.mBankBlock ? manager_.mBankBlock->transform().position().z : 0.0f;
    // Clears the caller's record, so that fields not filled below, such as the speed of a car
    // without a body, do not keep values from an earlier car.
    car = {};
    if (index == 0) {
        const engine::Vec3 at = player->transform().position();
        car.mDistanceTravelled = at.z - start;
        car.mLane = at.x;
        car.mIsDeath = player->mIsDead;
        car.mIsInAir = at.y > PlayerVehicles::kDeathHeight;
        car.mPosition = at;
        if (player->mRigidBody) car.mSpeed = player->mRigidBody->velocity().length();
        return true;
    }
    const std::vector<engine::Ref<VehicleNormal>>& traffic = Traffic();
    // Traffic indices start at 1, so an index equal to the size is still valid: with seven cars, 7
    // reads entry 6 and 8 is refused.
    if (index > static_cast<int>(traffic.size())) return false;
    const VehicleNormal* other = traffic[static_cast<std::size_t>(index - 1)].get();
    if (!other) return false;
    const engine::Vec3 at = other->transform().position();
    car.mDistanceTravelled = at.z - start;
    car.mLane = at.x;
    car.mIsOutofControl = other->mIsOutofControl;
    car.mIsDeath = other->mIsDead;
    // Traffic has its own height limit here; the getaway car is judged by kDeathHeight.
    car.mIsInAir = at.y > 1.0f;
    car.mPosition = at;
    if (other->mRigidBody) car.mSpeed = other->mRigidBody->velocity().length();
    return true;
}

std::optional<engine::Vec2> StreeCurrentRace::LaneBand() const {
    if (!Car()) return std::nullopt;
    return manager_.mLaneBand;
}

bool StreeCurrentRace::IsRunning() const {
    const PlayerVehicles* player = Car();
    return player && player->mIsControling && !player->mIsDead && !IsFinish();
}

// The finish volume holds the car by freezing its body.
bool StreeCurrentRace::IsFinish() const {
    const PlayerVehicles* player = Car();
    // A dead car is not a finished one, even if its body is frozen.
    return player && player->mRigidBody && !player->mIsDead &&
           player->mRigidBody->constraints() == engine::FreezeAll;
}

// The getaway car is the only one ranked.
void StreeCurrentRace::RankCars(const std::function<void(int rank, int car)>& give) {
    if (Car()) give(1, 0);
}

void StreeCurrentRace::ShowCarRank(int, int, const std::string&) {}

const std::string* StreeCurrentRace::CarRankText(int) const {
    return nullptr;
}

int StreeCurrentRace::PlayerRow() const {
    return 0;
}

std::optional<float> StreeCurrentRace::RankReward(int) const {
    // No value, rather than 0, tells the caller that the street has no reward by rank.
    return std::nullopt;
}

long long StreeCurrentRace::CollectGain() const {
    return 0;
}

void StreeCurrentRace::NamePlayerCar(const std::string&) {}

int StreeCurrentRace::OpponentNameCount() const {
    return 0;
}

void StreeCurrentRace::NameOpponents(const std::vector<int>&) {}

void StreeCurrentRace::StartRace() {
    if (manager_.mStreeBlockStart) manager_.mStreeBlockStart->StartGame();
}

bool StreeCurrentRace::IsCameraStart() const {
    return false;
}

void StreeCurrentRace::ResetGame() {
    manager_.ResetBlock();
}

// A wrecked getaway car is arrested, never revived.
void StreeCurrentRace::RevivePlayer(engine::Component&) {}

void StreeCurrentRace::SetupVehicle(PlayerManager& holder, const GarageItem& detail) {
    // A card without a getaway car of its own leaves the car standing in the street.
    if (!detail.mVehicleTemplate) return;
    // The holder changes its car only when one was placed. A template without a PlayerVehicles
    // gives null, and both the old car and the holder's reference to it stay.
    if (PlayerVehicles* car =
            manager_.PlaceGetawayCar(detail.mVehicleTemplate, &holder.transform()))
        holder.mPlayerVehicles = car;
}

void StreeCurrentRace::OnPushMoveLeft() {
    WithCar([](PlayerVehicles& car) { car.OnPushMoveLeft(); });
}

void StreeCurrentRace::OnPushMoveRight() {
    WithCar([](PlayerVehicles& car) { car.OnPushMoveRight(); });
}

void StreeCurrentRace::OnReleaseMove() {
    WithCar([](PlayerVehicles& car) { car.OnReleaseMove(); });
}

void StreeCurrentRace::OnReleaseMoveLeft() {
    WithCar([](PlayerVehicles& car) { car.OnReleaseMoveLeft(); });
}

void StreeCurrentRace::OnReleaseMoveRight() {
    WithCar([](PlayerVehicles& car) { car.OnReleaseMoveRight(); });
}

void StreeCurrentRace::OnPushBreak() {
    WithCar([](PlayerVehicles& car) { car.OnPushBreak(); });
}

void StreeCurrentRace::OnReleaseBreak() {
    WithCar([](PlayerVehicles& car) { car.OnReleaseBreak(); });
}

std::optional<GetawayCarState> StreeCurrentRace::GetawayCar() const {
    const PlayerVehicles* car = Car();
    if (!car) return std::nullopt;
    // A snapshot taken by value: it does not follow the car afterwards, so callers ask again for
    // fresh state.
    return GetawayCarState{car->transform().position(), car->mIsBreakPush, car->mIsDead,
                           car->mIsControling, car->mSideForce};
}

engine::RigidBody* StreeCurrentRace::GetawayCarBody() {
    PlayerVehicles* car = Car();
    return car ? car->mRigidBody.get() : nullptr;
}

void StreeCurrentRace::SetGetawayCarMaxSpeed(float speed) {
    WithCar([speed](PlayerVehicles& car) { car.mMaxSpeed = speed; });
}

std::optional<float> StreeCurrentRace::StreetStartX() const {
    // The x of the first finish point of the oldest live block. That block changes as the builder
    // drops old ones. An empty answer is kept apart from 0, which is a valid x.
    if (manager_.mBlockList.empty() || !manager_.mBlockList.front()) return std::nullopt;
    const StreeBlock& first = *manager_.mBlockList.front();
    if (first.mFinishPoint.empty() || !first.mFinishPoint.front()) return std::nullopt;
    return first.mFinishPoint.front()->transform().position().x;
}

void StreeCurrentRace::ResetBlock() {
    manager_.ResetBlock();
}

void StreeCurrentRace::OnClickBackHome() {
    // Goes before the reset because the reset ends by placing the first block against the bank,
    // and so meets the bank as ChangeBank leaves it.
    if (manager_.mBankBlock) manager_.mBankBlock->ChangeBank();
    manager_.ResetBlock();
    if (PoliceManager::mInstance) PoliceManager::mInstance->ResetPolice();
}

std::optional<int> StreeCurrentRace::GameLevel() const {
    return manager_.mGameLevel;
}

std::optional<int> StreeCurrentRace::BlocksDriven() const {
    // Counts blocks the player has entered, whereas BlockIndex below follows the builder's
    // counter, which rises as blocks are added ahead of the player.
    return manager_.BlocksEntered();
}

std::optional<int> StreeCurrentRace::BlockIndex() const {
    return manager_.mIndex;
}

namespace {
// A template because the two police pools hold different vehicle types that share these member
// names. Pooled cars not in use are passed over.
template <class Pool>
void AddInPlay(const Pool& pool, bool chase, std::vector<PoliceCarState>& police) {
    for (const auto& car : pool) {
        if (!car || !car->mIsInUse) continue;
        PoliceCarState state;
        state.mPosition = car->transform().position();
        if (car->mRigidBody) state.mVelocity = car->mRigidBody->velocity();
        state.mIsChase = chase;
        state.mIsOutofControl = car->mIsOutofControl;
        state.mIsDead = car->mIsDead;
        police.push_back(state);
    }
}
}  // namespace

void StreeCurrentRace::PoliceInPlay(std::vector<PoliceCarState>& police) const {
    // Emptied before the dispatcher test, so a caller reusing its list sees no police from an
    // earlier call when there is no dispatcher.
    police.clear();
    const PoliceManager* dispatcher = PoliceManager::mInstance;
    if (!dispatcher) return;
    // The pool alone decides the chase flag: cars of mPoliceList are reported as chasing, those of
    // mPolice2List are not.
    AddInPlay(dispatcher->mPoliceList, true, police);
    AddInPlay(dispatcher->mPolice2List, false, police);
}

void StreeCurrentRace::ReleaseTeachingCar(int index) {
    const StreeBlock* teaching = manager_.mTeachingBlock.get();
    // The builder sets the teaching block only at level 0 and clears it on reset, so at other
    // levels the call has no effect, as with an index outside the car list.
    if (!teaching || index < 0 || index >= static_cast<int>(teaching->mTeachingBlockCar.size()))
        return;
    if (VehicleNormal* car = teaching->mTeachingBlockCar[static_cast<std::size_t>(index)].get())
        car->mIsTeachingTrigger = true;
}

void StreeCurrentRace::StopRaceCamera() {
    // Stays off until StreeManager::ResetBlock turns the camera's update on again.
    if (manager_.mPlayerCamera) manager_.mPlayerCamera->mIsUpdate = false;
}
