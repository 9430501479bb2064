// Gathering small moving meshes into one draw per material kind: nothing is lost, recoloured or
// left where it was, and what must keep its own draw does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/render/DynamicBatch.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
bool Near(Vec3 a, Vec3 b) {
    return (a - b).length() < 1e-4f;
}
}  // namespace

TEST(DynamicBatch, KeepsEveryTriangleWithItsColourPlaceAndMaterialKind) {
    // A wheel-sized piece of two colours, turned a quarter about z and moved, as a car's wheel is.
    MeshBuilder wheel;
    wheel.append(*Primitives::cylinder(0.4f, 0.3f, 12, Color::rgb255(35, 35, 38)),
                 Mat4::identity());
    wheel.append(*Primitives::cylinder(0.22f, 0.32f, 6, Color::rgb255(190, 190, 195)),
                 Mat4::identity());
    const auto wheelMesh = wheel.build();
    const auto box = Primitives::box({1, 1, 1}, Color::rgb255(200, 100, 50));
    const Color tint = Color::rgb255(255, 128, 255);
    auto painted = Material::make(Color::white());
    painted->texture = Texture::fromRgba(1, 1, std::vector<std::uint8_t>(4, 255));
    const Mat4 turned = Mat4::trs({2, 0.4f, 1}, Quat::euler(0, 0, 90), Vec3::one());

    DynamicBatch batch;
    batch.add(*wheelMesh, Material::make(tint).get(), turned);
    batch.add(*box, nullptr, Mat4::translation({0, 5, 0}));
    batch.add(*box, Material::make(Color::white(), true).get(), Mat4::identity());
    batch.add(*box, painted.get(), Mat4::identity());

    // Lit plain colours share a kind whatever their colour; unlit and textured get their own.
    ASSERT_EQ(batch.kinds().size(), 3u);
    const DynamicBatch::Kind& lit = batch.kinds()[0];
    EXPECT_FALSE(lit.unlit);
    EXPECT_EQ(lit.texture, nullptr);
    EXPECT_EQ(lit.indices.size() / 3, wheelMesh->triangleCount() + box->triangleCount());
    EXPECT_TRUE(batch.kinds()[1].unlit);
    EXPECT_EQ(batch.kinds()[2].texture, painted->texture);

    // Every vertex of the wheel is where its transform puts it, its normal turned with it, its
    // colour the vertex's times the material's; the plain box keeps its own colour.
    for (std::size_t i = 0; i < wheelMesh->vertices().size(); ++i) {
        const MeshVertex& from = wheelMesh->vertices()[i];
        const MeshVertex& to = lit.vertices[i];
        EXPECT_TRUE(Near(to.position, turned.transformPoint(from.position))) << i;
        EXPECT_TRUE(Near(to.normal, turned.transformDirection(from.normal))) << i;
        EXPECT_EQ(to.color, from.color * tint) << i;
    }
    const MeshVertex& boxCorner = lit.vertices[wheelMesh->vertices().size()];
    EXPECT_EQ(boxCorner.color, box->vertices()[0].color);
    EXPECT_TRUE(Near(boxCorner.position, box->vertices()[0].position + Vec3{0, 5, 0}));
    // The box's triangles index its own vertices, after the wheel's.
    for (std::size_t i = wheelMesh->indices().size(); i < lit.indices.size(); ++i)
        EXPECT_GE(lit.indices[i], wheelMesh->vertices().size());

    // The next frame starts empty and gathers the wheel where it has turned to since.
    batch.clear();
    const Mat4 further = Mat4::trs({2, 0.4f, 1}, Quat::euler(30, 0, 90), Vec3::one());
    batch.add(*wheelMesh, Material::make(tint).get(), further);
    std::size_t filled = 0;
    for (const DynamicBatch::Kind& k : batch.kinds())
        filled += !k.indices.empty();
    EXPECT_EQ(filled, 1u);
    EXPECT_TRUE(Near(batch.kinds()[0].vertices[0].position,
                     further.transformPoint(wheelMesh->vertices()[0].position)));
}

TEST(DynamicBatch, TakesOnlySmallOpaqueMeshes) {
    auto glass = Material::make(Color{1, 1, 1, 0.5f});
    glass->transparent = true;
    auto meshOf = [](std::size_t vertices) {
        return std::make_shared<Mesh>(std::vector<MeshVertex>(vertices),
                                      std::vector<std::uint32_t>{0, 1, 2});
    };
    const struct {
        std::size_t vertices;
        std::shared_ptr<Material> material;
        bool taken;
    } cases[] = {
        {24, Material::make(Color::white()), true},
        {24, nullptr, true},
        {24, glass, false},  // blended meshes keep their order
        {DynamicBatch::kMaxVertices, Material::make(Color::white(), true), true},
        {DynamicBatch::kMaxVertices + 1, Material::make(Color::white()), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DynamicBatch::accepts(*meshOf(c.vertices), c.material.get()), c.taken)
            << c.vertices << " vertices";
}
