// Where draw calls go: an SDL renderer (a window or an offscreen surface) or nothing at all.
// Coordinates are screen pixels, y down. A call with clip rectangles draws once inside each.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/TextLayout.h"

namespace rv::platform {

class Texture;
class Font;

struct RenderVertex {
    Vec2 position;
    Vec2 uv;
};

// Four corners, in order around the quad: top-left, top-right, bottom-right, bottom-left of the image.
using RenderQuad = std::array<RenderVertex, 4>;

// No clip list means "draw unclipped"; an empty list given as clipped means "draw nothing".
struct ClipList {
    bool clipped = false;
    std::vector<ScreenRect> rects;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Output size in pixels (the window's drawable size, which follows resizing).
    virtual Int2 Size() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    // `texture` null draws a solid quad of `color`.
    virtual void DrawQuad(const std::shared_ptr<Texture>& texture, const RenderQuad& quad, Color color,
                          const ClipList& clips) = 0;
    // The text rasterised at `pixelSize` and stretched over the quad (uv ignored).
    virtual void DrawText(const Font& font, int pixelSize, const std::string& text, TextAlignment alignment,
                          const RenderQuad& quad, Color color, const ClipList& clips) = 0;
    virtual void DrawLine(Vec2 from, Vec2 to, Color color) = 0;
    // `capture`: keep this frame's pixels for SaveCapture before it is shown.
    virtual void EndFrame(bool capture) = 0;
    // Writes the last captured frame as PNG; false when there is none or it cannot be written.
    virtual bool SaveCapture(const std::filesystem::path& file) const = 0;
    virtual bool HasCapture() const = 0;
    virtual std::string Kind() const = 0;
    // False when nothing drawn would be shown or kept: the frame's drawing is skipped.
    virtual bool Draws() const { return true; }
};

}  // namespace rv::platform
