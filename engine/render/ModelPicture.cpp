// Drawing meshes into a picture on the CPU: an orthographic z-buffered fill of every face.
#include "engine/render/ModelPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
struct Corner {
    // Smaller depth is nearer to the viewer.
    Vec3 at;  // picture x, y (from the top) and depth
    Color color;
};
struct Face {
    Corner c[3];
};

// Walks the object tree depth first and adds each face that looks at the viewer, already lit and
// projected but still in world-sized units; draw scales it to pixels later. An inactive object
// cuts off its whole subtree.
void collect(const GameObject& o, const Mat4& toRoot, const PictureView& view, Vec3 right,
             std::vector<Face>& out) {
    if (!o.activeInHierarchy()) return;
    for (MeshRenderer* r : o.getComponents<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh) continue;
        // From mesh space to the world and then into the root's frame, so where the root stands or
        // how it is turned does not change the picture.
        const Mat4 model = toRoot.timesAffine(r->transform().localToWorldMatrix());
        const Material fallback;
        const Material& material = r->material ? *r->material : fallback;
        const auto& v = r->mesh->vertices();
        const auto& idx = r->mesh->indices();
        // The bound drops an incomplete triple at the end and skips an empty index list.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec3 p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = model.transformPoint(v[idx[i + k]].position);
            const Vec3 n = Vec3::cross(p[1] - p[0], p[2] - p[0]).normalized();
            // Faces are clockwise from the front: their normal points at the viewer.
            if (Vec3::dot(n, view.forward) >= 0.0f) continue;
            // With a unit toLight, a face turned away from the light keeps 0.55 and one square to
            // it reaches 1.05, which the clamp below cuts at full brightness. A dot product of 0.5
            // gives 0.8.
            const float light =
                material.unlit ? 1.0f : 0.55f + 0.5f * std::max(0.0f, Vec3::dot(n, view.toLight));
            Face f;
            for (int k = 0; k < 3; ++k) {
                Color c = v[idx[i + k]].color * material.color;
                c = {std::min(1.0f, c.r * light), std::min(1.0f, c.g * light),
                     std::min(1.0f, c.b * light), c.a};
                // Height along up is negated because picture rows count downward from the top.
                f.c[k] = {{Vec3::dot(p[k], right), -Vec3::dot(p[k], view.up),
                           Vec3::dot(p[k], view.forward)},
                          c};
            }
            out.push_back(f);
        }
    }
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        collect(o.transform().child(i)->gameObject(), toRoot, view, right, out);
}

// Twice the signed area of the triangle a, b, (x, y): zero on the line through a and b, with
// opposite signs on its two sides.
float edge(Vec3 a, Vec3 b, float x, float y) {
    return (x - a.x) * (b.y - a.y) - (y - a.y) * (b.x - a.x);
}
}  // namespace

std::vector<std::uint8_t> ModelPicture::draw(const GameObject& root, const PictureView& view) {
    const int w = view.width, h = view.height;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    const Vec3 forward = view.forward.normalized();
    PictureView v = view;
    v.forward = forward;
    // Right and up are rebuilt square to forward, so view.up only has to be roughly upright, but
    // it must not be parallel to forward. With forward -x and up +y, right comes out as +z.
    const Vec3 right = Vec3::cross(view.up, forward).normalized();
    v.up = Vec3::cross(forward, right);
    std::vector<Face> faces;
    collect(root, root.transform().worldToLocalMatrix(), v, right, faces);
    // Without faces the bounds below would keep their extreme starting values, so the clear
    // picture is returned here.
    if (faces.empty() || w <= 0 || h <= 0) return rgba;

    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Face& f : faces)
        for (const Corner& c : f.c) {
            x0 = std::min(x0, c.at.x), x1 = std::max(x1, c.at.x);
            y0 = std::min(y0, c.at.y), y1 = std::max(y1, c.at.y);
        }
    const float usableW = static_cast<float>(w) - 2.0f * view.margin;
    const float usableH = static_cast<float>(h) - 2.0f * view.margin;
    // One scale for both axes keeps the proportions, and the tighter axis decides. In a 256 by 128
    // picture with margin 6, a drawing 4 wide and 1.5 high gets min(244 / 4, 116 / 1.5) = 61. The
    // small floor avoids dividing by zero for a drawing with no extent.
    const float scale =
        std::min(usableW / std::max(x1 - x0, 1e-4f), usableH / std::max(y1 - y0, 1e-4f));
    // Centres the scaled drawing; in that example it starts 6 pixels from the left and 18.25 from
    // the top.
    const float offX = (static_cast<float>(w) - (x1 - x0) * scale) * 0.5f - x0 * scale;
    const float offY = (static_cast<float>(h) - (y1 - y0) * scale) * 0.5f - y0 * scale;

    std::vector<float> depth(static_cast<std::size_t>(w) * h, std::numeric_limits<float>::max());
    for (Face f : faces) {
        for (Corner& c : f.c)
            c.at = {c.at.x * scale + offX, c.at.y * scale + offY, c.at.z};
        const float area = edge(f.c[0].at, f.c[1].at, f.c[2].at.x, f.c[2].at.y);
        // A face with almost no area on the picture covers nothing and would make the divisions by
        // area below blow up.
        if (std::fabs(area) < 1e-6f) continue;
        const int minX = std::max(
            0, static_cast<int>(std::floor(std::min({f.c[0].at.x, f.c[1].at.x, f.c[2].at.x}))));
        const int maxX = std::min(
            w - 1, static_cast<int>(std::ceil(std::max({f.c[0].at.x, f.c[1].at.x, f.c[2].at.x}))));
        const int minY = std::max(
            0, static_cast<int>(std::floor(std::min({f.c[0].at.y, f.c[1].at.y, f.c[2].at.y}))));
        const int maxY = std::min(
            h - 1, static_cast<int>(std::ceil(std::max({f.c[0].at.y, f.c[1].at.y, f.c[2].at.y}))));
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Each weight is the share of the area opposite its corner. Dividing by the signed
                // area makes all three positive inside the face for either winding.
                const float b0 = edge(f.c[1].at, f.c[2].at, px, py) / area;
                const float b1 = edge(f.c[2].at, f.c[0].at, px, py) / area;
                const float b2 = 1.0f - b0 - b1;
                if (b0 < 0 || b1 < 0 || b2 < 0) continue;
                const float z = b0 * f.c[0].at.z + b1 * f.c[1].at.z + b2 * f.c[2].at.z;
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                // At equal depth the face collected first stays.
                if (z >= depth[i]) continue;
                depth[i] = z;
                const Color c{b0 * f.c[0].color.r + b1 * f.c[1].color.r + b2 * f.c[2].color.r,
                              b0 * f.c[0].color.g + b1 * f.c[1].color.g + b2 * f.c[2].color.g,
                              b0 * f.c[0].color.b + b1 * f.c[1].color.b + b2 * f.c[2].color.b, 1};
                std::uint8_t* p = &rgba[i * 4];
                p[0] = Color::toByte(c.r), p[1] = Color::toByte(c.g), p[2] = Color::toByte(c.b);
                // Drawn pixels are opaque whatever the material's alpha, and the outline pass
                // relies on this byte to tell them from clear ones.
                p[3] = 255;
            }
    }
    // The outline: clear pixels touching a drawn one.
    std::vector<std::uint8_t> drawn(static_cast<std::size_t>(w) * h);
    // Recorded before any outline pixel is written; testing the picture itself would let the
    // outline grow from its own pixels.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        drawn[i] = rgba[i * 4 + 3] != 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (drawn[i]) continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // The limit of 5 rounds the 5 by 5 neighbourhood: an offset of (2, 1) counts,
                    // while the corner (2, 2) gives 8 and does not. The range checks come first so
                    // that drawn is not read outside the picture.
                    near = nx >= 0 && ny >= 0 && nx < w && ny < h && dx * dx + dy * dy <= 5 &&
                           drawn[static_cast<std::size_t>(ny) * w + nx];
                }
            if (!near) continue;
            std::uint8_t* p = &rgba[i * 4];
            p[0] = Color::toByte(view.outline.r), p[1] = Color::toByte(view.outline.g);
            p[2] = Color::toByte(view.outline.b), p[3] = Color::toByte(view.outline.a);
        }
    return rgba;
}

}  // namespace engine
