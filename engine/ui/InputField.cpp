// InputField: focus, typing, the caret and the placeholder of a single-line text field.
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// What decodeUtf8 gives for a malformed byte.
constexpr char32_t kReplacement = 0xFFFD;

// Picks the byte count from the size of the code point. U+00E9 takes two bytes: 0xC0 | 3 gives
// 0xC3, and 0x80 | 0x29 gives 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Every UTF-8 byte after the first of a character has the top bits 10, so 0xA9 passes and the lead
// byte 0xC3 does not.
bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A press that began this frame, by the mouse or any finger.
bool pressBeganThisFrame() {
    if (Input::getMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i) {
        if (Input::getTouch(i).phase == TouchPhase::Began) return true;
    }
    return false;
}
}  // namespace

Ref<InputField> InputField::focused_;

void InputField::setText(std::string_view text) {
    text_.clear();
    // Must restart with the text: append() checks the limit against this count, not against the
    // byte length.
    characters_ = 0;
    for (char32_t c : decodeUtf8(text))
        append(c);
    refresh();
}

Text* InputField::textComponent() {
    if (textComponent_) return textComponent_.get();
    for (Text* t : gameObject().getComponentsInChildren<Text>(true)) {
        // The placeholder may be a child too; taking it would make the typed text overwrite the
        // hint.
        if (t == placeholder_.get()) continue;
        textComponent_ = t;
        break;
    }
    return textComponent_.get();
}

void InputField::setPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    // An earlier search may have picked this Text before it was known to be the placeholder.
    // Dropping it makes refresh() search again.
    if (textComponent_ == placeholder) textComponent_.reset();
    refresh();
}

void InputField::activate() {
    if (isFocused() || !isActiveAndEnabled()) return;
    // The old field must let go before focused_ is set, because its releaseFocus() clears the
    // shared reference and switches text input off.
    if (InputField* other = focusedField()) other->deactivate();
    focused_ = this;
    // The blink is timed from here, so the caret starts in its visible half.
    focusTime_ = Time::unscaledTime();
    InputSystem::current().setTextInputWanted(true);
    refresh();
}

void InputField::deactivate() {
    if (!isFocused()) return;
    // Focus goes first, so listeners of onEndEdit already see the field unfocused and may focus
    // another.
    releaseFocus();
    onEndEdit.invoke(text_);
}

void InputField::releaseFocus() {
    focused_.reset();
    if (InputSystem* input = InputSystem::currentOrNull()) input->setTextInputWanted(false);
    refresh();
}

bool InputField::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Click;
}

void InputField::handleDown(const PointerData&) {
    // Marks this frame's press as the field's own. pressedElsewhere() compares against it, so the
    // event has to arrive before update() runs in the same frame.
    pressFrame_ = Time::frameCount();
}

void InputField::handleClick(const PointerData&) {
    activate();
}

void InputField::start() {
    refresh();
}

void InputField::update() {
    if (isFocused()) type(Input::inputString());
    // Focus is tested again because Enter in the typed text may have ended the edit. Typing comes
    // first, so text from the frame of the press is still part of the result.
    if (isFocused() && pressedElsewhere()) deactivate();
    refresh();
}

// Quietly: a field hidden or torn down with its screen may have no listeners left.
void InputField::onDisable() {
    if (isFocused()) releaseFocus();
}

void InputField::type(std::string_view typed) {
    for (char32_t c : decodeUtf8(typed)) {
        if (c == U'\b') {
            removeLast();
        } else if (c == U'\n' || c == U'\r') {
            deactivate();
            // The rest of the frame's input is dropped: "ab\ncd" adds "ab", ends the edit and
            // ignores "cd".
            return;
        } else {
            append(c);
        }
    }
}

void InputField::append(char32_t c) {
    // Tab is below 0x20 and is dropped too, as is a U+FFFD that really was in the input.
    if (c < 0x20 || c == 0x7F || c == kReplacement) return;
    // Only growth is stopped; lowering the limit later does not shorten text already held.
    if (characterLimit > 0 && characters_ >= static_cast<std::size_t>(characterLimit)) return;
    appendUtf8(text_, c);
    ++characters_;
}

void InputField::removeLast() {
    if (text_.empty()) return;
    // Strips the trailing bytes of the last character, and the pop below takes its lead byte: for
    // C3 A9, first A9, then C3. The size check leaves a byte for that last pop.
    while (text_.size() > 1 && isContinuation(text_.back()))
        text_.pop_back();
    text_.pop_back();
    --characters_;
}

bool InputField::pressedElsewhere() const {
    return pressBeganThisFrame() && pressFrame_ != Time::frameCount();
}

void InputField::refresh() {
    const bool focused = isFocused();
    if (Text* shown = textComponent()) {
        // With 0.5 s per half, 0.7 s after focus gives 0.7 and hides the caret; 1.2 s gives 0.2
        // and shows it. The "|" goes only into the shown copy, so text_ never holds it.
        const bool caret = focused && std::fmod(Time::unscaledTime() - focusTime_,
                                                2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
        std::string wanted = caret ? text_ + "|" : text_;
        if (shown->text() != wanted) shown->setText(std::move(wanted));
    }
    // Focus alone hides the placeholder, even while the field is still empty.
    if (Text* placeholder = placeholder_.get()) placeholder->setEnabled(text_.empty() && !focused);
}

}  // namespace engine
