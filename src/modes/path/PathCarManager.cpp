// The path race manager: the level load sequence, the big-car and speed-prop generation while
// the race runs, and the reset for the next attempt.
#include "modes/path/PathCarManager.h"

#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "modes/path/PathCurrentRace.h"
#include "modes/path/PathLevelInit.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathPlayerWallTrigger.h"
#include "modes/path/PathRaceRules.h"
#include "modes/path/PathSelectPlayer.h"
#include "modes/path/PathSpeedProp.h"
#include "modes/path/PathTriggerFinish.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace {
constexpr float kPollSeconds = 0.1f;       // scene loads and unloads are checked this often
constexpr float kLoadStepSeconds = 0.1f;   // between taking the level, placing cars, uncovering
constexpr float kClearListSeconds = 0.1f;  // the reset empties the generated lists this late
constexpr float kBigCarDelaySeconds = 6.0f;
constexpr float kSpeedPropDelaySeconds = 12.0f;
// The draw is made on each frame that has no pair pending, so ten values in a hundred (90 to 99)
// make the wait before a pair is scheduled short; the six-second delay sets most of the spacing.
constexpr int kBigCarChance = 90;     // a draw of 0..99 at least this schedules a pair
constexpr int kSpeedPropChance = 80;  // and at least this a prop
// Compared with "greater than", so a list of 4 still lets a pair in and the list can reach 6; at 5
// or 6 the next pair is skipped.
constexpr std::size_t kMaxBigCarsBeforePair = 4;
constexpr float kPropEndMargin = 100.0f;  // no prop within this many metres of the path's end
constexpr float kPropPassedDistance = 10.0f;
constexpr int kLevelScenes = 4;  // only the first four level scenes are played
const engine::Vec3 kBodyEuler{0, 0, 90};
const engine::Vec3 kOncomingBodyEuler{180, 0, 90};

int AheadDistance() {
    return engine::Random::range(PathCarManager::kGenerateAheadMin,
                                 PathCarManager::kGenerateAheadMax);
}

// A null operation counts as finished, so the very first load doesn't wait for anything.
bool Pending(const std::shared_ptr<engine::SceneOperation>& operation) {
    return operation && !operation->isDone();
}
}  // namespace

PathCarManager* PathCarManager::mInstance = nullptr;

// The race object gets a reference to a manager still under construction; that works because its
// constructor only stores the reference.
PathCarManager::PathCarManager() : mCurrentRace(std::make_unique<PathCurrentRace>(*this)) {
    mInstance = this;
    CurrentRace::Register(*mCurrentRace);
}

// The comparison keeps a manager that goes late from clearing the pointer of one created after it.
PathCarManager::~PathCarManager() {
    if (mInstance == this) mInstance = nullptr;
}

void PathCarManager::start() {
    OnClickSwitchScene(engine::LoadMode::Additive);
}

// The level always joins the main interface scene, whatever the mode says.
void PathCarManager::OnClickSwitchScene([[maybe_unused]] engine::LoadMode mode) {
    ShowLoadingPanel(true);
    // A sequence still under way would load a second level beside this one.
    if (mLoadRoutine != 0) stopCoroutine(mLoadRoutine);
    mLoadRoutine = startCoroutine(LoadScene());
}

// Runs in order: wait for the last scene operation, unload the old level, load the new one, take
// its path, then place the cars and uncover the screen by a timed sequence. Stopping this
// coroutine doesn't stop a scene operation already started, which is why a restarted run begins by
// waiting.
engine::Coroutine PathCarManager::LoadScene() {
    while (Pending(mSceneOperation))
        co_await engine::WaitForSeconds{kPollSeconds};
    const std::string name = LevelSceneName();
    // Leaves before the unload, so with no scene to load the current level stays as it is.
    if (name.empty()) {
        ShowLoadingPanel(false);
        co_return;
    }
    // A reset comes through here too: even when the name is unchanged, the level is unloaded and
    // loaded afresh.
    if (!mCurrentScene.empty()) {
        StartUnload();
        while (Pending(mSceneOperation))
            co_await engine::WaitForSeconds{kPollSeconds};
    }
    // Catches a path object that is still there after the unload step, for instance when the
    // unload failed.
    if (mNewPath) engine::destroy(&mNewPath->gameObject());

    engine::Log::info("LoadScene:" + name);
    // Recorded before the load ends, so a sequence restarted meanwhile waits for this scene and
    // then unloads it instead of leaving it behind.
    mCurrentScene = name;
    mSceneOperation = world().scenes().loadSceneAsync(name, engine::LoadMode::Additive);
    while (Pending(mSceneOperation))
        co_await engine::WaitForSeconds{kPollSeconds};

    // The placing sequence belongs to the tweens, not to the coroutine, so stopping the coroutine
    // leaves it alive. Without the kill, an earlier one could run beside the new one.
    engine::Tweens::kill("load_scene");
    if (!TakeLevel(name)) {
        ShowLoadingPanel(false);
        co_return;
    }
    // The cars are placed about 0.1 s after the level is taken and the loading panel goes at about
    // 0.2 s, so the jump to the start happens behind the panel.
    engine::sequence(*this)
        .setId("load_scene")
        .appendInterval(kLoadStepSeconds)
        .appendCallback([this] { StartResetCarPos(); })
        .appendInterval(kLoadStepSeconds)
        .appendCallback([this] { ShowLoadingPanel(false); });
}

// When the call throws, mSceneOperation still holds the earlier operation, which LoadScene has
// already waited out, so its next wait ends at once and the load goes on.
void PathCarManager::StartUnload() {
    try {
        mSceneOperation = world().scenes().unloadSceneAsync(mCurrentScene);
    } catch (const engine::SceneError& error) {
        engine::Log::warning("LoadScene: could not unload " + mCurrentScene + ": " + error.what());
    }
}

std::string PathCarManager::LevelSceneName() const {
    const int level =
        DataManager::mInstance ? DataManager::mInstance->GetAccountInt("Account.GameLevel") : 0;
    // The second remainder brings negative levels into 0..3: level 6 gives 2, and level -1 gives
    // -1, then 3.
    const int index = ((level % kLevelScenes) + kLevelScenes) % kLevelScenes;
    if (index < static_cast<int>(mSceneNameList.size())) return mSceneNameList[index];
    engine::Log::warning("LoadScene: no level scene " + std::to_string(index) + " for level " +
                         std::to_string(level) + " (" + std::to_string(mSceneNameList.size()) +
                         " level scenes listed)");
    return {};
}

bool PathCarManager::TakeLevel(const std::string& sceneName) {
    PathLevelInit* level = PathLevelInit::mInstance;
    if (!level) {
        engine::Log::warning("LoadScene: " + sceneName + " holds no PathLevelInit");
        return false;
    }
    mNewPath = level->mRacePath;
    mPathTriggerFinish = level->mPathTriggerFinish;
    return true;
}

void PathCarManager::ShowLoadingPanel(bool shown) const {
    HomePanel* home = PathRace::Home();
    if (home && home->mLoadingPanel) home->mLoadingPanel->gameObject().setActive(shown);
}

// The flag is what PathCurrentRace::IsReady reports, so it is raised only after the cars have been
// placed.
void PathCarManager::StartResetCarPos() {
    PlaceCarsOnPath();
    mIsInitComplete = true;
}

void PathCarManager::PlaceCarsOnPath() {
    for (const engine::Ref<PathPlayer>& car : mPathPlayerList) {
        if (!car) continue;
        car->mRacePath = mNewPath;
        car->UpdateStartPositon();
    }
}

// Null both for an empty list and for an entry whose car is gone, so callers have to test the
// result.
PathPlayer* PathCarManager::PlayerCar() const {
    return mPathPlayerList.empty() ? nullptr : mPathPlayerList.front().get();
}

// Without a finish line the race counts as not finished.
bool PathCarManager::IsFinished() const {
    return mPathTriggerFinish && mPathTriggerFinish->mIsFinish;
}

// The generation timers; neither is cancelled by a reset, each generation checks for itself.
void PathCarManager::update() {
    PathPlayer* player = PlayerCar();
    // This also holds back the clean-up of passed props and the sweep of dead cars below.
    if (!PathRace::IsGameStart() || !player || player->mIsPlayerDie) return;
    // The flag means a pair is already pending. It is tested first, so there is one timer at a
    // time and no draw while it runs.
    if (!mIsBigCarTimeUp && engine::Random::range(0, 100) >= kBigCarChance) {
        mIsBigCarTimeUp = true;
        invoke("StartGenerateBigCar", kBigCarDelaySeconds, [this] { StartGenerateBigCar(); });
    }
    if (!mIsTimeUp && engine::Random::range(0, 100) >= kSpeedPropChance && !player->mIsFlying) {
        mIsTimeUp = true;
        invoke("GenerateSpeedProp", kSpeedPropDelaySeconds, [this] {
            // Cleared before generating, so a generation that returns early doesn't block the next
            // one.
            mIsTimeUp = false;
            GenerateSpeedProp();
        });
    }
    // With the player at 250 m, a prop at 239 m goes and one at 240 m stays. The entry remains in
    // the list, hence the null test; the reset empties the list.
    for (const engine::Ref<PathSpeedProp>& prop : mPathSpeedPropsList) {
        if (prop && player->mDistanceTravelled - prop->mDistanceTravelled > kPropPassedDistance)
            engine::destroy(&prop->gameObject());
    }
    // Entries of destroyed cars would otherwise count towards the limit in GenerateSpeedCar and in
    // the end stop new pairs.
    std::erase_if(mGenerateSpeedCarList, [](const engine::Ref<PathPlayer>& car) { return !car; });
}

void PathCarManager::StartGenerateBigCar() {
    GenerateSpeedCar();
    mIsBigCarTimeUp = false;
}

std::vector<int> PathCarManager::GetRandomNumberList(int beginNum, int endNum, int getCount) {
    return HomePanel::GetRandomNumberList(beginNum, endNum, getCount);
}

// A pair side by side ahead of the player, alternately with the race and towards it.
void PathCarManager::GenerateSpeedCar() {
    PathPlayer* player = PlayerCar();
    if (IsFinished() || mGenerateSpeedCarList.size() > kMaxBigCarsBeforePair || !player) return;
    if (mBigCarList.empty()) {
        engine::Log::warning("GenerateSpeedCar: no big car templates");
        return;
    }
    // Starts at -1, so the first pair runs with the race and the second against it. The early
    // returns above don't use up a turn.
    flag = -flag;
    PathPlayer* a = InstantiateBigCar(player->mDistanceTravelled + AheadDistance());
    // Takes the first car's distance instead of drawing again, which keeps the two level with each
    // other.
    PathPlayer* b = InstantiateBigCar(a->mDistanceTravelled);
    for (PathPlayer* car : {a, b}) {
        if (flag == -1 && car->mRigidbody)
            car->mRigidbody->transform().setLocalEulerAngles(kOncomingBodyEuler);
        car->mSpeedFact = static_cast<float>(flag);
    }
    mRandomNumList = GetRandomNumberList(-1, 1, 2);
    b->mXOffset = static_cast<float>(mRandomNumList[0]);
    a->mXOffset = static_cast<float>(mRandomNumList[1]);
    mRandomNumList.clear();
    mGenerateSpeedCarList.emplace_back(a);
    mGenerateSpeedCarList.emplace_back(b);
}

// The template list must not be empty and each template must carry a PathPlayer, as neither is
// checked here; GenerateSpeedCar tests the list first.
PathPlayer* PathCarManager::InstantiateBigCar(float distance) {
    const int index = engine::Random::range(0, static_cast<int>(mBigCarList.size()));
    auto* car = mBigCarList[index].instantiate(&transform())->getComponent<PathPlayer>();
    car->mDistanceTravelled = distance;
    car->mPathCarManager = this;
    return car;
}

void PathCarManager::GenerateSpeedProp() {
    PathPlayer* player = PlayerCar();
    if (IsFinished() || !mNewPath || !player) return;
    if (!mSpeedProp) {
        engine::Log::warning("GenerateSpeedProp: no speed prop template");
        return;
    }
    // The side changes even when the prop is then dropped near the path's end. The first prop gets
    // -1, the next 1.
    mSpeedPropFlag = -mSpeedPropFlag;
    auto* prop = mSpeedProp.instantiate(&transform())->getComponent<PathSpeedProp>();
    prop->mXOffset = static_cast<float>(mSpeedPropFlag);
    prop->mRacePath = mNewPath;
    prop->mDistanceTravelled = player->mDistanceTravelled + static_cast<float>(AheadDistance());
    // On a 2000 m path the limit is 1900 m: with the player at 1790 m, a draw of 120 gives 1910 m
    // and the prop is dropped before it enters the list.
    if (prop->mDistanceTravelled > mNewPath->length() - kPropEndMargin) {
        engine::destroy(&prop->gameObject());
        return;
    }
    prop->UpdateSpeedPropPosition();
    mPathSpeedPropsList.emplace_back(prop);
}

void PathCarManager::DestroyAllGenerateSpeedCar() {
    for (const engine::Ref<PathPlayer>& car : mGenerateSpeedCarList) {
        if (car) engine::destroy(&car->gameObject());
    }
    mGenerateSpeedCarList.clear();
    for (const engine::Ref<engine::GameObject>& car : mStoppedBigCarList) {
        if (car) engine::destroy(car.get());
    }
    mStoppedBigCarList.clear();
}

void PathCarManager::StopGeneratedBigCar(PathPlayer& car) {
    // The object is noted before its PathPlayer goes: the entry in mGenerateSpeedCarList then
    // turns null and update() sweeps it out, and this list is what lets the reset still find the
    // car.
    mStoppedBigCarList.emplace_back(&car.gameObject());
    engine::World::current().destroy(&car);
}

void PathCarManager::DestroyAllSpeedProps() {
    for (const engine::Ref<PathSpeedProp>& prop : mPathSpeedPropsList) {
        if (prop) engine::destroy(&prop->gameObject());
    }
}

void PathCarManager::ResetGame() {
    // Done first, while the level about to be unloaded is still there.
    if (PathLevelInit::mInstance) PathLevelInit::mInstance->ResetGame();
    PathPlayer* player = PlayerCar();
    if (player && player->mPathSelectPlayer) player->mPathSelectPlayer->mMoveTargetX = 0;
    if (player && player->mPathPlayerWallTrigger) {
        engine::Transform& wall = player->mPathPlayerWallTrigger->transform();
        wall.setLocalPosition({0, 0, 0});
        wall.setLocalEulerAngles({0, 0, 0});
    }
    // The race reports not ready from here until the reloaded level has its cars placed.
    mIsInitComplete = false;
    OnClickSwitchScene(engine::LoadMode::Single);

    // A second reset soon after the first replaces its clearing sequence, so the two don't
    // overlap.
    engine::Tweens::kill("ClearAllList");
    engine::sequence(*this)
        .setId("ClearAllList")
        .appendCallback([this] {
            DestroyAllGenerateSpeedCar();
            DestroyAllSpeedProps();
        })
        .appendInterval(kClearListSeconds)
        .appendCallback([this] {
            mPathSpeedPropsList.clear();
            mGenerateSpeedCarList.clear();
        });

    GamingPanel* gaming = MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
    if (gaming && gaming->mGamingResult && gaming->mGamingResult->mProgressBarImage)
        gaming->mGamingResult->mProgressBarImage->setFillAmount(0);
    if (player) PathRace::Show(player->mFlyParticleSystem, false);
    for (const engine::Ref<PathPlayer>& car : mPathPlayerList) {
        if (car) ResetCar(*car);
    }
    if (HomePanel* home = PathRace::Home()) home->mIsCameraStart = false;
    // Only placed here: the cars count as on the path once the reloaded level has them.
    PlaceCarsOnPath();
}

// Leaves mIsPlayerDie as it is; PathCurrentRace::NamePlayerCar clears that one.
void PathCarManager::ResetCar(PathPlayer& car) {
    for (const engine::Ref<engine::ParticleSystem>& effect : car.mSpeedUpParticleSystems)
        PathRace::Show(effect, false);
    // The id is built from the car's name, so it matches only while the name is the one the tween
    // was started with.
    engine::Tweens::kill("MoveHorizontal" + car.mCarName);
    car.mSpeedFact = 1;
    car.mCurrentSpeed = car.mStartSpeed;
    PathRace::Show(car.mSlowDown, false);
    PathRace::Show(car.mSelfCrown, false);
    PathRace::Show(car.mOilFireBoom, false);
    if (car.mSelfCanvas) car.mSelfCanvas->gameObject().setActive(false);
    // Must come before the body is placed below, which reads mXOffset.
    car.mXOffset = car.mStartOffset;
    car.mIsDeath = false;
    car.mDistanceTravelled = car.mStartPoint;
    car.mCarKillNumber = 0;
    car.mCarGetScore = 0;
    car.mIsOutofControl = false;
    car.mIsFlying = false;
    car.mIsJumping = false;
    if (car.mRigidbody) car.mRigidbody->setKinematic(false);
    if (car.mCarTransform) {
        engine::Transform& body = car.mCarTransform->transform();
        // The sideways offset lies on the body's local y axis, the same one
        // PathCurrentRace::GetCar reads as the lane.
        body.setLocalPosition({0, car.mXOffset, 0});
        body.setLocalEulerAngles(kBodyEuler);
    }
    // The body is no longer kinematic at this point, so the constraints are what keep physics from
    // moving or turning it.
    if (car.mRigidbody) car.mRigidbody->setConstraints(engine::FreezeAll);
}
