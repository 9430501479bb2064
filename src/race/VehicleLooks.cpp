// The garage's vehicle looks.
#include "race/VehicleLooks.h"

#include "engine/core/GameObject.h"
#include "engine/render/Primitives.h"
#include "race/CarDecor.h"

namespace {
using engine::Color;

const VehicleLook kLooks[kVehicleLooks] = {
    {{{3.6f, 1.45f, 1.3f},
      300.0f,
      CarStyle(Color::rgb255(255, 176, 32), Color::rgb255(44, 44, 52))},
     Color::rgb255(24, 24, 28),
     Color::rgb255(255, 200, 90, 120)},
    {{{3.7f, 1.45f, 1.25f},
      300.0f,
      CarStyle(Color::rgb255(230, 70, 40), Color::rgb255(250, 244, 232))},
     Color::rgb255(250, 244, 232),
     Color::rgb255(255, 140, 100, 120)},
    {{{3.8f, 1.45f, 1.2f},
      300.0f,
      CarStyle(Color::rgb255(40, 190, 120), Color::rgb255(30, 40, 36))},
     Color::rgb255(240, 240, 240),
     Color::rgb255(120, 255, 180, 120)},
    {{{3.9f, 1.5f, 1.2f}, 300.0f, CarStyle(Color::rgb255(40, 110, 230), Color::rgb255(20, 26, 40))},
     Color::rgb255(255, 255, 255),
     Color::rgb255(120, 180, 255, 120)},
    {{{4.0f, 1.5f, 1.35f},
      300.0f,
      CarStyle(Color::rgb255(90, 96, 110), Color::rgb255(230, 120, 30), 0.42f)},
     Color::rgb255(230, 120, 30),
     Color::rgb255(255, 170, 80, 120)},
    {{{4.0f, 1.5f, 1.15f},
      300.0f,
      CarStyle(Color::rgb255(140, 40, 200), Color::rgb255(18, 18, 24))},
     Color::rgb255(255, 214, 60),
     Color::rgb255(210, 130, 255, 120)},
};
}  // namespace

CarModelStyle CarStyle(Color body, Color cabin, float wheelRadius) {
    CarModelStyle style;
    style.body = body;
    style.cabin = cabin;
    style.wheelRadius = wheelRadius;
    return style;
}

float CarRoof(const CarModelStyle& style) {
    return style.wheelRadius * 0.7f + 0.62f + 0.52f;
}

const VehicleLook& VehicleLookOf(int look) {
    return kLooks[((look % kVehicleLooks) + kVehicleLooks) % kVehicleLooks];
}

void AddVehicleTrim(engine::GameObject& model, const VehicleLook& look) {
    const CarSize& size = look.shape.size;
    const float roof = CarRoof(look.shape.style);
    AddPart(model, "Stripe", engine::Primitives::box({0.36f, 0.02f, size.length * 0.44f}),
            {0, roof + 0.01f, -size.length * 0.1f}, look.trim);
    AddPart(model, "Spoiler", engine::Primitives::box({size.width * 0.95f, 0.06f, 0.34f}),
            {0, roof - 0.4f, -size.length * 0.45f}, look.trim);
}

engine::Prefab VehicleModel(int look) {
    const VehicleLook& chosen = VehicleLookOf(look);
    return engine::Prefab("VehicleModel", [&chosen](engine::GameObject& root) {
        CarModelStyle style = chosen.shape.style;
        style.length = chosen.shape.size.length;
        style.width = chosen.shape.size.width;
        AddVehicleTrim(*CarModel::build(style).instantiate("Model", &root.transform()), chosen);
    });
}

engine::Color VehicleColor(int look) {
    return VehicleLookOf(look).shape.style.body;
}
