// A tappable 3D object: a tap announces its name.
#include "ui/RayCastItem.h"

void RayCastItem::OnClick() {
    mOnClickAction.invoke(mItemName);
}
