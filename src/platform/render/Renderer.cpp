/*
 * Keeps the material and mask state that concrete renderers draw with. A material is either shared
 * or owned, and ownsMaterial decides whether copying the renderer or asking for a writable
 * material has to clone it.
 */
#include "platform/render/Renderer.h"

namespace rv::platform {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      maskInteraction(other.maskInteraction),
      material(other.ownsMaterial && other.material ? std::make_shared<Material>(*other.material)
                                                    : other.material),
      ownsMaterial(other.ownsMaterial) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    material = std::move(value);
    ownsMaterial = false;
}

Material& Renderer::GetMaterial() {
    // Cloning happens once; later calls return the same object, so earlier changes persist until
    // SetSharedMaterial replaces it. Without any material a default one is made.
    if (!ownsMaterial) {
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        ownsMaterial = true;
    }
    return *material;
}

Color Renderer::FinalColor(Color base, double now) const {
    if (!material)
        return base;
    Color c = base * material->color;
    c.a *= material->EffectAlpha(now);
    return c;
}

const ClipList* Renderer::ClipsFor(const DrawContext& context) const {
    // Static, so the returned pointer outlives the call; the other two point into the context and
    // are valid only as long as it is.
    static const ClipList NONE;
    switch (maskInteraction) {
        case MaskInteraction::visibleInsideMask:
            return &context.insideMasks;
        case MaskInteraction::visibleOutsideMask:
            return &context.outsideMasks;
        case MaskInteraction::none:
            break;
    }
    return &NONE;
}

}  // namespace rv::platform
