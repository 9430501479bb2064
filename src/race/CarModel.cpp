// The low-poly car model.
#include "race/CarModel.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

using engine::Material;
using engine::Primitives;
using engine::Vec3;

engine::Model CarModel::build(const CarModelStyle& style) {
    const float l = style.length, w = style.width, r = style.wheelRadius;
    auto tyre = Material::make(style.tyre);
    auto rim = Material::make(style.rim);
    auto white = engine::Color::white();

    // The parts that never move on their own are one mesh per kind of light, coloured per
    // vertex under a white material: a car costs two draws for them instead of nine.
    engine::MeshBuilder shell, lights;
    auto place = [](engine::MeshBuilder& into, const std::shared_ptr<engine::Mesh>& mesh, Vec3 at,
                    engine::Quat turn = {}) {
        into.append(*mesh, engine::Mat4::trs(at, turn, Vec3::one()));
    };
    const float bodyBottom = r * 0.7f, bodyHeight = 0.62f;
    const float bodyTop = bodyBottom + bodyHeight;
    place(shell, Primitives::box({w, bodyHeight, l}, style.body),
          {0, bodyBottom + bodyHeight * 0.5f, 0});
    // Hood slope: a shallow wedge over the front so the nose is not a brick.
    place(shell, Primitives::wedge({w * 0.96f, 0.12f, l * 0.3f}, style.body),
          {0, bodyTop + 0.06f, l * 0.18f}, engine::Quat::euler(0, 180, 0));
    const float cabinHeight = 0.52f, cabinLength = l * 0.46f, cabinZ = -l * 0.1f;
    place(shell, Primitives::box({w * 0.8f, cabinHeight, cabinLength}, style.cabin),
          {0, bodyTop + cabinHeight * 0.5f, cabinZ});
    place(shell,
          Primitives::box({w * 0.82f, cabinHeight * 0.62f, cabinLength * 0.94f}, style.glass),
          {0, bodyTop + cabinHeight * 0.45f, cabinZ});
    place(shell, Primitives::box({w * 0.72f, cabinHeight * 0.62f, 0.04f}, style.glass),
          {0, bodyTop + cabinHeight * 0.45f, cabinZ + cabinLength * 0.5f + 0.01f});
    for (float side : {-1.0f, 1.0f}) {
        place(lights, Primitives::box({0.36f, 0.14f, 0.06f}, style.headLight),
              {side * w * 0.32f, bodyTop - 0.16f, l * 0.5f + 0.02f});
        place(lights, Primitives::box({0.36f, 0.14f, 0.06f}, style.tailLight),
              {side * w * 0.32f, bodyTop - 0.16f, -l * 0.5f - 0.02f});
    }
    engine::Model m;
    m.add({"Body", shell.build(), Material::make(white), {}, {}, Vec3::one(), ""});
    m.add({"Lights", lights.build(), Material::make(white, true), {}, {}, Vec3::one(), ""});
    auto tyreMesh = Primitives::cylinder(r, 0.3f, 12, white);
    auto rimMesh = Primitives::cylinder(r * 0.55f, 0.32f, 6, white);
    const Vec3 wheelAt[4] = {{-w * 0.5f + 0.12f, r, l * 0.32f},
                             {w * 0.5f - 0.12f, r, l * 0.32f},
                             {-w * 0.5f + 0.12f, r, -l * 0.32f},
                             {w * 0.5f - 0.12f, r, -l * 0.32f}};
    for (int i = 0; i < 4; ++i) {
        // Cylinders stand on y; a quarter turn about z lays the axle across the car.
        m.add({kWheelNames[i], tyreMesh, tyre, wheelAt[i], engine::Quat::euler(0, 0, 90),
               Vec3::one(), ""});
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
