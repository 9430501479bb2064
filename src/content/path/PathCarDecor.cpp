// The looks and effects of the path race's car templates.
#include "content/path/PathCarDecor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "modes/path/PathCarTyreRotate.h"
#include "modes/path/PathCarTyreTail.h"
#include "modes/path/PathCrownRotation.h"
#include "modes/path/PathPlayer.h"
#include "race/CarDecor.h"
#include "race/CarModel.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Name plate: canvas units are centimetres, so the plate is 2 m wide.
constexpr float kPlateMetresPerUnit = 0.01f;
constexpr Vec2 kPlateSize{200, 84};
constexpr float kPlateAboveRoof = 0.7f;  // metres
constexpr float kCrownAbovePlate = 0.5f;
constexpr float kCrownScale = 1.0f;  // the crown mesh is 0.6 m across; larger, it hides the road

// A gold band with five points, each tipped with a red stone, in one mesh.
std::shared_ptr<engine::Mesh> CrownMesh() {
    const Color gold = Color::rgb255(255, 200, 40);
    engine::MeshBuilder b;
    b.append(*engine::Primitives::cylinder(0.3f, 0.2f, 10, gold),
             engine::Mat4::translation({0, 0.1f, 0}));
    for (int i = 0; i < 5; ++i) {
        const float degrees = 72.0f * static_cast<float>(i);
        const float a = degrees * engine::kDegToRad;
        const Vec3 at{std::sin(a) * 0.26f, 0.3f, std::cos(a) * 0.26f};
        b.append(*engine::Primitives::box({0.12f, 0.2f, 0.12f}, gold),
                 engine::Mat4::trs(at, engine::Quat::euler(0, degrees + 45.0f, 0), Vec3::one()));
        b.append(*engine::Primitives::sphere(0.06f, 3, 6, Color::rgb255(230, 40, 60)),
                 engine::Mat4::translation(at + Vec3{0, 0.13f, 0}));
    }
    return b.build();
}
}  // namespace

void AddNamePlate(PathPlayer& car, engine::GameObject& body, const CarSize& size) {
    engine::GameObject* plate = AddChild(body, "NamePlate", {0, size.height + kPlateAboveRoof, 0});
    plate->transform().setLocalScale(Vec3::one() * kPlateMetresPerUnit);
    auto* canvas = plate->addComponent<engine::Canvas>();
    canvas->mode = engine::CanvasMode::WorldSpace;
    canvas->receivesEvents = false;
    engine::RectTransform::of(*plate).setSizeDelta(kPlateSize);

    engine::Transform& root = plate->transform();
    engine::Text* rank = UiKit::Label(root, "Rank", "", {0.5f, 1.0f}, {0, 0}, {200, 36}, 30,
                                      UiKit::Palette::kAccent);
    rank->gameObject().addComponent<engine::Outline>()->effectDistance = {2, -2};
    engine::Image* row = UiKit::Panel(root, "Row", {0.5f, 0.0f}, {0, 0}, {200, 44},
                                      Color::rgb255(20, 24, 34, 170), 12);
    row->raycastTarget = false;
    engine::Image* flag =
        UiKit::Picture(row->transform(), "Flag", {0.0f, 0.5f}, {8, 0}, {42, 28}, engine::Sprite{});
    engine::Text* name =
        UiKit::Label(row->transform(), "Name", "", {0.0f, 0.5f}, {58, 0}, {136, 40}, 26,
                     UiKit::Palette::kText, engine::TextAnchor::MiddleLeft);
    name->setWrap(false);

    // Hidden until a race's countdown names the cars: at home they would hang over the garage.
    plate->setActive(false);
    car.mSelfCanvas = canvas;
    car.mNationalFlagImage = flag;
    car.mThreeDName = name;
    car.mCurrentRankingText = rank;
}

void AddWheelsAndTrails(PathPlayer& car, engine::GameObject& model, Color trail) {
    auto* tail = car.gameObject().addComponent<PathCarTyreTail>();
    tail->mPathPlayer = &car;
    car.mPathCarTyreTail = tail;
    for (int i = 0; i < 4; ++i) {
        engine::Transform* wheel = model.transform().find(CarModel::kWheelNames[i]);
        if (!wheel) continue;
        // The tyre lies on its side; a hub square to the car turns it about the axle, which is
        // the hub's own x.
        engine::GameObject* hub =
            AddChild(model, std::string(CarModel::kWheelNames[i]) + "Hub", wheel->localPosition());
        wheel->setParent(&hub->transform(), false);
        wheel->setLocalPosition(Vec3::zero());
        hub->addComponent<PathCarTyreRotate>();
        if (i < 2) continue;  // trails run behind the rear wheels only
        engine::GameObject* streak =
            AddChild(car.gameObject(), std::string("Trail") + (i == 2 ? "L" : "R"), {});
        streak->setActive(false);
        auto* renderer = streak->addComponent<engine::TrailRenderer>();
        // Short and faint, so they read as marks the tyres leave, not lines painted on the road:
        // at race speed a fifth of a second is a few metres.
        renderer->time = 0.2f;
        renderer->minVertexDistance = 0.5f;
        renderer->startWidth = 0.16f;
        renderer->startColor = Color{trail.r, trail.g, trail.b, std::min(trail.a, 0.22f)};
        renderer->endColor = Color{trail.r, trail.g, trail.b, 0};
        tail->mWheelTransform.emplace_back(hub);
        tail->mWheelTailTransform.emplace_back(streak);
    }
}

void AddCrown(PathPlayer& car, engine::GameObject& body, const CarSize& size) {
    engine::GameObject* crown =
        AddChild(body, "Crown", {0, size.height + kPlateAboveRoof + kCrownAbovePlate, 0});
    crown->transform().setLocalScale(Vec3::one() * kCrownScale);
    crown->addComponent<engine::MeshRenderer>(CrownMesh(), nullptr);
    crown->addComponent<PathCrownRotation>();
    crown->setActive(false);
    car.mSelfCrown = crown;
}
