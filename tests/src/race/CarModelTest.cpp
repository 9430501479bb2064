// The car model: named wheels standing on the ground, for every body kind.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "race/CarModel.h"
#include "support/Scenario.h"

TEST(CarModel, WheelsAreNamedAndStandOnTheGroundUnderTheBodyOfEveryKind) {
    Scenario s;
    for (CarBody kind :
         {CarBody::Sedan, CarBody::Hatchback, CarBody::Coupe, CarBody::Sports, CarBody::Muscle,
          CarBody::Pickup, CarBody::Supercar, CarBody::Micro, CarBody::Truck}) {
        CarModelStyle style;
        style.kind = kind;
        // With the ground at y 0, a wheel of radius 0.5 touches it when its centre is at 0.5. Its
        // top is then at 1.0, which the roof must exceed.
        style.wheelRadius = 0.5f;
        engine::GameObject* car = CarModel::build(style).instantiate("Car");
        const int k = static_cast<int>(kind);
        for (const char* wheel : CarModel::kWheelNames) {
            engine::Transform* w = car->transform().find(wheel);
            // This one is an ASSERT because the next line dereferences the wheel; a missing one
            // ends the test with its name and kind.
            ASSERT_NE(w, nullptr) << wheel << " of kind " << k;
            EXPECT_NEAR(w->position().y, style.wheelRadius, 1e-4f) << wheel << " of kind " << k;
        }
        engine::Transform* body = car->transform().find("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_NE(car->transform().find("Lights"), nullptr);
        // The roof is above the wheels' tops and the deck; the body stays clear of the ground.
        const engine::Mesh& mesh = *body->gameObject().getComponent<engine::MeshRenderer>()->mesh;
        // Mesh bounds are in the body's own space, so they equal heights above the ground only
        // while the body sits unshifted and unscaled at the car's origin.
        EXPECT_GT(mesh.boundsMin().y, 0.1f) << "kind " << k;
        EXPECT_NEAR(mesh.boundsMax().y, CarModel::roofHeight(style), 0.02f) << "kind " << k;
        EXPECT_GT(CarModel::roofHeight(style), style.wheelRadius * 2.0f) << "kind " << k;
        EXPECT_LT(CarModel::deckHeight(style), CarModel::roofHeight(style)) << "kind " << k;
    }
}
