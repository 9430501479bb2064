// CarModel: a low-poly car built from side profiles pushed out across its width: a body of one
// of several kinds (its outline, cabin and windows), head and tail lights, bumpers and four
// wheels with rims. The origin is on the ground under the car's centre, +z forward. Wheel parts
// are named by kWheelNames (front left, front right, rear left, rear right) so trails and
// spinning tyres can find them.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Model.h"

// The outline of a car, told apart by silhouette.
enum class CarBody {
    Sedan,      // three boxes: bonnet, cabin, boot
    Hatchback,  // short, the roof running on to an upright tail
    Coupe,      // low, a short cabin sloping into the tail
    Sports,     // a low wedge with a bubble cabin
    Muscle,     // a long bonnet and a cabin set far back, with a scoop
    Pickup,     // a tall cab and an open bed behind it
    Supercar,   // very low and flat, with a wing over the tail
    Micro,      // short and tall, almost all cabin
    Truck,      // a tall flat-fronted cab over a long chassis that carries a load
};

struct CarModelStyle {
    engine::Color body = engine::Color::rgb255(220, 60, 50);
    engine::Color cabin = engine::Color::rgb255(235, 235, 230);  // the roof
    engine::Color glass = engine::Color::rgb255(78, 104, 132);
    engine::Color tyre = engine::Color::rgb255(35, 35, 38);
    engine::Color rim = engine::Color::rgb255(190, 190, 195);
    engine::Color headLight = engine::Color::rgb255(255, 245, 200);
    engine::Color tailLight = engine::Color::rgb255(230, 30, 30);
    float length = 4.2f;
    float width = 1.9f;
    float wheelRadius = 0.38f;
    CarBody kind = CarBody::Sedan;
};

class CarModel {
  public:
    static constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

    // Every call makes new materials from the style; instantiate the result as often as needed.
    // Parts: "Body" (lit, coloured per vertex), "Lights" (unlit) and the four wheels.
    static engine::Model build(const CarModelStyle& style = {});
    // Metres above the ground: the top of the roof, and the top of the body under the cabin
    // (a truck's load deck).
    static float roofHeight(const CarModelStyle& style);
    static float deckHeight(const CarModelStyle& style);
    // The highest point of the body at z metres along it (0 past its ends).
    static float topAt(const CarModelStyle& style, float z);
    // Where the flat of the roof runs, z metres: its tail end (x) and nose end (y).
    static engine::Vec2 roofSpan(const CarModelStyle& style);
};
