// The ghost's objects: recorder and car beside the races, the gap at the in-race panel's top.
#include "scenes/GhostSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/GhostCar.h"
#include "race/GhostRecorder.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Vec2;
using UiKit::Palette;

constexpr float kTagMetresPerUnit = 0.01f;
constexpr Vec2 kTagSize{120, 44};
constexpr float kTagHeight =
    3.2f;  // metres over the ground: over the name plate of a car it overlaps
}  // namespace

GhostCar* BuildGhost(engine::Transform& gamingBody) {
    engine::GameObject* root = engine::createObject("Ghost");
    auto* recorder = root->addComponent<GhostRecorder>();
    auto* ghost = root->addComponent<GhostCar>();
    ghost->mRecorder = recorder;

    engine::GameObject* car = engine::createObject("GhostCar", &root->transform());
    engine::GameObject* tag = engine::createObject("Tag", &car->transform());
    tag->transform().setLocalPosition({0, kTagHeight, 0});
    tag->transform().setLocalScale(engine::Vec3::one() * kTagMetresPerUnit);
    auto* canvas = tag->addComponent<engine::Canvas>();
    canvas->mode = engine::CanvasMode::WorldSpace;
    canvas->receivesEvents = false;
    engine::RectTransform::of(*tag).setSizeDelta(kTagSize);
    engine::Text* best = UiKit::Label(tag->transform(), "Text", UiKit::Term("ghost_best"),
                                      {0.5f, 0.5f}, {0, 0}, kTagSize, 30, Palette::kText);
    best->gameObject().addComponent<engine::Outline>()->effectDistance = {2, -2};
    car->setActive(false);
    ghost->mCar = car;

    // Top right, under the street's money: the ghost never rides in the street.
    ghost->mGapText = UiKit::Label(gamingBody, "GhostGap", "", {1.0f, 1.0f}, {-28, -96}, {240, 44},
                                   30, Palette::kText, engine::TextAnchor::MiddleRight);
    ghost->mGapText->gameObject().setActive(false);
    return ghost;
}
