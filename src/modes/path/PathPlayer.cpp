// Stub: filled in by the path race work.
#include "modes/path/PathPlayer.h"

void PathPlayer::UpdateStartPositon() {}
void PathPlayer::IAmDead() {}
void PathPlayer::DestorySelf() {}
void PathPlayer::FlyCountTime() {}
void PathPlayer::StartFly() {}
void PathPlayer::ResetAIPlayerCar() {}
void PathPlayer::SpeedUpImmed(float speed_fact, float time) {}
void PathPlayer::FixedPlayer() {}
void PathPlayer::AlterCameraPosition(float mCameraX, float mCameraZ, float Time) {}
PathPlayer* PathPlayer::PlayerCar() const {
    return nullptr;
}
void PathPlayer::start() {}
void PathPlayer::update() {}
