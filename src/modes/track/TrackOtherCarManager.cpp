// The opponents' start waypoints and the listed objects' places, recorded and given back.
#include "modes/track/TrackOtherCarManager.h"

#include "engine/core/GameObject.h"
#include "engine/paths/WaypointMover.h"

// Keeps the opponents' starting layout in two pairs of parallel lists, where entry i of a record
// belongs to entry i of its source list. start() fills the records and ResetOtherCarStartPoint()
// writes them back, so start() has to run first and the source lists must keep their order in
// between.
void TrackOtherCarManager::start() {
    mOtherCarStartPoint.clear();
    // An unset reference still gets an entry, so later indexes do not shift: with the second of
    // three movers unset, the third is still recorded at index 2.
    for (const engine::Ref<engine::WaypointMover>& mover : mOtherCarPathMover)
        mOtherCarStartPoint.push_back(mover ? mover->startWaypoint() : 0);
    mOtherCarChildPos.clear();
    for (const engine::Ref<engine::GameObject>& object : mOtherCarChildTransform)
        mOtherCarChildPos.push_back(object ? object->transform().localPosition() : engine::Vec3{});
}

void TrackOtherCarManager::ResetOtherCarStartPoint() {
    // Bounded by both lists: a mover added after start() has no record and is left as it is.
    for (std::size_t i = 0; i < mOtherCarPathMover.size() && i < mOtherCarStartPoint.size(); ++i) {
        engine::WaypointMover* mover = mOtherCarPathMover[i].get();
        if (!mover) continue;
        mover->setStartWaypoint(mOtherCarStartPoint[i]);
        mover->setMoveToPath(true);
    }
    for (std::size_t i = 0; i < mOtherCarChildTransform.size() && i < mOtherCarChildPos.size();
         ++i) {
        if (engine::GameObject* object = mOtherCarChildTransform[i].get())
            object->transform().setLocalPosition(mOtherCarChildPos[i]);
    }
}
