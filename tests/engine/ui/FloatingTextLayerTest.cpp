// Floating texts drawn over the world: projected with the main camera, hidden behind it, and
// their elements reused as texts come and go.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/render/Camera.h"
#include "engine/text/FloatingText.h"
#include "engine/ui/FloatingTextLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

TEST(FloatingTextLayer, ShowsEachLiveTextWhereTheCameraSeesItAndReusesItsElements) {
    UiScene ui;
    engine::GameObject* eye = ui.object("Eye");
    eye->setTag("MainCamera");
    eye->addComponent<engine::Camera>();
    auto& layerRect = ui.element("Pops", nullptr, {0, 0}, {0, 0}, {720, 1280});
    auto* layer = layerRect.gameObject().addComponent<engine::FloatingTextLayer>();

    engine::FloatingText::addAt({0, 0, 10}, "+1,200", engine::FloatingText::kDefaultStyle);
    engine::FloatingText::addAt({0, 0, -10}, "behind", engine::FloatingText::kDefaultStyle);
    ui.frames(2);
    EXPECT_EQ(layer->visibleCount(), 1);
    // Straight ahead of the camera: centred on the middle of the screen.
    auto texts = layerRect.gameObject().getComponentsInChildren<engine::Text>();
    ASSERT_EQ(texts.size(), 1u);
    engine::UiSystem::current().layoutNow();
    engine::Vec2 at = engine::RectTransform::of(texts[0]->gameObject()).screenRect().center();
    EXPECT_NEAR(at.x, 360.0f, 1.0f);
    EXPECT_GT(at.y, 640.0f);  // it has begun to rise

    ui.seconds(3.0f);  // past its life: the element is kept, hidden, for the next one
    EXPECT_EQ(layer->visibleCount(), 0);
    EXPECT_FALSE(texts[0]->gameObject().activeSelf());
    engine::FloatingText::addAt({1, 0, 10}, "+50", engine::FloatingText::kDefaultStyle);
    ui.frames(1);
    EXPECT_EQ(layer->visibleCount(), 1);
    EXPECT_EQ(layerRect.gameObject().getComponentsInChildren<engine::Text>(true).size(), 1u);
}
