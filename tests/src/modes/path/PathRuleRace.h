// The path race as the contact and trigger tests see it: a loaded level with the race under way,
// the cars still at their starts, extra police, big and small cars put where a test wants them,
// and what the player is shown.
#pragma once

#include <string>

#include "PathRaceScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

struct PathRuleRace : PathRaceScene {
    explicit PathRuleRace(PathRaceLayout layout = {}) : PathRaceScene(std::move(layout)) {
        Load();
        Start();
    }

    // A police, big or small car on the path at a distance and lateral offset. The name keeps
    // its speed changes apart from other cars'.
    PathPlayer* Extra(const engine::Prefab& prefab, float distance, const std::string& name,
                      float offset = 0) {
        PathPlayer* car = Car(prefab, distance, offset, &manager->transform());
        car->mCarName = name;
        car->UpdateStartPositon();
        return car;
    }

    // Money bursts still flying.
    int moneyBursts() const { return static_cast<int>(hits->transform().childCount()); }
    std::string killCaption() const { return result->mKillRewardText->text(); }
};

inline engine::Collider& BodyOf(const PathPlayer& car) {
    return *car.mCarTransform->getComponent<engine::Collider>();
}

// Released to the physics and thrown, as a crash leaves a car.
inline bool Thrown(const PathPlayer& car) {
    return !car.mRigidbody->isKinematic() && car.mRigidbody->constraints() == engine::FreezeNone;
}
