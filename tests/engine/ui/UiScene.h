// A small interface test context: a headless world with a screen-space canvas at a chosen
// screen size, helpers to build elements and to press, move and lift the mouse or a finger
// through InputSystem, and what the frame submitted to Batch2D.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/Scenario.h"

struct UiScene : Scenario {
    engine::Canvas* canvas = nullptr;

    explicit UiScene(int width = 720, int height = 1280) {
        engine::Screen::setSize(width, height);
        engine::UiSystem::current();
        canvas = makeCanvas("Canvas", 0);
    }
    ~UiScene() { engine::Screen::setSize(720, 1280); }

    engine::Canvas* makeCanvas(const std::string& name, int sortOrder) {
        engine::GameObject* o = object(name);
        auto* c = o->addComponent<engine::Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }

    // An element anchored and pivoted at `anchor` of its parent, at `position` from it.
    engine::RectTransform& element(const std::string& name, engine::Component* parent,
                                   engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
        engine::GameObject* o = object(name, parent ? &parent->transform() : &canvas->transform());
        auto& rt = engine::RectTransform::of(*o);
        rt.place(anchor, position, size);
        return rt;
    }
    // A plain image with its bottom-left corner at `min` (reference pixels from the canvas's
    // bottom-left corner).
    engine::Image& image(const std::string& name, engine::Vec2 min, engine::Vec2 size,
                         engine::Component* parent = nullptr) {
        auto& rt = element(name, parent, {0, 0}, min, size);
        return *rt.gameObject().addComponent<engine::Image>();
    }

    engine::InputSystem& input() { return engine::InputSystem::current(); }
    void down(engine::Vec2 p) {
        input().pointerDown(engine::InputSystem::kMousePointer, p);
        frames(1);
    }
    void move(engine::Vec2 p) {
        input().pointerMoved(engine::InputSystem::kMousePointer, p);
        frames(1);
    }
    void up(engine::Vec2 p) {
        input().pointerUp(engine::InputSystem::kMousePointer, p);
        frames(1);
    }
    void tap(engine::Vec2 p) {
        down(p);
        up(p);
    }

    const std::vector<engine::Quad2D>& drawn() { return engine::Batch2D::current().quads(); }
};

// Area of a drawn quad (a triangle when its last two corners coincide), screen pixels.
inline float quadArea(const engine::Quad2D& q) {
    float twice = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2& a = q.corners[i];
        const engine::Vec2& b = q.corners[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * (twice < 0 ? -twice : twice);
}
