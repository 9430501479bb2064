// The lesson stop and the finish of a street level.
#include "modes/street/StreeBlockTeachingTrigger.h"

#include <string>

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeBlockStart.h"
#include "modes/street/StreeManager.h"
#include "services/AnalyticsManager.h"
#include "ui/GamingEscapeArrest.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/GamingRocker.h"
#include "ui/MainUI.h"
#include "ui/TipsControl.h"

namespace {
// Null while there is no main interface or it has no gaming panel, so every caller tests the
// result before reaching into it.
GamingPanel* Gaming() {
    return MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
}

GamingResult* Result() {
    GamingPanel* gaming = Gaming();
    return gaming ? gaming->mGamingResult.get() : nullptr;
}

// The value goes into the data manager first and the Account item is written out after it, so that
// the write includes the new value. Without a data manager the call does nothing.
void SaveAccount(std::string_view key, const std::string& value) {
    if (!DataManager::mInstance) return;
    DataManager::mInstance->AddData(key, value, "");
    DataManager::mInstance->SaveDataItem("Account", "Account.dat");
}
}  // namespace

void StreeBlockTeachingTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || mIsTrigger) return;
    // Set before the lesson or the finish runs, and not cleared here, so a second collider of the
    // car or a return to the volume cannot raise the level twice.
    mIsTrigger = true;
    if (mTriggerID == kFirstLesson)
        FirstLesson();
    else if (mTriggerID == kFinish)
        Finish();
}

void StreeBlockTeachingTrigger::FirstLesson() {
    StreeManager* street = StreeManager::mInstance;
    if (street && street->mPlayerVehicles) street->mPlayerVehicles->mMaxSpeed = 0;
    TipsControl* tips = TipsControl::mInstance;
    if (tips) {
        tips->mIsTeaching = true;
        tips->ConstrainCar();
    }
    if (GamingPanel* gaming = Gaming(); gaming && gaming->mGamingRocker)
        gaming->mGamingRocker->OnClickReleaseRocker();
    if (tips) {
        tips->mNumber = 0;
        // Lesson numbers count from 1 and the tip list from 0, so trigger 1 shows tip 0. The range
        // test covers a list that has been left shorter.
        const int tip = mTriggerID - 1;
        if (tip >= 0 && tip < static_cast<int>(tips->mTeachingTips.size()) &&
            tips->mTeachingTips[static_cast<std::size_t>(tip)])
            tips->mTeachingTips[static_cast<std::size_t>(tip)]->setActive(true);
        if (tips->mTipsImage) tips->mTipsImage->setSprite(tips->mLeftMove);
        if (tips->mTipsAnimator) tips->mTipsAnimator->setTrigger("ShowRight");
    }
    invoke("DelayTime", kContinueDelay, [this] { DelayTime(); });
    if (AnalyticsManager::mInstance) AnalyticsManager::mInstance->Tracking_RichEvent("guide_1", "");
}

// Runs kContinueDelay after the lesson starts and looks the tips up again, since they may have
// gone in the meantime.
void StreeBlockTeachingTrigger::DelayTime() {
    if (TipsControl::mInstance) TipsControl::mInstance->DisplayContinueButton();
}

void StreeBlockTeachingTrigger::Finish() {
    StreeManager* street = StreeManager::mInstance;
    GamingResult* result = Result();
    // Read before the level is raised below, so both analytics calls report the level just won:
    // winning level 3 reports 3 and saves 4.
    const int level = street ? street->mGameLevel : 0;
    if (AnalyticsManager::mInstance) AnalyticsManager::mInstance->TrackingAchievedLevel(level);
    if (result) result->mIsSuccess = true;
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->Tracking_RichEvent("level_finish", std::to_string(level));
    // The frozen body is also the finish signal: StreeCurrentRace::IsFinish looks for exactly
    // FreezeAll, and IsRunning turns false with it. Other constraints here would leave the race
    // running.
    if (street && street->mPlayerVehicles && street->mPlayerVehicles->mRigidBody)
        street->mPlayerVehicles->mRigidBody->setConstraints(engine::FreezeAll);
    if (street && street->mStreeBlockStart) street->mStreeBlockStart->mIsFirstPlay = 1;
    SaveAccount("Account.BlockType", "1");
    if (street) {
        // Raised first and then saved, because StreeManager::ResetBlock reads the level back from
        // the account. A raise that was not saved would be lost at the next reset.
        ++street->mGameLevel;
        SaveData(street->mGameLevel);
        engine::Log::info(std::to_string(street->mGameLevel));
    }
    if (GamingPanel* gaming = Gaming()) {
        if (gaming->mAnimator) gaming->mAnimator->setTrigger("EscapeArrest");
        if (gaming->mLightAnimator) gaming->mLightAnimator->setTrigger("LightRotate");
    }
}

void StreeBlockTeachingTrigger::SaveData(int Level) {
    GamingPanel* gaming = Gaming();
    GamingResult* result = Result();
    // Only the money text depends on the panels. The level below is saved even when one of them is
    // absent.
    if (gaming && gaming->mEscapeArrest && gaming->mEscapeArrest->mMoneyText && result)
        gaming->mEscapeArrest->mMoneyText->setText(engine::formatN0(result->mTotalMoney));
    SaveAccount("Account.GameLevel", std::to_string(Level));
}
