// The gallery drawn for real: where the filling bar, a coloured primitive and a line of text
// must be, the picture has them (sampled pixels, not a golden image).
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiSystem.h"
#include "scenes/GalleryScene.h"
#include "scenes/GameScenes.h"
#include "support/RenderContext.h"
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
