// Re-arming a numbered volume.
#include "modes/street/ResetTeachingTriger.h"

#include "modes/street/StreeBlockTeachingTrigger.h"

// Clears the target's mIsTrigger for whatever collider enters, as no tag is checked.
void ResetTeachingTriger::onTriggerEnter(engine::Collider&) {
    if (mStreeBlockTeachingTrigger) mStreeBlockTeachingTrigger->mIsTrigger = false;
}
