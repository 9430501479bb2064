// The path race's side of the current race: its cars and finish line as the interface reads
// them, and the start, collect, reset, revive and garage steps on its cars.
#include "modes/path/PathCurrentRace.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathCarNameConfig.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"
#include "modes/path/PathSelectPlayer.h"
#include "modes/path/PathTriggerFinish.h"
#include "modes/path/TrackEventTrigger.h"
#include "race/Cam_Follow.h"
#include "ui/GamingPanel.h"
#include "ui/GaragePanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/PlayerManager.h"

namespace {
constexpr std::size_t kPlayerFlagIndex = 2;
constexpr int kOpponentFlags = 9;  // opponents draw among the first nine flags
constexpr const char* kReviveId = "RelifeProcess";
constexpr float kReviveStepSeconds = 0.1f;
constexpr engine::Vec3 kBodyRacingEuler{0, 0, 90};
// Where a car made without a predecessor waits until the level places it, metres.
constexpr engine::Vec3 kWaitingPosition{100, 100, 100};

// Most of these texts stay the same from one frame to the next: compared before it is copied.
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text && text->text() != value) text->setText(value);
}

// A name from the table (a short table leaves the car's own) and one of the first nine flags.
void NameOpponent(PathPlayer& car, const PathCarNameConfig& names, int nameIndex) {
    const auto index = static_cast<std::size_t>(nameIndex);
    if (index < names.mAmeraicanName.size()) car.mCarName = names.mAmeraicanName[index];
    const int flags = std::min(kOpponentFlags, static_cast<int>(names.mNationalFlagSprites.size()));
    if (car.mNationalFlagImage && flags > 0)
        car.mNationalFlagImage->setSprite(
            names.mNationalFlagSprites[engine::Random::range(0, flags)]);
    if (car.mThreeDName) car.mThreeDName->setText(car.mCarName);
}

// The crashed car stops tumbling and stands upright on its path line again.
void Straighten(PathPlayer& car) {
    if (car.mRigidbody) {
        car.mRigidbody->setKinematic(true);
        car.mRigidbody->setConstraints(engine::FreezeAll);
    }
    car.mIsDeath = false;
    car.mIsOutofControl = false;
    car.mIsFlying = false;
    // A crash during a launch kills the launch before it lands; the car would never move again.
    car.mIsJumping = false;
    if (car.mRigidbody) car.mRigidbody->setKinematic(false);
    car.mIsFlyTimeUp = false;
    if (car.mCarTransform) {
        car.mCarTransform->transform().setLocalEulerAngles(kBodyRacingEuler);
        car.mCarTransform->transform().setLocalPosition(engine::Vec3::zero());
    }
    if (car.mPathSelectPlayer) {
        car.mPathSelectPlayer->mMoveTargetX = 0;
        car.mPathSelectPlayer->mMoveLastTargerX = 0;
    }
}

void HandToSteering(PathPlayer& car) {
    MainUI* ui = MainUI::mInstance;
    if (ui && ui->mGamingPanel && ui->mGamingPanel->mTrackEventTrigger)
        ui->mGamingPanel->mTrackEventTrigger->mPathPlayer = &car;
}

// The new car takes the old one's place on the grid, so the home screen shows it where the old
// one stood.
void TakePlace(PathPlayer& car, const PathPlayer* old) {
    if (!old) {
        car.transform().setPosition(kWaitingPosition);
        return;
    }
    car.transform().setPosition(old->transform().position());
    car.transform().setRotation(old->transform().rotation());
    car.mDistanceTravelled = old->mDistanceTravelled;
    car.mXOffset = old->mXOffset;
    car.mRacePath = old->mRacePath;
}

// A copy of the detail card's path-race car, named after the vehicle, under the holder.
PathPlayer* MakeCar(PlayerManager& holder, const GarageItem& detail) {
    if (!detail.mPlayerTemplate) {
        engine::Log::info("123");
        return nullptr;
    }
    engine::GameObject* object = detail.mPlayerTemplate.instantiate(&holder.transform());
    auto* car = object->getComponent<PathPlayer>();
    if (!car) {
        engine::destroy(object);
        return nullptr;
    }
    car->mCarName = detail.mName;
    return car;
}
}  // namespace

PathCurrentRace::PathCurrentRace(PathCarManager& manager) : manager_(manager) {}

PathPlayer* PathCurrentRace::Car(int index) const {
    const auto& cars = manager_.mPathPlayerList;
    if (index < 0 || index >= static_cast<int>(cars.size())) return nullptr;
    return cars[static_cast<std::size_t>(index)].get();
}

bool PathCurrentRace::IsReady() const {
    return manager_.mIsInitComplete;
}

std::string PathCurrentRace::LevelName() const {
    return manager_.mCurrentScene;
}

float PathCurrentRace::CourseLength() const {
    return manager_.mNewPath ? manager_.mNewPath->length() : 0.0f;
}

int PathCurrentRace::CarCount() const {
    return static_cast<int>(manager_.mPathPlayerList.size());
}

bool PathCurrentRace::GetCar(int index, RaceCar& car) const {
    const PathPlayer* p = Car(index);
    if (!p) return false;
    car.mDistanceTravelled = p->mDistanceTravelled;
    car.mLane = p->mCarTransform ? p->mCarTransform->transform().localPosition().y : 0.0f;
    car.mCarKillNumber = p->mCarKillNumber;
    car.mCarGetScore = p->mCarGetScore;
    car.mIsOutofControl = p->mIsOutofControl;
    car.mIsDeath = p->mIsDeath;
    car.mIsInAir = p->mIsFlying || p->mIsJumping;
    car.mPosition = (p->mCarTransform ? p->mCarTransform->transform() : p->transform()).position();
    // A car moves only while the race runs and it is neither knocked out nor held.
    const PathPlayer* player = manager_.PlayerCar();
    const bool moves = PathRace::IsGameStart() && player && !player->mIsPlayerDie &&
                       !p->mIsOutofControl && !p->mIsPause;
    car.mSpeed = moves ? p->mCurrentSpeed : 0.0f;
    car.mSpeedFactor = p->mSpeedFact;
    return true;
}

std::optional<engine::Vec2> PathCurrentRace::LaneBand() const {
    const PathPlayer* player = manager_.PlayerCar();
    if (!player) return std::nullopt;
    return player->mMoveLimitX;
}

bool PathCurrentRace::IsRunning() const {
    const PathTriggerFinish* finish = manager_.mPathTriggerFinish.get();
    return finish && !finish->mIsFinish && manager_.mNewPath && manager_.PlayerCar();
}

bool PathCurrentRace::IsFinish() const {
    const PathTriggerFinish* finish = manager_.mPathTriggerFinish.get();
    return finish && finish->mIsFinish;
}

bool PathCurrentRace::CarNamesDistinct() {
    static const std::string kNoCar;
    const auto& cars = manager_.mPathPlayerList;
    auto nameOf = [&](std::size_t j) -> const std::string& {
        const PathPlayer* car = cars[j].get();
        return car ? car->mCarName : kNoCar;
    };
    bool seen = carNames_.size() == cars.size();
    for (std::size_t j = 0; seen && j < cars.size(); ++j)
        seen = carNames_[j] == nameOf(j);
    if (seen) return carNamesDistinct_;
    carNames_.resize(cars.size());
    for (std::size_t j = 0; j < cars.size(); ++j)
        carNames_[j] = nameOf(j);
    // Two absent cars count as sharing a name: that only costs the slower matching.
    carNamesDistinct_ = true;
    for (std::size_t j = 0; j < carNames_.size(); ++j) {
        for (std::size_t k = j + 1; k < carNames_.size(); ++k)
            if (carNames_[j] == carNames_[k]) carNamesDistinct_ = false;
    }
    return carNamesDistinct_;
}

// The finish line ranks the cars by name; a rank goes to every car of the ranked name.
void PathCurrentRace::RankCars(const std::function<void(int rank, int car)>& give) {
    PathTriggerFinish* finish = manager_.mPathTriggerFinish.get();
    if (!finish) return;
    const auto& cars = manager_.mPathPlayerList;
    auto giveByName = [&](int rank, const std::string& name) {
        for (int j = 0; j < static_cast<int>(cars.size()); ++j) {
            const PathPlayer* car = cars[j].get();
            if (car && car->mCarName == name) give(rank, j);
        }
    };
    if (finish->mLastCarRank.empty() && finish->mPathCarManager == &manager_) {
        finish->RankCars(rankOrder_);
        const bool distinct = CarNamesDistinct();
        for (int i = 0; i < static_cast<int>(rankOrder_.size()); ++i) {
            const int ranked = rankOrder_[static_cast<std::size_t>(i)];
            if (distinct) {
                give(i, ranked);
            } else {
                giveByName(i, cars[ranked]->mCarName);
            }
        }
        return;
    }
    // A ranking some other reader left behind, or the finish line ranking another manager's
    // cars: its entries are read as they stand, before this frame's.
    finish->GetCurrentCarRank();
    for (int i = 0; i < static_cast<int>(finish->mLastCarRank.size()); ++i)
        giveByName(i, finish->mLastCarRank[static_cast<std::size_t>(i)].mName);
    finish->mLastCarRank.clear();
}

void PathCurrentRace::ShowCarRank(int index, int rank, const std::string& text) {
    PathPlayer* car = Car(index);
    if (!car) return;
    car->mLastRank = rank;
    Write(car->mCurrentRankingText, text);
    if (car->mSelfCrown) car->mSelfCrown->setActive(rank == 0);
}

const std::string* PathCurrentRace::CarRankText(int index) const {
    const PathPlayer* car = Car(index);
    return car && car->mCurrentRankingText ? &car->mCurrentRankingText->text() : nullptr;
}

void PathCurrentRace::OtherCarBodies(std::vector<const engine::BoxCollider*>& out) const {
    out.clear();
    const PathPlayer* player = manager_.PlayerCar();
    auto add = [&](const std::vector<engine::Ref<PathPlayer>>& cars) {
        for (const engine::Ref<PathPlayer>& car : cars) {
            if (!car || car.get() == player || !car->mCarTransform) continue;
            if (const auto* box = car->mCarTransform->getComponent<engine::BoxCollider>())
                out.push_back(box);
        }
    };
    add(manager_.mPathPlayerList);
    add(manager_.mGenerateSpeedCarList);
}

engine::Canvas* PathCurrentRace::CarPlate(int index) {
    PathPlayer* car = Car(index);
    return car ? car->mSelfCanvas.get() : nullptr;
}

int PathCurrentRace::PlayerRow() const {
    const PathTriggerFinish* finish = manager_.mPathTriggerFinish.get();
    return finish ? finish->mPlayerLastIndex : 0;
}

// Between the crossing and the rank list's fill the final ranking waits in the finish line;
// the last row with the player's name is the player's, as the list takes it.
int PathCurrentRace::PlayerPlace() const {
    const PathPlayer* player = manager_.PlayerCar();
    if (!player) return 0;
    const PathTriggerFinish* finish = manager_.mPathTriggerFinish.get();
    if (finish && finish->mIsFinish) {
        const auto& ranking = finish->mLastCarRank;
        for (std::size_t row = ranking.size(); row-- > 0;)
            if (ranking[row].mName == player->mCarName) return static_cast<int>(row);
    }
    return player->mLastRank;
}

std::optional<float> PathCurrentRace::RankReward(int rank) const {
    const PathTriggerFinish* finish = manager_.mPathTriggerFinish.get();
    if (!finish || rank < 0 || static_cast<std::size_t>(rank) >= finish->mRewardList.size())
        return std::nullopt;
    return finish->mRewardList[static_cast<std::size_t>(rank)];
}

// The reward of the player's rank plus its score, truncated toward zero.
long long PathCurrentRace::CollectGain() const {
    const PathPlayer* player = manager_.PlayerCar();
    if (!player) return 0;
    const std::optional<float> reward = RankReward(player->mLastRank);
    if (!reward)
        engine::Log::warning("OnClickCollect: no reward for rank " +
                             std::to_string(player->mLastRank));
    const double gain =
        std::trunc(static_cast<double>(reward.value_or(0.0f)) + player->mCarGetScore);
    return std::isfinite(gain) ? static_cast<long long>(std::clamp<double>(gain, INT_MIN, INT_MAX))
                               : 0;
}

void PathCurrentRace::NamePlayerCar(const std::string& name) {
    PathPlayer* player = manager_.PlayerCar();
    if (!player) return;
    player->mCarName = name;
    player->mIsPlayerDie = false;
    const PathCarNameConfig* names = manager_.mPathCarNameConfig.get();
    if (names && player->mNationalFlagImage &&
        names->mNationalFlagSprites.size() > kPlayerFlagIndex)
        player->mNationalFlagImage->setSprite(names->mNationalFlagSprites[kPlayerFlagIndex]);
    if (player->mThreeDName) player->mThreeDName->setText(player->mCarName);
}

int PathCurrentRace::OpponentNameCount() const {
    return PathCarNameConfig::kNamesDrawnFrom;
}

void PathCurrentRace::NameOpponents(const std::vector<int>& drawn) {
    const PathCarNameConfig* names = manager_.mPathCarNameConfig.get();
    const std::vector<engine::Ref<PathPlayer>>& cars = manager_.mPathPlayerList;
    for (std::size_t k = 0; k < cars.size(); ++k) {
        PathPlayer* car = cars[k].get();
        if (!car) continue;
        // The whole plate: the reset hides it, and the label alone would stay hidden under it.
        if (car->mSelfCanvas) car->mSelfCanvas->gameObject().setActive(true);
        if (car->mThreeDName) car->mThreeDName->gameObject().setActive(true);
        // Cars past the drawn names keep theirs.
        if (k > 0 && names && k <= drawn.size()) NameOpponent(*car, *names, drawn[k - 1]);
    }
}

// Every car, the generated ones too, on the current path, and the level's finish line linked
// to the manager and cleared.
void PathCurrentRace::StartRace() {
    for (const auto* list : {&manager_.mPathPlayerList, &manager_.mGenerateSpeedCarList}) {
        for (const engine::Ref<PathPlayer>& car : *list) {
            if (car) car->mRacePath = manager_.mNewPath;
        }
    }
    if (PathTriggerFinish* finish = manager_.mPathTriggerFinish.get()) {
        finish->mPathCarManager = &manager_;
        finish->mIsFinish = false;
    }
    manager_.mWholeTime = static_cast<float>(engine::Time::time());
}

bool PathCurrentRace::IsCameraStart() const {
    const HomePanel* home = PathRace::Home();
    return home && home->mIsCameraStart;
}

void PathCurrentRace::ResetGame() {
    manager_.ResetGame();
}

// The car keeps the distance, kills and score it had when it crashed.
void PathCurrentRace::RevivePlayer(engine::Component& owner) {
    PathPlayer* player = manager_.PlayerCar();
    if (!player) return;
    Straighten(*player);
    PathRace::Show(player->mOilFireBoom, false);

    engine::Ref<PathPlayer> car = player;
    engine::Tweens::kill(kReviveId);
    engine::sequence(owner)
        .setId(kReviveId)
        .appendCallback([car] {
            if (car) car->UpdateStartPositon();
        })
        .appendInterval(kReviveStepSeconds)
        .appendCallback([car] {
            const PathCarManager* manager = PathCarManager::mInstance;
            if (car && manager && manager->mMainCamera)
                manager->mMainCamera->transform().setPosition(car->transform().position());
        })
        .appendInterval(kReviveStepSeconds);
}

// The car the race set up before the garage chose one counts as the previous car too.
void PathCurrentRace::SetupVehicle(PlayerManager& holder, const GarageItem& detail) {
    PathCarManager* race = holder.mPathCarManager ? holder.mPathCarManager.get() : &manager_;
    PathPlayer* old = race->PlayerCar();
    if (holder.mPathPlayer && holder.mPathPlayer.get() != old)
        engine::destroy(&holder.mPathPlayer->gameObject());
    PathPlayer* car = MakeCar(holder, detail);
    if (!car) return;
    TakePlace(*car, old);
    if (old) engine::destroy(&old->gameObject());
    holder.mPathPlayer = car;
    car->mPathCarManager = race;
    car->gameObject().setActive(true);
    HandToSteering(*car);
    race->mMainCamera = car->mCameraFollow;
    if (race->mPathPlayerList.empty())
        race->mPathPlayerList.emplace_back(car);
    else
        race->mPathPlayerList.front() = car;
    car->UpdateStartPositon();
}

// The level's number is its place in the level list, from 1: the levels repeat in turn, so a
// ghost meets the player every round of them.
std::optional<GhostLevel> PathCurrentRace::GhostLevelKey() const {
    const std::vector<std::string>& levels = manager_.mSceneNameList;
    const auto found = std::find(levels.begin(), levels.end(), manager_.mCurrentScene);
    if (manager_.mCurrentScene.empty() || found == levels.end()) return std::nullopt;
    return GhostLevel{"path", static_cast<int>(found - levels.begin()) + 1};
}

bool PathCurrentRace::IsRaceClockRunning() const {
    const PathPlayer* player = manager_.PlayerCar();
    return PathRace::IsGameStart() && IsRunning() && player && !player->mIsPlayerDie &&
           !player->mIsDeath;
}

const engine::Transform* PathCurrentRace::PlayerCarModel() const {
    const PathPlayer* player = manager_.PlayerCar();
    if (!player || !player->mCarTransform) return nullptr;
    const engine::Transform& body = player->mCarTransform->transform();
    const engine::Transform* model = body.find("Model");
    return model ? model : &body;
}
