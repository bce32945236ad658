/*
 * Turns each draw request into a Call record, appended to one list in arrival order that grows
 * until BeginFrame empties it.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/render/Texture.h"

namespace rv::platform {

void NullRenderBackend::DrawQuad(const std::shared_ptr<Texture>& texture, const RenderQuad& quad, Color color,
                                 const ClipList& clips) {
    // A null texture, meaning a solid quad, is recorded with an empty name.
    calls.push_back({Call::Kind::quad, texture ? texture->Name() : "", quad, {}, {}, color, clips});
}

void NullRenderBackend::DrawText(const Font&, int, const std::string& text, TextAlignment,
                                 const RenderQuad& quad, Color color, const ClipList& clips) {
    calls.push_back({Call::Kind::text, text, quad, {}, {}, color, clips});
}

void NullRenderBackend::DrawLine(Vec2 from, Vec2 to, Color color) {
    calls.push_back({Call::Kind::line, "", {}, from, to, color, {}});
}

}  // namespace rv::platform
