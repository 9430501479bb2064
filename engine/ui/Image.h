// Image: a graphic that draws a sprite (or a plain colour) over the element's rectangle:
// whole (simple), sliced (the sprite's border kept at one reference pixel per sprite pixel,
// the middle stretched: rounded panels at any size) or filled: horizontally, vertically or
// radially over 360 degrees, up to fillAmount (0..1) from fillOrigin. Progress bars and
// countdown rings tween fillAmount.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a radial fill starts: the middle of the bottom, right, top or left edge.
enum class RadialOrigin { Bottom, Right, Top, Left };

class Image : public Graphic {
  public:
    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite);

    ImageType type() const { return type_; }
    void setType(ImageType t);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: RadialOrigin as int.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    void setRadialOrigin(RadialOrigin origin) { setFillOrigin(static_cast<int>(origin)); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise);

    // The sprite's pixel size (zero without a sprite), for self-sizing.
    Vec2 preferredSize() const;

  protected:
    void populateMesh(UiMesh& mesh, const MeshContext& context) override;

  private:
    void addRadial(UiMesh& mesh, const UiRect& r) const;
    void addSliced(UiMesh& mesh, const UiRect& r) const;

    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace engine
