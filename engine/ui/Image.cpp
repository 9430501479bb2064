// Image: simple and filled (horizontal, vertical, radial) sprite meshes.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Texture.h"

namespace engine {

// Builds the quads for a sprite stretched whole, cut into nine parts or partly filled. The setters
// only store a value and mark the mesh dirty; the next currentMesh call runs populateMesh, which
// picks the shape from type_ and the fill fields. Fills trim the rectangle and the texture
// coordinates by the same share, so the picture is uncovered rather than squeezed.
void Image::setSprite(Sprite sprite) {
    sprite_ = std::move(sprite);
    setMaterialDirty();
}

void Image::setType(ImageType t) {
    type_ = t;
    setVerticesDirty();
}

void Image::setFillMethod(FillMethod m) {
    fillMethod_ = m;
    setVerticesDirty();
}

void Image::setFillAmount(float amount) {
    float clamped = clamp01(amount);
    // Setting the same amount again, or staying beyond a limit, causes no rebuild.
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    setVerticesDirty();
}

void Image::setFillOrigin(int origin) {
    fillOrigin_ = origin;
    setVerticesDirty();
}

void Image::setFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    setVerticesDirty();
}

Vec2 Image::preferredSize() const {
    if (!sprite_.texture) return {0, 0};
    Vec2 span = sprite_.uvMax - sprite_.uvMin;
    // The absolute value keeps the size positive for a sprite whose texture coordinates run
    // backwards.
    return {std::fabs(span.x) * static_cast<float>(sprite_.texture->width()),
            std::fabs(span.y) * static_cast<float>(sprite_.texture->height())};
}

void Image::populateMesh(UiMesh& mesh, const MeshContext& context) {
    const UiRect& r = context.rect;
    Vec2 uv0 = sprite_.uvMin, uv1 = sprite_.uvMax;
    if (type_ == ImageType::Sliced) {
        addSliced(mesh, r);
        return;
    }
    // A full fill is the plain rectangle whatever the method, so the code below handles only
    // partial amounts.
    if (type_ == ImageType::Simple || fillAmount_ >= 1.0f) {
        mesh.addRect(r.min, r.max, uv0, uv1, Color::white(), sprite_.texture);
        return;
    }
    float f = fillAmount_;
    if (f <= 0.0f) return;
    Vec2 size = r.size();
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            float du = (uv1.x - uv0.x) * f;
            // Any origin other than 1 fills from the left. From the right, a width of 200 at 0.25
            // covers x 150 to 200 and the last quarter of the u range.
            if (fillOrigin_ == 1) {
                mesh.addRect({r.max.x - size.x * f, r.min.y}, r.max, {uv1.x - du, uv0.y}, uv1,
                             Color::white(), sprite_.texture);
            } else {
                mesh.addRect(r.min, {r.min.x + size.x * f, r.max.y}, uv0, {uv0.x + du, uv1.y},
                             Color::white(), sprite_.texture);
            }
            break;
        }
        case FillMethod::Vertical: {
            float dv = (uv1.y - uv0.y) * f;
            // v runs down while y runs up, so a fill from the top keeps uv0.y and one from the
            // bottom keeps uv1.y.
            if (fillOrigin_ == 1) {
                mesh.addRect({r.min.x, r.max.y - size.y * f}, r.max, uv0, {uv1.x, uv0.y + dv},
                             Color::white(), sprite_.texture);
            } else {
                mesh.addRect(r.min, {r.max.x, r.min.y + size.y * f}, {uv0.x, uv1.y - dv}, uv1,
                             Color::white(), sprite_.texture);
            }
            break;
        }
        case FillMethod::Radial360:
            addRadial(mesh, r);
            break;
    }
}

// Nine parts: corners at their own size, edges stretched along one axis, the middle along
// both. Borders wider than the rectangle shrink in proportion.
void Image::addSliced(UiMesh& mesh, const UiRect& r) const {
    const SpriteBorder& b = sprite_.border;
    Vec2 size = r.size();
    // Borders of 30 and 30 in a width of 40 give 40/60, so each is drawn 20 wide and the middle
    // column vanishes.
    float sx =
        b.left + b.right > size.x && b.left + b.right > 0 ? size.x / (b.left + b.right) : 1.0f;
    float sy =
        b.bottom + b.top > size.y && b.bottom + b.top > 0 ? size.y / (b.bottom + b.top) : 1.0f;
    const float xs[4] = {r.min.x, r.min.x + b.left * sx, r.max.x - b.right * sx, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + b.bottom * sy, r.max.y - b.top * sy, r.max.y};
    Vec2 uv0 = sprite_.uvMin, uv1 = sprite_.uvMax;
    float tw = sprite_.texture ? static_cast<float>(sprite_.texture->width()) : 1.0f;
    float th = sprite_.texture ? static_cast<float>(sprite_.texture->height()) : 1.0f;
    // Uses the unscaled borders: a shrunken corner still shows its whole part of the sprite.
    const float us[4] = {uv0.x, uv0.x + b.left / tw, uv1.x - b.right / tw, uv1.x};
    // v runs down: the bottom row of the rectangle reads the bottom of the sprite.
    const float vs[4] = {uv1.y, uv1.y - b.bottom / th, uv0.y + b.top / th, uv0.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Drops parts without area; a sprite with no border leaves just the middle one.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            mesh.addRect({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row + 1]},
                         {us[col + 1], vs[row]}, Color::white(), sprite_.texture);
        }
    }
}

// A fan from the centre over the swept part of the rectangle's outline. Angles are taken in
// the rectangle's normalised square, so the filled area is proportional at each quarter.
void Image::addRadial(UiMesh& mesh, const UiRect& r) const {
    static constexpr float kStartAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = kStartAngle[std::clamp(fillOrigin_, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise fill sweeps towards negative angles.
    float sweep = 360.0f * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
    float end = start + sweep;

    std::vector<float> angles{start};
    // Corners of the square lie at 45 + 90k degrees; add those strictly inside the sweep.
    float lo = std::min(start, end), hi = std::max(start, end);
    std::vector<float> corners;
    // Starts at the first corner angle not below lo. From the top, clockwise at 0.5, the sweep
    // runs from 90 to -90 and finds -45 and 45.
    for (float a = std::ceil((lo - 45.0f) / 90.0f) * 90.0f + 45.0f; a < hi; a += 90.0f) {
        // A corner exactly on lo is already an end of the sweep; adding it again would give a
        // triangle without area.
        if (a > lo) corners.push_back(a);
    }
    // Corners were gathered in rising order, but the fan must follow the sweep: the example
    // becomes 90, 45, -45, -90, three triangles.
    if (sweep < 0) std::reverse(corners.begin(), corners.end());
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(end);

    Vec2 center = r.center(), half = r.size() * 0.5f;
    Vec2 uv0 = sprite_.uvMin, uv1 = sprite_.uvMax;
    auto point = [&](float degrees) {
        float rad = degrees * kDegToRad;
        float c = std::cos(rad), s = std::sin(rad);
        // Pushes the point from the unit circle out to the square's edge: 45 degrees gives (1, 1).
        // The larger of the two is at least about 0.7, so the division can't hit zero.
        float t = 1.0f / std::max(std::fabs(c), std::fabs(s));
        return Vec2{c * t, s * t};
    };
    auto toLocal = [&](Vec2 n) { return Vec2{center.x + n.x * half.x, center.y + n.y * half.y}; };
    // Maps -1..1 to the sprite's range with v flipped: n.y = -1 reads uv1.y, the sprite's bottom.
    auto toUv = [&](Vec2 n) {
        return Vec2{uv0.x + (uv1.x - uv0.x) * (n.x + 1.0f) * 0.5f,
                    uv1.y + (uv0.y - uv1.y) * (n.y + 1.0f) * 0.5f};
    };
    // With the corners included, both points of a pair lie on the same side of the square, so the
    // triangle's straight outer edge follows the rectangle instead of cutting a corner.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = point(angles[i]), b = point(angles[i + 1]);
        UiQuad q;
        q.corners[0] = center;
        q.corners[1] = toLocal(a);
        q.corners[2] = toLocal(b);
        q.corners[3] = q.corners[2];
        q.uv[0] = toUv({0, 0});
        q.uv[1] = toUv(a);
        q.uv[2] = toUv(b);
        q.uv[3] = q.uv[2];
        q.texture = sprite_.texture;
        mesh.quads.push_back(std::move(q));
    }
}

}  // namespace engine
