// The low-poly car model.
#include "engine/render/CarModel.h"

#include "engine/render/Primitives.h"

namespace engine {

// Assembles the car as a list of named parts, each a primitive mesh with a material and a place,
// measured upward from the ground. Length, width and wheel radius come from the style and many
// offsets scale with them, while heights such as the body's 0.62 stay fixed. The meshes are white
// so that the material's colour shows unchanged.
Model CarModel::build(const CarModelStyle& style) {
    const float l = style.length, w = style.width, r = style.wheelRadius;
    auto body = Material::make(style.body);
    auto cabin = Material::make(style.cabin);
    auto glass = Material::make(style.glass);
    auto tyre = Material::make(style.tyre);
    auto rim = Material::make(style.rim);
    auto head = Material::make(style.headLight, true);
    auto tail = Material::make(style.tailLight, true);
    auto white = Color::white();

    Model m;
    // With the default radius of 0.38 the body spans 0.266 to 0.886 above the ground, so the
    // wheels reach below it.
    const float bodyBottom = r * 0.7f, bodyHeight = 0.62f;
    const float bodyTop = bodyBottom + bodyHeight;
    m.add({"Body",
           Primitives::box({w, bodyHeight, l}, white),
           body,
           {0, bodyBottom + bodyHeight * 0.5f, 0},
           {},
           Vec3::one(),
           ""});
    // Hood slope: a shallow wedge over the front so the nose is not a brick.
    m.add({"Hood",
           Primitives::wedge({w * 0.96f, 0.12f, l * 0.3f}, white),
           body,
           {0, bodyTop + 0.06f, l * 0.18f},
           Quat::euler(0, 180, 0),
           Vec3::one(),
           ""});
    const float cabinHeight = 0.52f, cabinLength = l * 0.46f, cabinZ = -l * 0.1f;
    m.add({"Cabin",
           Primitives::box({w * 0.8f, cabinHeight, cabinLength}, white),
           cabin,
           {0, bodyTop + cabinHeight * 0.5f, cabinZ},
           {},
           Vec3::one(),
           ""});
    // Wider than the cabin but shorter, so the glass shows as a band on the two sides: at width
    // 1.9 it stands out 0.019 on each.
    m.add({"Windows",
           Primitives::box({w * 0.82f, cabinHeight * 0.62f, cabinLength * 0.94f}, white),
           glass,
           {0, bodyTop + cabinHeight * 0.45f, cabinZ},
           {},
           Vec3::one(),
           ""});
    m.add({"Windscreen",
           Primitives::box({w * 0.72f, cabinHeight * 0.62f, 0.04f}, white),
           glass,
           {0, bodyTop + cabinHeight * 0.45f, cabinZ + cabinLength * 0.5f + 0.01f},
           {},
           Vec3::one(),
           ""});
    // Each lamp is sunk 0.01 into the body and stands 0.05 proud of it, so no faces coincide.
    for (float side : {-1.0f, 1.0f}) {
        m.add({side < 0 ? "HeadLightL" : "HeadLightR",
               Primitives::box({0.36f, 0.14f, 0.06f}, white),
               head,
               {side * w * 0.32f, bodyTop - 0.16f, l * 0.5f + 0.02f},
               {},
               Vec3::one(),
               ""});
        m.add({side < 0 ? "TailLightL" : "TailLightR",
               Primitives::box({0.36f, 0.14f, 0.06f}, white),
               tail,
               {side * w * 0.32f, bodyTop - 0.16f, -l * 0.5f - 0.02f},
               {},
               Vec3::one(),
               ""});
    }
    auto tyreMesh = Primitives::cylinder(r, 0.3f, 12, white);
    auto rimMesh = Primitives::cylinder(r * 0.55f, 0.32f, 6, white);
    // The centres sit at height r, so the tyres touch y = 0. The order must match kWheelNames,
    // which the loop indexes alike.
    const Vec3 wheelAt[4] = {{-w * 0.5f + 0.12f, r, l * 0.32f},
                             {w * 0.5f - 0.12f, r, l * 0.32f},
                             {-w * 0.5f + 0.12f, r, -l * 0.32f},
                             {w * 0.5f - 0.12f, r, -l * 0.32f}};
    for (int i = 0; i < 4; ++i) {
        // Cylinders stand on y; a quarter turn about z lays the axle across the car.
        m.add({kWheelNames[i], tyreMesh, tyre, wheelAt[i], Quat::euler(0, 0, 90), Vec3::one(), ""});
        // The rim carries no offset or turn of its own: it names its wheel as parent and takes
        // both from there.
        m.add({std::string(kWheelNames[i]) + "Rim",
               rimMesh,
               rim,
               {},
               {},
               Vec3::one(),
               kWheelNames[i]});
    }
    return m;
}

}  // namespace engine
