// What the path race's cars look like: every kind is told apart by its outline, and the shadow
// each one casts is drawing only, with nothing the physics could meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/path/PathCarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ModelPicture.h"
#include "race/CarShadow.h"
#include "race/VehicleLooks.h"
#include "support/Scenario.h"

namespace {
struct Car {
    std::string name;
    engine::Prefab prefab;
};

std::vector<Car> EveryCar() {
    std::vector<Car> cars;
    for (int look = 0; look < kVehicleLooks; ++look)
        cars.push_back({"player look " + std::to_string(look), PathPlayerCarTemplate(look)});
    cars.push_back({"opponent", PathOpponentTemplate()});
    cars.push_back({"police", PathPoliceTemplate()});
    cars.push_back({"small car", PathSmallCarTemplate()});
    for (int v = 0; v < kPathBigCarVariants; ++v)
        cars.push_back({"big car " + std::to_string(v), PathBigCarTemplate(v)});
    return cars;
}

// The car seen square from its right side, as a mask of covered pixels.
std::vector<bool> SideOutline(engine::GameObject& root) {
    engine::Transform* model = root.transform().find("Body/Model");
    EXPECT_NE(model, nullptr);
    engine::PictureView view;
    view.width = 96;
    view.height = 40;
    view.margin = 0;
    view.outline = {0, 0, 0, 0};
    const std::vector<std::uint8_t> rgba = engine::ModelPicture::draw(model->gameObject(), view);
    std::vector<bool> mask;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        mask.push_back(rgba[i] != 0);
    return mask;
}

double Difference(const std::vector<bool>& a, const std::vector<bool>& b) {
    int differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differ += a[i] != b[i];
    return static_cast<double>(differ) / static_cast<double>(a.size());
}
}  // namespace

TEST(PathCarLooks, EveryKindHasAnOutlineOfItsOwn) {
    Scenario s;
    // The police car is the opponent's sedan with its light bar; the big cars share their cab.
    const std::vector<std::string> kinds = {"player look 0", "player look 1", "player look 2",
                                            "player look 3", "player look 4", "player look 5",
                                            "opponent",      "small car",     "big car 0"};
    std::vector<std::pair<std::string, std::vector<bool>>> outlines;
    for (const Car& car : EveryCar()) {
        if (std::find(kinds.begin(), kinds.end(), car.name) == kinds.end()) continue;
        outlines.emplace_back(car.name, SideOutline(*car.prefab.instantiate()));
    }
    ASSERT_EQ(outlines.size(), kinds.size());
    // Fitted to the same picture, two outlines that differ in under 4% of it would read alike.
    for (std::size_t i = 0; i < outlines.size(); ++i)
        for (std::size_t j = i + 1; j < outlines.size(); ++j)
            EXPECT_GT(Difference(outlines[i].second, outlines[j].second), 0.04)
                << outlines[i].first << " and " << outlines[j].first;
}

TEST(PathCarLooks, EveryCarCastsAShadowThePhysicsCannotMeet) {
    Scenario s;
    for (const Car& car : EveryCar()) {
        engine::GameObject* root = car.prefab.instantiate();
        engine::Transform* shadow = root->transform().find("Body/Shadow");
        ASSERT_NE(shadow, nullptr) << car.name;
        EXPECT_NE(shadow->gameObject().getComponent<CarShadow>(), nullptr) << car.name;
        EXPECT_TRUE(shadow->gameObject().getComponentsInChildren<engine::Collider>(true).empty())
            << car.name;
        EXPECT_TRUE(shadow->gameObject().getComponentsInChildren<engine::RigidBody>(true).empty())
            << car.name;
    }
}
