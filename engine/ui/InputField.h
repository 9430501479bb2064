// InputField: a single-line text field. A tap focuses it; while focused it appends the frame's
// typed text, Backspace removes the last character, and Enter or a press anywhere else ends
// the edit. A blinking "|" caret shows focus; the placeholder shows while it is empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class InputField : public PointerReceiver {
  public:
    static constexpr double kCaretBlinkSeconds = 0.5;  // unscaled time, on and off

    // Fires with the text when an edit ends by Enter, a press elsewhere or another field
    // taking focus. A field that is disabled or hidden lets go of focus without it.
    UiEvent<const std::string&> onEndEdit;
    int characterLimit = 0;  // in characters (code points); 0: no limit

    const std::string& text() const { return text_; }
    // Cut to the character limit; invalid UTF-8 and control characters are dropped.
    void setText(std::string_view text);

    // The text that shows the field's text; the first Text on a child (not the placeholder)
    // unless set.
    void setTextComponent(Text* text) { textComponent_ = text; }
    Text* textComponent();
    void setPlaceholder(Text* placeholder);

    // The focused field of the running game, if any: only one is focused at a time.
    static InputField* focusedField() { return focused_.get(); }
    bool isFocused() const { return focusedField() == this; }
    void activate();
    void deactivate();

    bool handles(PointerEventKind kind) const override;
    void handleDown(const PointerData&) override;
    void handleClick(const PointerData&) override;

  protected:
    void start() override;
    void update() override;
    void onDisable() override;

  private:
    // Applies typed text: characters, '\b' (remove the last) and '\n' or '\r' (end the edit).
    void type(std::string_view typed);
    void append(char32_t c);
    void removeLast();
    void releaseFocus();
    bool pressedElsewhere() const;
    void refresh();

    static Ref<InputField> focused_;

    std::string text_;
    std::size_t characters_ = 0;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    std::int64_t pressFrame_ = -1;
    double focusTime_ = 0.0;
};

}  // namespace engine
