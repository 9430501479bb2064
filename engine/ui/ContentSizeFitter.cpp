// ContentSizeFitter: sizes an element to its text, row or sprite.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Takes the preferred size from the first source that applies: an enabled layout row, then a text,
// then an image. With none of them the element is left as it is.
void ContentSizeFitter::fit(RectTransform& self) const {
    Vec2 size = self.size();
    Vec2 preferred = size;
    HorizontalLayout* row = self.layoutGroup();
    if (row && row->isActiveAndEnabled()) {
        preferred = row->preferredSize();
    } else if (auto* text = dynamic_cast<Text*>(self.graphic())) {
        // The width is settled first because the text's height depends on it; with fitWidth off,
        // the height is measured at the current width.
        preferred.x = fitWidth ? text->preferredWidth() : size.x;
        preferred.y = text->preferredHeightForWidth(preferred.x);
    } else if (auto* image = dynamic_cast<Image*>(self.graphic())) {
        preferred = image->preferredSize();
    } else {
        return;
    }
    // size = anchor span x parent size + size delta
    Vec2 parentSize;
    if (Transform* parent = transform().parent()) {
        if (auto* rt = parent->gameObject().getComponent<RectTransform>()) parentSize = rt->size();
    }
    Vec2 span = self.anchorMax() - self.anchorMin();
    Vec2 delta = self.sizeDelta();
    // With an anchor span of 0.5, a parent 400 wide and a preferred width of 260, the delta is 260
    // - 200 = 60. An axis that is not fitted keeps its old delta.
    if (fitWidth) delta.x = preferred.x - span.x * parentSize.x;
    if (fitHeight) delta.y = preferred.y - span.y * parentSize.y;
    self.setSizeDelta(delta);
}

}  // namespace engine
