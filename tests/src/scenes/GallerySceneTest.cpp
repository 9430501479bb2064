// The gallery drawn for real: where the filling bar, a coloured primitive and a line of text
// must be, the picture has them (sampled pixels, not a golden image); and its sound buttons
// speak both interface languages within their faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ProceduralClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FileIO.h"
#include "engine/text/Localization.h"
#include "engine/text/TermTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scenes/GalleryScene.h"
#include "scenes/GameScenes.h"
#include "support/RenderContext.h"
#include "support/Scenario.h"
#include "ui/kit/UiKit.h"

namespace {
// Pixels inside [x0, x1) x [y0, y1) (bottom-left origin) that the predicate accepts.
template <class F>
int countPixels(const RenderContext& ctx, int x0, int y0, int x1, int y1, F&& accept) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            n += accept(ctx.at(x, y)) ? 1 : 0;
    }
    return n;
}
}  // namespace

TEST(GalleryScene, DrawsTheBarAPrimitiveAndText) {
    std::string reason;
    auto ctx = RenderContext::open(360, 640, &reason);
    if (!ctx) GTEST_SKIP() << "no video: " << reason;
    engine::World& world = ctx->scenario.world;
    engine::UiSystem::current();
    engine::AudioSystem::install(world, {.headless = true});
    RegisterGameScenes(world);
    world.scenes().loadSceneAsync(kGallerySceneName);
    ctx->draw(30);  // half a second: the bar has filled part of the way

    // Half-size screen: the bar's track spans x 30..330 with its middle at y 531.
    EXPECT_TRUE(ctx->at(34, 531).near(UiKit::Palette::kAccent, 12)) << ctx->at(34, 531);
    EXPECT_TRUE(ctx->at(326, 531).near(UiKit::Palette::kSurface, 12)) << ctx->at(326, 531);
    // The title's white letters in the header.
    int letters = countPixels(*ctx, 60, 590, 300, 625,
                              [](const Pixel& p) { return p.r > 220 && p.g > 220 && p.b > 220; });
    EXPECT_GT(letters, 150);
    // The red car on the road below the middle of the picture.
    int red = countPixels(*ctx, 100, 150, 260, 350,
                          [](const Pixel& p) { return p.r > 150 && p.g < 70 && p.b < 70; });
    EXPECT_GT(red, 400);
}

// A clip added to the game without words for its button would show the bare term, and a long
// translation would run over the button's rounded ends; neither shows up anywhere else.
TEST(GalleryScene, EverySoundButtonHasItsLabelInBothLanguagesAndItFits) {
    std::vector<std::string> problems;
    const engine::TermTable table = engine::TermTable::parse(
        engine::FileIO::readAsset(engine::Localization::kTermsFile).value_or(""), problems);
    ASSERT_GT(table.size(), 0u);
    for (const char* language : {"English", "Chinese"}) {
        engine::Localization::setCurrentLanguage(language);
        Scenario s;
        engine::UiSystem::current();
        engine::AudioSystem::install(s.world, {.headless = true});
        BuildGallery(s.world.scenes().activeScene());
        s.frames(1);
        for (const auto& entry : ProceduralClips::all()) {
            const std::string& name = entry.first;
            const std::string term = GallerySoundTerm(name);
            const std::string* words = table.text(term, language);
            ASSERT_NE(words, nullptr) << term << " has no " << language;
            engine::GameObject* face = s.world.find("Play " + name);
            ASSERT_NE(face, nullptr) << name;
            engine::Text* label = UiKit::ButtonLabel(*face->getComponent<engine::Button>());
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->text(), *words) << name;
            const float width = engine::RectTransform::of(*face).sizeDelta().x;
            EXPECT_LE(label->preferredWidth(), width - 20.0f) << language << " " << *words;
        }
    }
    engine::Localization::reset();
}
