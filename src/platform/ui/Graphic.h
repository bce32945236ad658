// Base of what a canvas draws (images, texts). A graphic with `raycastTarget` set catches
// presses: they go to the nearest widget on it or above it, or stop there.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiRect.h"

namespace rv::platform {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Cut to the masks (RectMask2D) above it; a graphic may step out of them for a while.
    bool maskable = true;
    // Set by the widget that owns this graphic for its state (hovered, pressed, disabled).
    Color tint = Color::White();

    Color DrawColor() const { return color * tint; }
    const ClipList& Clips(const UiDrawContext& context) const {
        static const ClipList NONE;
        return maskable ? context.clip : NONE;
    }
    // `rect`: this object's rectangle on the canvas.
    virtual void Draw(const UiDrawContext& context, const UiRect& rect) const = 0;
};

}  // namespace rv::platform
