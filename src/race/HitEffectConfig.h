// HitEffectConfig: the race scene's shared tuning of hits: the explosion pushes on small
// things, dying cars and rammed vehicles, and the thresholds of the police cars' bounces,
// spin-outs and skids. Forces in newtons, distances in metres.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class HitEffectConfig : public engine::Component {
  public:
    static HitEffectConfig* mInstance;

    // A body lighter than this (kilograms) is a small thing.
    float mSmallThingWeight = 100.0f;
    float mSmallThingFroce = 400.0f;
    // The explosion centre is a contact point plus an offset drawn between two corners.
    engine::Vec3 mSmallThingPoint1{-1, -1, -1};
    engine::Vec3 mSmallThingPoint2{1, -1, -1};
    float mSmallThingRadius = 7.0f;
    float mSmallThingUpwardsModifier = 400.0f;

    // The push on a dying car.
    float mBigThingFroce = 700000.0f;
    engine::Vec3 mBigThingPoint1{-2, -1, -2};
    engine::Vec3 mBigThingPoint2{2, -1, 2};
    float mBigThingRadius = 5.0f;
    float mBigThingUpwardsModifier = 300000.0f;

    // The push on a rammed vehicle.
    float mVehicleFroce = 400000.0f;
    engine::Vec3 mVehiclePoint1{-1, -1, -1};
    engine::Vec3 mVehiclePoint2{1, -1, 1};
    float mVehicleRadius = 10.0f;
    float mVehicleUpwardsModifier = 100000.0f;

    // A chase car's front: the range of its bounce velocity (m/s) and of its push on the
    // getaway car.
    engine::Vec3 mPoliceFrontHitVelocity1{-5, 0, 3};
    engine::Vec3 mPoliceFrontHitVelocity2{5, 0, 10};
    engine::Vec3 mPoliceFrontHitForce1{-200000, 0, 10000};
    engine::Vec3 mPoliceFrontHitForce2{200000, 0, 20000};
    // Lead over the getaway car at which a chase car spins out, and its spin torque (N·m).
    float mPoliceStopDistance = 10.0f;
    float mPoliceStopTorque = 300000.0f;
    // Distance at which a road-block car skids, its skid force and its torque range (N·m).
    float mPolice2StopDistance = 60.0f;
    float mPolice2StopForce = 100000.0f;
    engine::Vec2 mPolice2StopTorque{150000, 350000};

    HitEffectConfig();
    ~HitEffectConfig() override;

    // An explosion centre: the point plus an offset whose coordinates are each drawn between
    // those of the two corners, bounds included.
    static engine::Vec3 RandomOffset(engine::Vec3 corner1, engine::Vec3 corner2);
};
