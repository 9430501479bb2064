// Button: fires onClick when a press that began on it is released over it. While pressed its
// graphic takes the pressed tint; while not interactable it takes the disabled tint and
// ignores presses, yet still blocks touches to what lies below it.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Button : public PointerReceiver {
  public:
    UiEvent<> onClick;

    Color normalTint = Color::white();
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool pressed() const { return pressed_; }
    // The graphic tinted by the button; the graphic on its own object unless set.
    void setTargetGraphic(Graphic* graphic) { target_ = graphic; }

    bool handles(PointerEventKind kind) const override;
    void handleDown(const PointerData&) override;
    void handleUp(const PointerData&) override;
    void handleClick(const PointerData&) override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void applyTint();
    Graphic* targetGraphic() const;

    Ref<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
