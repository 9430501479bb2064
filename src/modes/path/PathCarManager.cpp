// Stub: filled in by the path race work.
#include "modes/path/PathCarManager.h"

PathCarManager* PathCarManager::mInstance = nullptr;

void PathCarManager::OnClickSwitchScene(engine::LoadMode mode) {}
void PathCarManager::StartResetCarPos() {}
void PathCarManager::StartGenerateBigCar() {}
std::vector<int> PathCarManager::GetRandomNumberList(int beginNum, int endNum, int getCount) {
    return {};
}
void PathCarManager::GenerateSpeedCar() {}
void PathCarManager::GenerateSpeedProp() {}
void PathCarManager::DestroyAllGenerateSpeedCar() {}
void PathCarManager::DestroyAllSpeedProps() {}
void PathCarManager::ResetGame() {}
PathPlayer* PathCarManager::PlayerCar() const {
    return nullptr;
}
void PathCarManager::start() {}
void PathCarManager::update() {}
engine::Coroutine PathCarManager::LoadScene() {
    co_return;
}
PathCarManager::PathCarManager() {
    mInstance = this;
}
PathCarManager::~PathCarManager() {
    if (mInstance == this) mInstance = nullptr;
}
