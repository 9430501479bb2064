// The car model: named wheels standing on the ground with their rims under them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "race/CarModel.h"
#include "support/Scenario.h"

TEST(CarModel, WheelsAreNamedStandOnTheGroundAndCarryTheirRims) {
    Scenario s;
    CarModelStyle style;
    style.wheelRadius = 0.5f;
    engine::GameObject* car = CarModel::build(style).instantiate("Car");
    for (const char* wheel : CarModel::kWheelNames) {
        engine::Transform* w = car->transform().find(wheel);
        ASSERT_NE(w, nullptr) << wheel;
        EXPECT_NEAR(w->position().y, style.wheelRadius, 1e-4f) << wheel;
        engine::Transform* rim = w->find(std::string(wheel) + "Rim");
        ASSERT_NE(rim, nullptr) << wheel;
        EXPECT_EQ(rim->parent(), w);
    }
    EXPECT_NE(car->transform().find("Body"), nullptr);
    EXPECT_NE(car->transform().find("Lights"), nullptr);
}
