// Base of everything drawn in the world: sorting layer and order, a material, and how it
// reacts to sprite masks. Sorting is by layer, then order; equal keys keep scene order.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Material.h"

namespace rv::platform {

class Renderer : public Component {
public:
    enum class MaskInteraction { none, visibleInsideMask, visibleOutsideMask };

    Renderer() = default;
    // A copy shares the shared material and gets its own copy of an own material.
    Renderer(const Renderer& other);

    // Null means the default sprite material.
    const std::shared_ptr<Material>& SharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own material: the shared one is copied on first use, so changing its
    // keywords or colour changes this renderer only.
    Material& GetMaterial();

    virtual void Draw(DrawContext& context) const = 0;
    // World-space axis-aligned bounds; false when the renderer has no extent.
    virtual bool Bounds(Vec2& min, Vec2& max) const = 0;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::none;

protected:
    // `base` tinted by the material and its keyword effects.
    Color FinalColor(Color base, double now) const;
    const ClipList* ClipsFor(const DrawContext& context) const;

private:
    std::shared_ptr<Material> material;
    bool ownsMaterial = false;
};

}  // namespace rv::platform
