/*
 * Walks the children in order with a running x, pins each one's left-centre point there, then
 * writes the total back as the object's own width.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace rv::platform {

void HorizontalLayoutGroup::Layout() {
    float x = 0.0f;
    int placed = 0;
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        GameObject& child = Owner().Child(i);
        auto* rect = child.GetComponent<RectTransform>();
        if (!child.ActiveSelf() || !rect)
            continue;
        // Spacing goes before each placed child except the first, so skipped children leave no
        // gap: widths 100 and 50 with spacing 10 land at 0 and 110, total 160.
        if (placed++ > 0)
            x += spacing;
        rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
        rect->pivot = {0.0f, 0.5f};
        rect->anchoredPosition = {x, 0.0f};
        x += rect->sizeDelta.x;
    }
    if (auto* own = Owner().GetComponent<RectTransform>()) {
        // Grows from the left edge: the content's position stays its left edge's.
        own->pivot.x = 0.0f;
        own->anchorMin.x = own->anchorMax.x = 0.0f;
        own->sizeDelta.x = x;
    }
}

}  // namespace rv::platform
