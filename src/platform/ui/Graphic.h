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
    // Set by the widget that owns this graphic for its state (hovered, pressed, disabled).
    Color tint = Color::White();

    Color DrawColor() const { return color * tint; }
    // `rect`: this object's rectangle on the canvas.
    virtual void Draw(const UiDrawContext& context, const UiRect& rect) const = 0;
};

}  // namespace rv::platform
