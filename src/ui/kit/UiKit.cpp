// UiKit: builders over the engine's interface toolkit.
#include "ui/kit/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace UiKit {

// The object is created without a parent, so it is a root for a screen's elements. Only the sort
// order and scale mode are set here; other canvas settings keep their defaults.
engine::Canvas* ScreenCanvas(const std::string& name, int sortOrder) {
    engine::GameObject* root = engine::createObject(name);
    auto* canvas = root->addComponent<engine::Canvas>();
    canvas->sortOrder = sortOrder;
    // Laid out for a phone held upright: a square or landscape window shows all of it, with
    // room to spare at the sides, rather than cutting off the top and bottom.
    canvas->scaleMode = engine::CanvasScaleMode::Expand;
    return canvas;
}

// Panel, Label and Picture start from this bare object and add their own graphic to it, so a
// change to the placement here moves them all.
engine::GameObject* Element(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* o = engine::createObject(name, &parent);
    engine::RectTransform::of(*o).place(anchor, position, size);
    return o;
}

// Stretching ties the element to its parent's rectangle, so it needs no anchor, position or size.
engine::GameObject* Fill(engine::Transform& parent, const std::string& name) {
    engine::GameObject* o = engine::createObject(name, &parent);
    engine::RectTransform::of(*o).stretch();
    return o;
}

engine::Image* Panel(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                     engine::Vec2 position, engine::Vec2 size, engine::Color color, int radius) {
    auto* image = Element(parent, name, anchor, position, size)->addComponent<engine::Image>();
    image->setColor(color);
    // At radius 0 no sprite is set and the image stays a plain coloured rectangle.
    if (radius > 0) {
        // One small picture per radius: slicing keeps its corners at any panel size.
        image->setSprite(engine::Sprite::roundedRect(radius * 2 + 4, radius * 2 + 4, radius));
        // The sprite is 2 * radius + 4 pixels a side: radius 24 gives 52, two 24-pixel corners and
        // a 4-pixel middle that slicing can stretch. Without slicing the corners would stretch
        // too.
        image->setType(engine::ImageType::Sliced);
    }
    return image;
}

engine::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text,
                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                    engine::Color color, engine::TextAnchor align) {
    auto* label = Element(parent, name, anchor, position, size)->addComponent<engine::Text>();
    label->setText(text);
    label->setFontSize(fontSize);
    label->setColor(color);
    label->setAlignment(align);
    label->raycastTarget = false;  // labels never swallow a press meant for what is below
    return label;
}

// Holds the one sound shared by the buttons. A local static is built on the first call, and the
// returned reference lets SetPressSound replace it in place.
std::function<void()>& PressSound() {
    static std::function<void()> sound;
    return sound;
}

// Buttons look the sound up at each click, so a new one also reaches buttons made earlier, and an
// empty function silences them.
void SetPressSound(std::function<void()> sound) {
    PressSound() = std::move(sound);
}

engine::Button* MakeButton(engine::Transform& parent, const std::string& name,
                           const std::string& label, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, engine::Color color, std::function<void()> onClick,
                           float fontSize) {
    // The corner radius follows the height, cut to a whole number: 100 high gives 30, while under
    // about 3.3 gives 0 and square corners.
    engine::Image* face =
        Panel(parent, name, anchor, position, size, color, static_cast<int>(size.y * 0.3f));
    auto* button = face->gameObject().addComponent<engine::Button>();
    button->setTargetGraphic(face);
    // Added before the caller's handler so that the sound comes first. The test is needed because
    // calling an empty std::function throws.
    button->onClick.add([] {
        if (PressSound()) PressSound()();
    });
    button->onClick.add(std::move(onClick));
    // ButtonLabel finds this child by the name "Label", so the two must change together.
    engine::Text* text = Label(face->transform(), "Label", label, {0.5f, 0.5f}, {0, 0}, size,
                               fontSize, Palette::kText);
    // Replaces the fixed size just given, so the text area follows the button if it is resized
    // later.
    engine::RectTransform::of(text->gameObject()).stretch();
    return button;
}

engine::Image* Picture(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, engine::Sprite sprite,
                       engine::Color color) {
    auto* image = Element(parent, name, anchor, position, size)->addComponent<engine::Image>();
    image->setSprite(std::move(sprite));
    image->setColor(color);
    // A press on an icon laid over a button goes through to the button.
    image->raycastTarget = false;
    return image;
}

engine::InputField* TextField(engine::Transform& parent, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                              const std::string& hint, float fontSize, int characterLimit) {
    constexpr float kInset = 16.0f;  // reference pixels between the panel's edge and the text
    engine::Image* box = Panel(parent, name, anchor, position, size, Palette::kBackground, 16);
    auto* field = box->gameObject().addComponent<engine::InputField>();
    field->characterLimit = characterLimit;
    // kInset comes off both sides and 6 pixels off top and bottom: a 400 x 60 field leaves 368 x
    // 48 for text.
    const engine::Vec2 inner{size.x - 2.0f * kInset, size.y - 12.0f};
    // Hint and typed text share one rectangle, font size and alignment, so typing starts exactly
    // where the hint stood.
    field->setPlaceholder(Label(box->transform(), "Placeholder", hint, {0.5f, 0.5f}, {0, 0}, inner,
                                fontSize, Palette::kTextDim, engine::TextAnchor::MiddleLeft));
    field->setTextComponent(Label(box->transform(), "Text", "", {0.5f, 0.5f}, {0, 0}, inner,
                                  fontSize, Palette::kText, engine::TextAnchor::MiddleLeft));
    return field;
}

std::string Term(std::string_view term) {
    return engine::Localization::getTerm(term);
}

std::string Term(std::string_view term, const std::string& value) {
    std::string text = Term(term);
    // Only the first "{0}" is replaced: "Level {0}" with "7" becomes "Level 7". A term without the
    // mark is returned unchanged and the value is dropped.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

engine::Text* ButtonLabel(engine::Button& button) {
    engine::Transform* t = button.transform().find("Label");
    // Null when the button has no child "Label" or that child has no Text, so callers must check.
    return t ? t->gameObject().getComponent<engine::Text>() : nullptr;
}

}  // namespace UiKit
