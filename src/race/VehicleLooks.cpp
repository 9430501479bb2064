// The garage's vehicle looks.
#include "race/VehicleLooks.h"

#include "engine/core/GameObject.h"
#include "engine/render/Primitives.h"
#include "race/CarDecor.h"
#include "race/CarShadow.h"

namespace {
using engine::Color;

// Every car look comes from one fixed table, and the functions below turn an entry into a model,
// trim parts or a colour. VehicleLookOf is the way in for indices and hands out references into
// the table. CarStyle leaves length and width alone, so both VehicleModel and AddVehicleTrim copy
// the style and fill those two in from the look's size before they measure or build. VehicleModel
// then builds the body, puts the trim on it and adds the shadow to the root.
const VehicleLook kLooks[kVehicleLooks] = {
    {{{3.6f, 1.45f, 1.3f},
      300.0f,
      CarStyle(Color::rgb255(255, 176, 32), Color::rgb255(44, 44, 52), 0.38f, CarBody::Hatchback)},
     Color::rgb255(24, 24, 28),
     Color::rgb255(255, 200, 90, 120)},
    {{{3.7f, 1.45f, 1.25f},
      300.0f,
      CarStyle(Color::rgb255(230, 70, 40), Color::rgb255(250, 244, 232), 0.38f, CarBody::Coupe)},
     Color::rgb255(250, 244, 232),
     Color::rgb255(255, 140, 100, 120)},
    {{{3.8f, 1.45f, 1.2f},
      300.0f,
      CarStyle(Color::rgb255(40, 190, 120), Color::rgb255(30, 40, 36), 0.36f, CarBody::Sports)},
     Color::rgb255(240, 240, 240),
     Color::rgb255(120, 255, 180, 120)},
    {{{3.9f, 1.5f, 1.2f},
      300.0f,
      CarStyle(Color::rgb255(40, 110, 230), Color::rgb255(20, 26, 40), 0.4f, CarBody::Muscle)},
     Color::rgb255(255, 255, 255),
     Color::rgb255(120, 180, 255, 120)},
    {{{4.0f, 1.5f, 1.35f},
      300.0f,
      CarStyle(Color::rgb255(90, 96, 110), Color::rgb255(230, 120, 30), 0.42f, CarBody::Pickup)},
     Color::rgb255(230, 120, 30),
     Color::rgb255(255, 170, 80, 120)},
    {{{4.0f, 1.5f, 1.15f},
      300.0f,
      CarStyle(Color::rgb255(140, 40, 200), Color::rgb255(18, 18, 24), 0.36f, CarBody::Supercar)},
     Color::rgb255(255, 214, 60),
     Color::rgb255(210, 130, 255, 120)},
};
}  // namespace

// Sets four fields and leaves the rest at the defaults of CarModelStyle.
CarModelStyle CarStyle(Color body, Color cabin, float wheelRadius, CarBody kind) {
    CarModelStyle style;
    style.kind = kind;
    style.body = body;
    style.cabin = cabin;
    style.wheelRadius = wheelRadius;
    return style;
}

float CarRoof(const CarModelStyle& style) {
    return CarModel::roofHeight(style);
}

const VehicleLook& VehicleLookOf(int look) {
    // The second modulo is for negative looks, since % keeps the sign: -1 gives -1, then 5, then
    // 5; 7 gives 1, then 7, then 1.
    return kLooks[((look % kVehicleLooks) + kVehicleLooks) % kVehicleLooks];
}

void AddVehicleTrim(engine::GameObject& model, const VehicleLook& look) {
    const CarSize& size = look.shape.size;
    CarModelStyle style = look.shape.style;
    // Without the look's own size the roof and tail would be measured on a body of another length
    // than the one VehicleModel builds.
    style.length = size.length;
    style.width = size.width;
    const engine::Vec2 roof = CarModel::roofSpan(style);
    // The box is 0.02 thick and its centre 0.01 above the roof, so it rests on it; it is as long
    // as the roof and centred between its two ends.
    AddPart(model, "Stripe", engine::Primitives::box({0.36f, 0.02f, roof.y - roof.x}),
            {0, CarRoof(style) + 0.01f, (roof.x + roof.y) * 0.5f}, look.trim);
    // A 4.0 m car has its spoiler centred at z = -1.76, reaching back to -1.93; the underside
    // hangs 0.07 m above the body there.
    const float tail = -size.length * 0.44f;
    AddPart(model, "Spoiler", engine::Primitives::box({size.width * 0.95f, 0.06f, 0.34f}),
            {0, CarModel::topAt(style, tail) + 0.1f, tail}, look.trim);
}

engine::Prefab VehicleModel(int look) {
    const VehicleLook& chosen = VehicleLookOf(look);
    // Capturing by reference holds because kLooks lasts as long as the program, however late the
    // prefab is instantiated.
    return engine::Prefab("VehicleModel", [&chosen](engine::GameObject& root) {
        CarModelStyle style = chosen.shape.style;
        style.length = chosen.shape.size.length;
        style.width = chosen.shape.size.width;
        AddVehicleTrim(*CarModel::build(style).instantiate("Model", &root.transform()), chosen);
        AddCarShadow(root, chosen.shape.size);
    });
}

engine::Color VehicleColor(int look) {
    return VehicleLookOf(look).shape.style.body;
}
