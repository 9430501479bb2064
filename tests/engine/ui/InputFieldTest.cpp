// Text fields: focusing by a tap, typing UTF-8 text, Backspace, the character limit, ending
// the edit by Enter or by a press elsewhere, and the caret and placeholder that show it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

using namespace engine;

namespace {

// One field at (100, 100) 300 x 80 with a text and a placeholder on children, and an empty
// image elsewhere to press on.
struct FieldScene : UiScene {
    InputField* field = nullptr;
    // The text the first field writes to, caret included, so it can differ from field->text().
    Text* shown = nullptr;
    // The placeholder of the first field, even after a second one is added.
    Text* placeholder = nullptr;
    // One "name:text" entry for each finished edit, in the order they ended.
    std::vector<std::string> ended;

    // Steps one frame at the end, so the tests start with a scene that has already been updated.
    FieldScene() {
        field = addField("Field", {100, 100});
        shown = field->textComponent();
        image("Elsewhere", {100, 600}, {300, 80});
        frames(1);
    }

    // Builds a field with its two texts and a listener. Only the placeholder is handed to the
    // field; the other text is left for the field to find among its children.
    InputField* addField(const std::string& name, Vec2 at) {
        Image& background = image(name, at, {300, 80});
        auto* f = background.gameObject().addComponent<InputField>();
        Text* hint = element("Placeholder", &background, {0, 0}, {0, 0}, {300, 80})
                         .gameObject()
                         .addComponent<Text>();
        hint->setText("Device id");
        element("Text", &background, {0, 0}, {0, 0}, {300, 80}).gameObject().addComponent<Text>();
        f->setPlaceholder(hint);
        // Keeps the first hint, because the tests read this member together with field.
        if (!placeholder) placeholder = hint;
        // Copies the name, as the listener runs long after this call has returned. It also holds
        // the scene, which must outlive the field's edits.
        f->onEndEdit.add(
            [this, name](const std::string& text) { ended.push_back(name + ":" + text); });
        return f;
    }

    // Queues the text and steps a frame, since the field takes its input during an update.
    void type(const std::string& utf8) {
        input().textEntered(utf8);
        frames(1);
    }
    // Puts down and up in separate frames, so a press moves time on by two frames.
    void press(Key key) {
        input().keyDown(key);
        frames(1);
        input().keyUp(key);
        frames(1);
    }
    // The middle of the first field: 100 + 300 / 2 and 100 + 80 / 2.
    void tapField() { tap({250, 140}); }
};

}  // namespace

TEST(InputField, AFocusedFieldTakesTypedTextAndShowsABlinkingCaret) {
    FieldScene s;
    EXPECT_TRUE(s.placeholder->enabled()) << "an empty field shows its placeholder";
    s.tapField();
    ASSERT_TRUE(s.field->isFocused());
    EXPECT_TRUE(s.input().textInputWanted()) << "the platform keyboard is asked for";
    EXPECT_FALSE(s.placeholder->enabled());

    s.type("ab");
    s.type("汉字");
    s.type("\x01\xff-7");  // a control character and a stray byte are dropped
    EXPECT_EQ(s.field->text(), "ab汉字-7");

    // The caret is on for half a second of unscaled time, then off for half a second.
    std::vector<std::string> shown;
    // Samples before waiting, so the four readings start about 0, 0.5, 1 and 1.5 seconds in and
    // find the caret on, off, on, off. The caret is part of the shown text and not of
    // field->text().
    for (int i = 0; i < 4; ++i) {
        shown.push_back(s.shown->text());
        s.seconds(0.5f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ab汉字-7|", "ab汉字-7", "ab汉字-7|", "ab汉字-7"}));
}

TEST(InputField, BackspaceRemovesWholeCharactersOfAnyLength) {
    FieldScene s;
    s.tapField();
    s.type("aé汉😀");  // one, two, three and four bytes
    // Four characters in ten bytes go in four presses; removing single bytes would leave broken
    // UTF-8 after the first. The fifth press finds the field empty and changes nothing.
    const std::vector<std::string> after = {"aé汉", "aé", "a", "", ""};
    for (const std::string& expected : after) {
        s.press(Key::Backspace);
        EXPECT_EQ(s.field->text(), expected);
    }
    s.type("b");
    EXPECT_EQ(s.field->text(), "b") << "the field still takes text after emptying";
}

TEST(InputField, TheCharacterLimitCountsCharactersNotBytes) {
    struct Case {
        // Counted in characters; 0 means no limit.
        int limit;
        // Each entry is typed in a frame of its own.
        std::vector<std::string> typed;
        std::string text;
    };
    // With a limit of 4, "abc" leaves one place, so just the first character of the next entry
    // fits. With a limit of 2, two emoji stay although they take eight bytes.
    const std::vector<Case> cases = {
        {4, {"abc", "汉字x"}, "abc汉"},
        {2, {"😀😀😀"}, "😀😀"},
        {0, {"0123456789", "0123456789"}, "01234567890123456789"},
    };
    for (const Case& c : cases) {
        FieldScene s;
        s.field->characterLimit = c.limit;
        s.tapField();
        for (const std::string& t : c.typed)
            s.type(t);
        EXPECT_EQ(s.field->text(), c.text) << "limit " << c.limit;
    }

    FieldScene s;
    s.field->characterLimit = 3;
    // Five characters are cut to the first three.
    s.field->setText("汉字abc");
    EXPECT_EQ(s.field->text(), "汉字a") << "text set by code is cut too";
    s.tapField();
    s.press(Key::Backspace);
    // Backspace left two characters, so one z fits and the other is dropped.
    s.type("zz");
    EXPECT_EQ(s.field->text(), "汉字z") << "a removed character frees its place";
}

TEST(InputField, EnterEndsTheEditWithTheTextInTheOrderItWasTyped) {
    FieldScene s;
    s.tapField();
    s.type("id-");
    // Text before the key in the same frame counts; text after it goes to nobody.
    s.input().textEntered("7");
    s.input().keyDown(Key::Enter);
    s.input().textEntered("8");
    // The two texts and the key arrive in this single frame, so the field has to take them in
    // order; reading the text first and the key afterwards would let the 8 in.
    s.frames(1);
    s.input().keyUp(Key::Enter);
    s.frames(1);

    EXPECT_EQ(s.ended, std::vector<std::string>{"Field:id-7"});
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_FALSE(s.input().textInputWanted()) << "the platform keyboard is let go";
    EXPECT_EQ(s.shown->text(), "id-7") << "no caret once the edit ended";
    s.type("9");
    // Without focus, a second Enter neither ends an edit nor reports one.
    s.press(Key::Enter);
    EXPECT_EQ(s.field->text(), "id-7");
    EXPECT_EQ(s.ended.size(), 1u) << "an edit ends once";
}

TEST(InputField, APressElsewhereEndsTheEditAndOnlyOneFieldIsFocused) {
    FieldScene s;
    // Spans y from 300 to 380, so the tap at (250, 340) below hits its middle.
    InputField* second = s.addField("Second", {100, 300});
    s.frames(1);

    s.tapField();
    s.type("one");
    // If this tap ended the edit and began a new one, the list below would hold "Field:one" twice.
    s.tapField();
    EXPECT_TRUE(s.field->isFocused()) << "a tap on the focused field keeps it";
    s.tap({250, 640});  // the image above
    EXPECT_EQ(s.ended, std::vector<std::string>{"Field:one"});
    EXPECT_FALSE(s.field->isFocused());

    s.tapField();
    // Moving focus to the second field ends the first one's edit. That edit is reported although
    // nothing was typed in it, which explains the second "Field:one" further down.
    s.tap({250, 340});
    EXPECT_TRUE(second->isFocused());
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(InputField::focusedField(), second);
    s.type("two");
    EXPECT_EQ(s.field->text(), "one");
    EXPECT_EQ(second->text(), "two");
    s.tap({600, 1000});  // empty canvas: nothing there takes it, yet it is a press elsewhere
    EXPECT_EQ(s.ended, (std::vector<std::string>{"Field:one", "Field:one", "Second:two"}));
    EXPECT_EQ(InputField::focusedField(), nullptr);
}

TEST(InputField, AnUnfocusedFieldIgnoresTypingAndKeys) {
    FieldScene s;
    // Text can be set by code without focus and shows without a caret.
    s.field->setText("preset");
    s.type("abc");
    s.press(Key::Backspace);
    s.press(Key::Enter);
    EXPECT_EQ(s.field->text(), "preset");
    EXPECT_EQ(s.shown->text(), "preset");
    EXPECT_FALSE(s.placeholder->enabled()) << "a field with text hides its placeholder";
    // Enter reports nothing, as no edit was under way.
    EXPECT_TRUE(s.ended.empty());
    EXPECT_FALSE(s.input().textInputWanted());
}

TEST(InputField, HidingAFocusedFieldLetsGoOfFocusAndKeepsItsText) {
    FieldScene s;
    s.tapField();
    s.type("kept");
    // Takes effect at once: the checks below run without a frame in between, so focus cannot wait
    // for the next update to be released.
    s.field->gameObject().setActive(false);
    EXPECT_EQ(InputField::focusedField(), nullptr);
    EXPECT_FALSE(s.input().textInputWanted());
    EXPECT_TRUE(s.ended.empty()) << "its listeners may be going away with it";
    // Showing the object again does not bring the focus back, so the typing that follows has no
    // taker.
    s.field->gameObject().setActive(true);
    s.type("more");
    EXPECT_EQ(s.field->text(), "kept") << "shown again, it waits for a tap";
}

TEST(Input, TypedTextAndEditingKeysLastOneFrame) {
    UiScene s;
    s.input().textEntered("é");
    s.input().keyDown(Key::Backspace);
    s.frames(1);
    // Backspace appears as a character in the same string, behind the text that came before it,
    // which keeps the order of typing.
    EXPECT_EQ(Input::inputString(), "é\b");
    s.frames(1);
    // The key was never released, yet holding it adds no further Backspace in the next frame.
    EXPECT_EQ(Input::inputString(), "");
}
