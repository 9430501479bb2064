// The shared steps of the path race's rules.
#include "modes/path/PathRaceRules.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathFinishCameraTrigger.h"
#include "modes/path/PathLevelInit.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathStartCameraTrigger.h"
#include "modes/path/PathTriggerFinish.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace PathRace {

// Null until both the main UI and its home panel exist, so callers test the result. It is looked
// up afresh on every call and no pointer is kept here.
HomePanel* Home() {
    return MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
}

bool IsGameStart() {
    HomePanel* home = Home();
    return home && home->mIsGameStart;
}

void SetGameStart(bool running) {
    // With no home panel the write is dropped, and IsGameStart goes on answering false even after
    // SetGameStart(true).
    if (HomePanel* home = Home()) home->mIsGameStart = running;
}

PathPlayer* PlayerCar() {
    return PathCarManager::mInstance ? PathCarManager::mInstance->PlayerCar() : nullptr;
}

// False can mean either that the race is still on or that there is no manager or finish line yet.
// A rule that needs the line to exist has to check for it separately, as PathPlayerTrigger does.
bool IsFinished() {
    const PathCarManager* manager = PathCarManager::mInstance;
    return manager && manager->mPathTriggerFinish && manager->mPathTriggerFinish->mIsFinish;
}

bool StartCueFired() {
    const PathLevelInit* level = PathLevelInit::mInstance;
    return level && level->mPathStartCameraTrigger && level->mPathStartCameraTrigger->mIsStart;
}

bool FinishCueFired() {
    const PathLevelInit* level = PathLevelInit::mInstance;
    return level && level->mPathFinishCameraTrigger && level->mPathFinishCameraTrigger->mIsFinish;
}

void Show(const engine::Ref<engine::ParticleSystem>& effect, bool shown) {
    if (effect) effect->gameObject().setActive(shown);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

PathPlayer* CarOf(const engine::GameObject& bodyObject) {
    // Only the direct parent is searched. A collider placed on the car's root itself, or nested
    // two levels below it, gives null.
    engine::Transform* parent = bodyObject.transform().parent();
    return parent ? parent->gameObject().getComponent<PathPlayer>() : nullptr;
}

PathPlayer* CarOf(const engine::Collider& collider) {
    return CarOf(collider.gameObject());
}

PathPlayer* ExpectedCarOf(const engine::Collider& collider, std::string_view rule) {
    PathPlayer* car = CarOf(collider);
    // The warning does not replace the caller's own check, because null is still returned.
    if (!car)
        engine::Log::warning(std::string(rule) + ": \"" + collider.gameObject().tag() +
                             "\" contact without a car: " + collider.name());
    return car;
}

void ThrowBody(PathPlayer& car, float force, float torque) {
    if (car.mRigidbody) RaceRules::ThrowBody(*car.mRigidbody, force, torque);
}

void ThrowBody(PathPlayer& car, RaceRules::CrashStrength strength) {
    ThrowBody(car, strength.force, strength.torque);
}

void CrashResponse(PathPlayer& car, float force, float torque) {
    // The crash does not depend on a rigid body: a car without one still gets IAmDead and only the
    // throw is skipped.
    car.IAmDead();
    ThrowBody(car, force, torque);
}

void CrashResponse(PathPlayer& car, RaceRules::CrashStrength strength) {
    CrashResponse(car, strength.force, strength.torque);
}

void CreditKill(PathPlayer& car, float score) {
    car.mCarKillNumber = engine::saturatingAdd(car.mCarKillNumber, 1);
    car.mCarGetScore += score;
}

void KnockOut(PathPlayer& credited, const engine::Collider& other,
              RaceRules::CrashStrength strength) {
    PathPlayer* car = CarOf(other);
    // This test comes before the credit, so touching a car already out of control adds neither a
    // kill nor score.
    if (!car || car->mIsOutofControl) return;
    // The score is fixed whatever the strength: two cars knocked out here add 2 kills and 400
    // points.
    CreditKill(credited, kKillScore);
    CrashResponse(*car, strength);
}

// The caption is its own term: the English text is the key, each language has its wording.
void KillFeedback(const std::string& text) {
    GamingPanel* panel = MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
    if (!panel) return;
    // The text and the two animators are checked separately, so a missing one does not hold back
    // the others.
    if (panel->mGamingResult && panel->mGamingResult->mKillRewardText)
        panel->mGamingResult->mKillRewardText->setText(engine::Localization::getTerm(text));
    // The trigger names must match parameters in the animators' own setup.
    if (panel->mKillRewardAnimator) panel->mKillRewardAnimator->setTrigger("KillReward");
    if (panel->mKillAnimator) panel->mKillAnimator->setTrigger("KillPlayer");
}

}  // namespace PathRace
