// Merging still meshes: nothing is lost or recoloured, and only what was meant to be merged is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture.h"
#include "support/Scenario.h"

using namespace engine;

namespace {
// Each call builds its own unit box, so pieces never share a mesh. The position is local to the
// parent, and a null material is passed on as it is.
MeshRenderer* Piece(Scenario& s, Transform* parent, Vec3 at, std::shared_ptr<Material> material) {
    GameObject* o = s.object("Piece", parent);
    o->transform().setLocalPosition(at);
    return o->addComponent<MeshRenderer>(Primitives::box({1, 1, 1}), std::move(material));
}

// Looks only at the roots of the active scene and picks them by name, so a batch placed under a
// parent would not be found.
std::vector<MeshRenderer*> Batches(Scenario& s) {
    std::vector<MeshRenderer*> out;
    for (const auto& root : s.world.scenes().activeScene().roots())
        if (root->name() == "StaticBatch") out.push_back(root->getComponent<MeshRenderer>());
    return out;
}
}  // namespace

TEST(StaticBatch, KeepsEveryTriangleWithItsColourPlaceAndMaterialKind) {
    Scenario s;
    GameObject* level = s.object("Level");
    // The offset makes local and world positions differ, which the bounds checks at the end rely
    // on.
    level->transform().setPosition({0, 0, 5});
    const Color red = Color::rgb255(200, 40, 40), blue = Color::rgb255(40, 40, 200);
    auto glow = Material::make(Color::rgb255(250, 240, 100), true);
    auto glass = Material::make(Color{1, 1, 1, 0.5f});
    glass->transparent = true;
    auto painted = Material::make(Color::white());
    painted->texture = Texture::fromRgba(1, 1, std::vector<std::uint8_t>(4, 255));
    // Two lit colours share a batch; unlit, blended and textured ones get their own; the far
    // piece lies in another ground square.
    std::vector<MeshRenderer*> merged = {
        Piece(s, &level->transform(), {0, 0, 0}, Material::make(red)),
        Piece(s, &level->transform(), {3, 0, 0}, Material::make(blue)),
        Piece(s, &level->transform(), {0, 2, 0}, glow),
        Piece(s, &level->transform(), {0, 4, 0}, glass),
        Piece(s, &level->transform(), {0, 6, 0}, painted),
        Piece(s, &level->transform(), {250, 0, 0}, nullptr)};
    // Left alone: a switched-off renderer and one under an inactive object.
    MeshRenderer* off = Piece(s, &level->transform(), {5, 0, 0}, Material::make(red));
    // Its flag is false whether or not it is merged, so the merged count and the triangle total
    // are what show that it was skipped.
    off->setEnabled(false);
    GameObject* hidden = s.object("Hidden", &level->transform());
    MeshRenderer* asleep = Piece(s, &hidden->transform(), {6, 0, 0}, Material::make(red));
    // Deactivating the object leaves the renderer's own flag true, which is why asleep can still
    // be expected enabled at the end.
    hidden->setActive(false);
    const std::size_t perBox = Primitives::box({1, 1, 1})->triangleCount();

    // With squares of 100, the piece at x = 250 falls apart from those at 0 and 3. Six pieces give
    // five batches: red with blue, glow, glass, painted, and the far one.
    const StaticBatch::Result result = StaticBatch::combine({level}, 100.0f);

    EXPECT_EQ(result.merged, 6);
    EXPECT_EQ(result.batches, 5);
    std::vector<MeshRenderer*> batches = Batches(s);
    ASSERT_EQ(batches.size(), 5u);
    std::size_t triangles = 0;
    int unlit = 0, transparent = 0, textured = 0;
    bool sawRed = false, sawBlue = false;
    for (MeshRenderer* b : batches) {
        triangles += b->mesh->triangleCount();
        // The flags add up as 0 or 1, so each total is a number of batches.
        unlit += b->material->unlit;
        transparent += b->material->transparent;
        // Compares pointers: the batch must keep the very texture object of its source.
        textured += b->material->texture == painted->texture;
        EXPECT_EQ(b->material->color, Color::white()) << "colours live in the vertices";
        for (const MeshVertex& v : b->mesh->vertices()) {
            // The tolerance leaves room for small differences in shade. Red and blue lie 160 of
            // 255 apart in both channels compared, so one cannot pass for the other.
            sawRed |= std::abs(v.color.r - red.r) < 0.08f && std::abs(v.color.b - red.b) < 0.08f;
            sawBlue |= std::abs(v.color.b - blue.b) < 0.08f && std::abs(v.color.r - blue.r) < 0.08f;
        }
    }
    // A lost or doubled box, or one of the two skipped pieces, would change this total.
    EXPECT_EQ(triangles, perBox * 6);
    EXPECT_EQ(unlit, 1);
    EXPECT_EQ(transparent, 1);
    EXPECT_EQ(textured, 1);
    EXPECT_TRUE(sawRed && sawBlue);
    // The far box lands in its own square, in world space (the level's offset applied).
    const auto far = std::find_if(batches.begin(), batches.end(),
                                  [](MeshRenderer* b) { return b->mesh->boundsMin().x > 200; });
    // Must stop the test on failure, since the iterator is dereferenced next.
    ASSERT_NE(far, batches.end());
    // The box reaches half a unit each way from z = 5, so it starts at 4.5; without the level's
    // offset it would start at -0.5.
    EXPECT_NEAR((*far)->mesh->boundsMin().z, 4.5f, 1e-3f);
    EXPECT_NEAR((*far)->mesh->boundsMax().x, 250.5f, 1e-3f);

    // The sources are switched off so that they are not drawn a second time along with their
    // batch.
    for (MeshRenderer* r : merged)
        EXPECT_FALSE(r->enabled());
    EXPECT_FALSE(off->enabled());
    EXPECT_TRUE(asleep->enabled()) << "an inactive object's renderer is not merged";
}
