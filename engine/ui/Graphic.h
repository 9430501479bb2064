// Graphic: the base of everything an interface element draws (images, texts, invisible touch
// areas). It builds its mesh in the element's local units when something changed, and the
// interface's render step maps it to screen pixels and submits it to Batch2D in draw order.
// Every graphic is a touch target while raycastTarget is set, whether it draws or not.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Batch2D;
class Texture;

// One textured quad (or a triangle, with the last two corners equal) in local units.
struct UiQuad {
    Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left
    Vec2 uv[4];       // v down from the top of the texture
    Color color;
    std::shared_ptr<Texture> texture;  // null: white
};

struct UiMesh {
    std::vector<UiQuad> quads;
    void clear() { quads.clear(); }
    // An axis-aligned quad with a sub-rectangle of the texture (uvMin top-left, uvMax
    // bottom-right).
    void addRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color,
                 std::shared_ptr<Texture> texture);
};

// What the mesh may depend on besides the graphic's own fields.
struct MeshContext {
    UiRect rect;                 // the element's local rectangle
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit
};

class Graphic : public Component {
  public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    // A second multiplier owned by controls (a button's pressed tint), so it never fights
    // with the colour an animator or the game sets.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }

    RectTransform& rectTransform() const;

    // The mesh must be built again before the next draw.
    virtual void setVerticesDirty() {
        meshDirty_ = true;
        ++revision_;
    }
    // The texture or material changed (a new sprite); the same as a new mesh here.
    virtual void setMaterialDirty() {
        meshDirty_ = true;
        ++revision_;
    }
    // Counts the changes of what the mesh is built from (a text's string and font settings, an
    // image's sprite), so of the content size an element fitted to it takes.
    std::uint64_t revision() const { return revision_; }

    // Builds the mesh if needed and submits it (outline first, if the element has an enabled
    // one) mapped through the element's screen placement.
    void submit(Batch2D& batch, float canvasAlpha = 1.0f);
    // The mesh as last built (for tests and effects).
    const UiMesh& mesh() const { return mesh_; }
    // Builds the mesh now if it is out of date for the element's current layout.
    const UiMesh& currentMesh();

  protected:
    Graphic() = default;

    // Fills the mesh in local units for the given rectangle. The base builds nothing.
    virtual void populateMesh(UiMesh& mesh, const MeshContext& context);
    // Whether a mesh built for `built` must be rebuilt for `now` although the rectangle is the
    // same (text picks its glyph size from the scale and follows its font's atlas).
    virtual bool meshOutOfDate(const MeshContext& /*built*/, const MeshContext& /*now*/) const {
        return false;
    }

  private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    UiMesh mesh_;
    bool meshDirty_ = true;
    std::uint64_t revision_ = 0;
    MeshContext builtFor_;
};

}  // namespace engine
