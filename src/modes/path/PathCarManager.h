// PathCarManager: runs the path race. It loads the level scene holding the race path next to
// the main interface, puts every car at its start on that path, generates pairs of big cars and
// speed props ahead of the player while the race runs, and resets everything for the next try.
// It lives for the whole run, outside the level scenes, and is the current race while it does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"

namespace engine {
class RacePathComponent;
}

class Cam_Follow;
class PathCarNameConfig;
class PathCurrentRace;
class PathPlayer;
class PathSpeedProp;
class PathTriggerFinish;

class PathCarManager : public engine::Component {
  public:
    // Generated cars and props stand this far ahead of the player, in whole metres [100, 150).
    static constexpr int kGenerateAheadMin = 100;
    static constexpr int kGenerateAheadMax = 150;

    static PathCarManager* mInstance;

    std::vector<engine::Ref<PathPlayer>> mPathPlayerList;  // entry 0 is the player's car
    engine::Ref<engine::RacePathComponent> mNewPath;
    engine::Ref<PathTriggerFinish> mPathTriggerFinish;
    engine::Ref<PathCarNameConfig> mPathCarNameConfig;
    std::vector<engine::Prefab> mBigCarList;
    engine::Prefab mSpeedProp;
    engine::Ref<Cam_Follow> mMainCamera;
    float mWholeTime = 0.0f;
    bool mIsBigCarTimeUp = false;
    bool mIsTimeUp = false;
    int flag = -1;
    std::vector<engine::Ref<PathPlayer>> mGenerateSpeedCarList;
    // Generated big cars the finish cue left standing without their path-car behaviour: no
    // longer race cars, but still the manager's children, so they go with the next reset.
    std::vector<engine::Ref<engine::GameObject>> mStoppedBigCarList;
    std::vector<int> mRandomNumList;
    int mSpeedPropFlag = 1;
    std::vector<engine::Ref<PathSpeedProp>> mPathSpeedPropsList;
    std::vector<std::string> mSceneNameList;
    std::string mCurrentScene;
    bool mIsInitComplete = false;

    PathCarManager();
    ~PathCarManager() override;

    void OnClickSwitchScene(engine::LoadMode mode);
    void StartResetCarPos();
    void StartGenerateBigCar();
    static std::vector<int> GetRandomNumberList(int beginNum, int endNum, int getCount);
    void GenerateSpeedCar();
    void GenerateSpeedProp();
    void DestroyAllGenerateSpeedCar();
    // Stops a generated big car where it stands (its PathPlayer goes) until the next reset.
    void StopGeneratedBigCar(PathPlayer& car);
    void DestroyAllSpeedProps();
    void ResetGame();

    // The player's car (entry 0), if it exists.
    PathPlayer* PlayerCar() const;

  protected:
    void start() override;
    void update() override;

  private:
    engine::Coroutine LoadScene();
    // Starts unloading mCurrentScene; one that is not loaded is logged and passed over.
    void StartUnload();
    // The level scene for "Account.GameLevel", or "" (logged) when the list has no such entry.
    std::string LevelSceneName() const;
    // Hands the loaded level's path and finish line over; false (logged) without an anchor.
    bool TakeLevel(const std::string& sceneName);
    void PlaceCarsOnPath();
    void ShowLoadingPanel(bool shown) const;
    bool IsFinished() const;
    // A big car from a random template, standing at distance.
    PathPlayer* InstantiateBigCar(float distance);
    // Puts one car back as it stood before its race.
    static void ResetCar(PathPlayer& car);

    engine::CoroutineId mLoadRoutine = 0;
    // The last scene load or unload asked for; a new load sequence waits for it.
    std::shared_ptr<engine::SceneOperation> mSceneOperation;
    // This race as the current race, registered while the manager exists.
    std::unique_ptr<PathCurrentRace> mCurrentRace;
};
