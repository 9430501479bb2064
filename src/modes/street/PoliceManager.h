// PoliceManager: the street's police dispatcher. It owns two fixed pools of police cars that
// sit inactive in the scene, brings chase cars in 20 m behind the getaway car and road-block
// cars 150 m ahead of it, no more in play than the level allows and each kind at least 3 s
// apart, picks the cars of the tier the street has grown to, and plays the siren, louder the
// nearer the closest police car and pitched by its tier, silent once the chase is over.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AudioObject;
class PlayerVehicles;
class VehiclePolice;
class VehiclePolice2;

class PoliceManager : public engine::Component {
  public:
    static PoliceManager* mInstance;

    static constexpr float kDispatchGap = 3.0f;   // seconds between two dispatches of a kind
    static constexpr float kChaseBehind = 20.0f;  // metres behind the getaway car
    static constexpr float kBlockAhead = 150.0f;  // metres ahead of it
    static constexpr float kChaseSpeedFactor = 1.3f;
    static constexpr float kSirenReach = 20.0f;  // metres along the street
    static constexpr float kSirenFull = 5.0f;    // full volume this near
    static constexpr float kNoPoliceDistance = 100.0f;

    std::vector<engine::Ref<VehiclePolice>> mPoliceList;    // chase pool
    std::vector<engine::Ref<VehiclePolice2>> mPolice2List;  // road-block pool
    float mLastCreateBlockTime = 0.0f;
    engine::Ref<AudioObject> mAudioSource;  // the siren's emitter
    engine::ClipPtr mLoopClip;
    // The siren's pitch by the tier of the nearest car in play (tier 1 first): each tier's
    // siren sounds its own.
    std::vector<float> mTierPitch{1.0f, 1.12f, 1.25f};

    PoliceManager();
    ~PoliceManager() override;

    void TryToCreatChasePolice();
    void TryToCreatBlockPolice();
    VehiclePolice* TryToCreatPolice3();
    void ResetPolice();
    void CheckPolicePosition();
    int GetPoliceNumber() const;
    int GetChasePoliceNumber() const;
    int GetBlockPoliceNumber() const;
    VehiclePolice* GetUnUseChasePolice() const;
    VehiclePolice2* GetUnUseBlockPolice() const;
    bool IsAllPoliceOutControl() const;
    void PlayAlarm();

    // The tier of the street's police: 1 below block counter 20, 2 up to 39, 3 from 40 on.
    static int PoliceLevel(int block_index);
    // The siren's volume with the nearest police car d metres away along the street; 0 when
    // it is silent.
    static float SirenVolume(float d);

  protected:
    void start() override;
    void update() override;
    // The siren's emitter goes back to the audio pool, which outlives the street.
    void onDestroy() override;

  private:
    int PoliceLimit() const;
    int CurrentLevel() const;
    // The nearest car in play to the getaway car along the street: its distance
    // (kNoPoliceDistance if none) and its tier.
    float NearestPoliceDistance(const PlayerVehicles& player, int& level) const;

    float mLastCreateChaseTime = 0.0f;
};
