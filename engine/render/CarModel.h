// CarModel: a simple low-poly car from boxes and cylinders: body, cabin with a window band,
// head and tail lights, four wheels with rims. The origin is on the ground under the car's
// centre, +z forward. Wheel parts are named by kWheelNames (front left, front right, rear
// left, rear right) so trails and spinning tyres can find them.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Model.h"

namespace engine {

struct CarModelStyle {
    Color body = Color::rgb255(220, 60, 50);
    Color cabin = Color::rgb255(235, 235, 230);
    Color glass = Color::rgb255(40, 55, 70);
    Color tyre = Color::rgb255(35, 35, 38);
    Color rim = Color::rgb255(190, 190, 195);
    Color headLight = Color::rgb255(255, 245, 200);
    Color tailLight = Color::rgb255(230, 30, 30);
    float length = 4.2f;
    float width = 1.9f;
    float wheelRadius = 0.38f;
};

class CarModel {
  public:
    static constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

    // Every call makes new materials from the style; instantiate the result as often as needed.
    static Model build(const CarModelStyle& style = {});
};

}  // namespace engine
