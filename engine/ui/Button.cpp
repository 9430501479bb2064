// Button: press tint and click on release over the button.
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Derives the graphic's tint from two flags, interactable_ and pressed_. Turning interaction off
// or disabling the component also drops a press in progress. Whether a release counts as a click
// is decided by the sender of the pointer events; handleClick only checks interactable_.
void Button::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    applyTint();
}

bool Button::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up ||
           kind == PointerEventKind::Click;
}

void Button::handleDown(const PointerData&) {
    if (!interactable_) return;
    pressed_ = true;
    applyTint();
}

void Button::handleUp(const PointerData&) {
    pressed_ = false;
    applyTint();
}

void Button::handleClick(const PointerData&) {
    if (interactable_) onClick.invoke();
}

void Button::onEnable() {
    applyTint();
}

void Button::onDisable() {
    pressed_ = false;
    // Set directly, because applyTint would pick disabledTint for a button that is not
    // interactable.
    if (Graphic* g = targetGraphic()) g->setTint(normalTint);
}

// May return nullptr, when no target is set or left and the object has no graphic; callers must
// check.
Graphic* Button::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Button::applyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    g->setTint(!interactable_ ? disabledTint : pressed_ ? pressedTint : normalTint);
}

}  // namespace engine
