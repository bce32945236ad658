// A sprite (or a plain rectangle of `color` without one) stretched over the object's
// rectangle. A filled image shows `fillAmount` of itself from one edge: bars and gauges.
#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace rv::platform {

class Image final : public ComponentOf<Image, Graphic> {
public:
    enum class Type { simple, filled };
    enum class FillMethod { horizontal, vertical };
    enum class FillOrigin { start, end };  // start: left or bottom; end: right or top

    std::shared_ptr<Sprite> sprite;
    Type type = Type::simple;
    FillMethod fillMethod = FillMethod::horizontal;
    FillOrigin fillOrigin = FillOrigin::start;
    float fillAmount = 1.0f;

    void Draw(const UiDrawContext& context, const UiRect& rect) const override;
};

}  // namespace rv::platform
