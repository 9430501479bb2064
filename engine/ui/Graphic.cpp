// Graphic: mesh caching and submission in screen pixels.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Outline.h"

namespace engine {

// Collects textured quads in local units, rebuilds them only when needed and sends them to the
// batch in screen pixels. submit asks currentMesh for the quads, which calls the subclass's
// populateMesh if the mesh is dirty or its context has changed, then applies placement and colour
// to each quad on the way out.
void UiMesh::addRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color,
                     std::shared_ptr<Texture> texture) {
    UiQuad q;
    q.corners[0] = min;
    q.corners[1] = {max.x, min.y};
    q.corners[2] = max;
    q.corners[3] = {min.x, max.y};
    q.uv[0] = {uvMin.x, uvMax.y};
    q.uv[1] = uvMax;
    q.uv[2] = {uvMax.x, uvMin.y};
    q.uv[3] = uvMin;
    q.color = color;
    q.texture = std::move(texture);
    quads.push_back(std::move(q));
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::of(gameObject());
}

void Graphic::populateMesh(UiMesh& mesh, const MeshContext&) {
    mesh.clear();
}

const UiMesh& Graphic::currentMesh() {
    RectTransform& rt = rectTransform();
    MeshContext now{rt.localRect(), rt.pixelsPerUnit()};
    // A change of scale alone doesn't force a rebuild; meshOutOfDate lets a subclass ask for one.
    bool sameRect = now.rect.min == builtFor_.rect.min && now.rect.max == builtFor_.rect.max;
    if (meshDirty_ || !sameRect || meshOutOfDate(builtFor_, now)) {
        mesh_.clear();
        populateMesh(mesh_, now);
        builtFor_ = now;
        meshDirty_ = false;
    }
    return mesh_;
}

void Graphic::submit(Batch2D& batch, float canvasAlpha) {
    const UiMesh& mesh = currentMesh();
    if (mesh.quads.empty()) return;
    RectTransform& rt = rectTransform();
    const Affine2& toScreen = rt.toScreen();
    // Colour, tint and canvas alpha are applied at each submit, not stored in the mesh, so fading
    // an element needs no rebuild.
    Color base = color_ * tint_;
    base.a *= canvasAlpha;

    auto emit = [&](const UiQuad& q, Vec2 offset, Color c) {
        Quad2D out;
        for (int i = 0; i < 4; ++i) {
            out.corners[i] = toScreen.apply(q.corners[i] + offset);
            out.uv[i] = q.uv[i];
        }
        out.color = c;
        out.texture = q.texture;
        batch.add(out);
    };

    Outline* outline = rt.outline();
    if (outline && outline->isActiveAndEnabled()) {
        Color effect = outline->effectColor;
        Vec2 d = outline->effectDistance;
        const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
        // Four shifted copies go out before the element's own quads, so they lie behind it. The
        // offset is added in local units and therefore scales with the element.
        for (const Vec2& offset : offsets) {
            for (const UiQuad& q : mesh.quads) {
                Color c = effect;
                // The outline fades with its element: effect alpha 0.5 over a base alpha of 0.5
                // and an opaque quad gives 0.25.
                c.a *= q.color.a * base.a;
                emit(q, offset, c);
            }
        }
    }
    for (const UiQuad& q : mesh.quads)
        emit(q, {0, 0}, q.color * base);
}

}  // namespace engine
