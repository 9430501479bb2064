// CarModel: a simple low-poly car from boxes and cylinders: body, cabin with a window band,
// head and tail lights, four wheels with rims. The origin is on the ground under the car's
// centre, +z forward. Wheel parts are named by kWheelNames (front left, front right, rear
// left, rear right) so trails and spinning tyres can find them.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Model.h"

struct CarModelStyle {
    engine::Color body = engine::Color::rgb255(220, 60, 50);
    engine::Color cabin = engine::Color::rgb255(235, 235, 230);
    engine::Color glass = engine::Color::rgb255(40, 55, 70);
    engine::Color tyre = engine::Color::rgb255(35, 35, 38);
    engine::Color rim = engine::Color::rgb255(190, 190, 195);
    engine::Color headLight = engine::Color::rgb255(255, 245, 200);
    engine::Color tailLight = engine::Color::rgb255(230, 30, 30);
    float length = 4.2f;
    float width = 1.9f;
    float wheelRadius = 0.38f;
};

class CarModel {
  public:
    static constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

    // Every call makes new materials from the style; instantiate the result as often as needed.
    static engine::Model build(const CarModelStyle& style = {});
};
