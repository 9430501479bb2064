// UiKit: the game's interface building blocks, so every screen shares one look: the palette,
// rounded panels, labels and buttons on a 720 x 1280 portrait canvas. Positions and sizes are
// reference pixels; `anchor` is both the point of the parent and the element's own pivot.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/ui/Text.h"

namespace engine {
struct Sprite;
class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class Transform;
}  // namespace engine

namespace UiKit {

// A calm night-road palette: deep blue-grey surfaces, a warm amber accent, white type.
struct Palette {
    static constexpr engine::Color kBackground = engine::Color::rgb255(24, 30, 44);
    static constexpr engine::Color kSurface = engine::Color::rgb255(38, 47, 66);
    static constexpr engine::Color kSurfaceLight = engine::Color::rgb255(56, 68, 92);
    static constexpr engine::Color kAccent = engine::Color::rgb255(255, 184, 48);
    static constexpr engine::Color kAccentDark = engine::Color::rgb255(214, 132, 20);
    static constexpr engine::Color kGo = engine::Color::rgb255(72, 200, 120);
    static constexpr engine::Color kText = engine::Color::rgb255(246, 248, 252);
    static constexpr engine::Color kTextDim = engine::Color::rgb255(160, 172, 196);
    static constexpr engine::Color kShade = engine::Color::rgb255(0, 0, 0, 150);
};

// A screen-space canvas on a new root object.
engine::Canvas* ScreenCanvas(const std::string& name, int sortOrder);
// An empty element placed in its parent.
engine::GameObject* Element(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size);
// An element filling its parent.
engine::GameObject* Fill(engine::Transform& parent, const std::string& name);
// A rounded panel in a colour (radius 0: square corners).
engine::Image* Panel(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                     engine::Vec2 position, engine::Vec2 size, engine::Color color,
                     int radius = 24);
engine::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text,
                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                    engine::Color color = Palette::kText,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A rounded button with a centred label; onClick runs on release inside.
engine::Button* MakeButton(engine::Transform& parent, const std::string& name,
                           const std::string& label, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, engine::Color color, std::function<void()> onClick,
                           float fontSize = 34.0f);
// A picture that takes no touches (decoration, icons).
engine::Image* Picture(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, engine::Sprite sprite,
                       engine::Color color = engine::Color::white());
// A one-line text field on a rounded panel: its typed text on a child "Text", the hint on a
// child "Placeholder", both left-aligned; `characterLimit` 0 means no limit.
engine::InputField* TextField(engine::Transform& parent, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                              const std::string& hint, float fontSize, int characterLimit);
// The text of an interface term in the current language; with a value, put in place of "{0}".
std::string Term(std::string_view term);
std::string Term(std::string_view term, const std::string& value);
// What every button made by MakeButton does first when clicked: the interface's click sound,
// which the game sets once at start-up. Empty (the default): nothing.
void SetPressSound(std::function<void()> sound);
// The label text of a button made by MakeButton.
engine::Text* ButtonLabel(engine::Button& button);

}  // namespace UiKit
