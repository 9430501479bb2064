// StreeBlockTeachingTrigger: a numbered volume along the street that the getaway car fires
// once. Number 1 stops the car for the first lesson; number 5, in the end block, is the finish:
// it wins the level, raises the level number and saves it.
#pragma once

#include "engine/core/Component.h"

class StreeBlockTeachingTrigger : public engine::Component {
  public:
    static constexpr int kFirstLesson = 1;
    static constexpr int kFinish = 5;
    static constexpr float kContinueDelay = 0.5f;

    bool mIsTrigger = false;  // fired already
    int mTriggerID = 0;

    void DelayTime();
    // Shows the level's money on the escape panel and saves the level reached.
    void SaveData(int Level);

  protected:
    void onTriggerEnter(engine::Collider& other) override;

  private:
    void FirstLesson();
    void Finish();
};
