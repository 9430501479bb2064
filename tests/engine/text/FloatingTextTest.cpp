// Floating texts rise from where they were added, fade out and go away at the end of their life.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/FloatingText.h"
#include "support/Scenario.h"

using namespace engine;

namespace {

// Adds texts at a box, steps the scenario by exact frame counts at 60 frames per second and
// compares the entries with values worked out from their style. The scenario registers a style
// with a life of one second and puts the box at (1, 2, 3), which is where a new text starts.
// Entries are read back from the same FloatingText object that add writes to.
struct TextScenario : Scenario {
    FloatingText& texts = FloatingText::current();
    GameObject* box = object("box");

    TextScenario() {
        box->transform().setPosition({1, 2, 3});
        texts.registerStyle("test", {.color = Color(1, 0, 0, 0.8f),
                                     .size = 20.0f,
                                     .riseSpeed = 2.0f,
                                     .life = 1.0f,
                                     .fadeStart = 0.5f});
    }
};

}  // namespace

TEST(FloatingText, RisesFadesAndIsRemovedAtTheEndOfItsLife) {
    TextScenario s;
    FloatingText::add(s.box->transform(), "+1,200", "test");
    s.box->transform().setPosition({50, 0, 0});  // the text stays where it was added
    ASSERT_EQ(s.texts.entries().size(), 1u);

    s.frames(24);  // 0.4 s: still before the fade
    const FloatingTextEntry& early = s.texts.entries().at(0);
    EXPECT_EQ(early.text, "+1,200");
    EXPECT_NEAR(early.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(early.position.y, 2.8f, 1e-3f);
    EXPECT_NEAR(early.color.a, 0.8f, 1e-5f);
    EXPECT_EQ(early.size, 20.0f);
    EXPECT_EQ(early.color.r, 1.0f);

    s.frames(21);  // 0.75 s: half way through the fade
    // Height is 2 + 2 x 0.75 = 3.5. Opacity is 0.8 x (1 - 0.25 / 0.5) = 0.4, as the fade scales
    // the style's own alpha.
    EXPECT_NEAR(s.texts.entries().at(0).position.y, 3.5f, 1e-3f);
    EXPECT_NEAR(s.texts.entries().at(0).color.a, 0.4f, 1e-3f);

    s.frames(14);  // 0.983 s
    EXPECT_EQ(s.texts.entries().size(), 1u);
    // Frame 61 is at 1.017 s, past the life of 1 s.
    s.frames(2);
    EXPECT_TRUE(s.texts.entries().empty());
}

TEST(FloatingText, AnUnknownStyleUsesTheDefaultAndIsLoggedOnce) {
    TextScenario s;
    LogCapture log;
    FloatingText::add(s.box->transform(), "$20", "fancy");
    FloatingText::add(s.box->transform(), "$30", "fancy");
    FloatingText::add(s.box->transform(), "$40", FloatingText::kDefaultStyle);
    EXPECT_EQ(log.count("unknown floating text style \"fancy\""), 1);
    ASSERT_EQ(s.texts.entries().size(), 3u);
    for (const FloatingTextEntry& e : s.texts.entries())
        EXPECT_EQ(e.style, "default");

    // Reading the life from the style keeps the test valid when the default changes.
    const float life = s.texts.style("default")->life;
    s.seconds(life + 0.05f);
    EXPECT_TRUE(s.texts.entries().empty());
}
