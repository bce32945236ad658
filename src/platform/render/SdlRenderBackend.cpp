/*
 * Puts quads, text and lines on screen through one SDL renderer, which belongs either to a window
 * or to this object. Pictures and rasterised texts are uploaded on first draw and kept in two
 * caches; both kinds end in Geometry, which applies the clipping. BeginFrame advances the frame
 * number that text entries are stamped with, and EndFrame reads the capture, presents and then
 * evicts by those stamps. Without a renderer the size is zero and the drawing calls return early.
 */
#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/video/Window.h"

namespace rv::platform {

// The deleters serve the owned handles only; a window's renderer is held as a plain pointer and
// never comes through here.
void SdlRenderBackend::SdlDeleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}
void SdlRenderBackend::SdlDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}
void SdlRenderBackend::SdlDeleter::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

namespace {
SDL_Color ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

SDL_Rect ToSdl(const ScreenRect& r) {
    // Rounds the edges rather than the size, so touching rectangles still touch. With x 10.4 and
    // width 10.4 the edges become 10 and 21, giving width 11; rounding the width to 10 would leave
    // a one-pixel gap before a neighbour that starts at 21.
    int l = static_cast<int>(std::lround(r.x)), t = static_cast<int>(std::lround(r.y));
    int rr = static_cast<int>(std::lround(r.Right())), b = static_cast<int>(std::lround(r.Bottom()));
    return {l, t, rr - l, b - t};
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(Window& window) : renderer(window.Renderer()) {
    if (renderer)
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::SdlRenderBackend(Int2 size) : offscreen(true) {
    // The software renderer draws straight into this surface, so the surface has to live longer.
    // The member order ensures it: ownedRenderer is declared after target and is therefore
    // destroyed first.
    target.reset(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
    if (target)
        ownedRenderer.reset(SDL_CreateSoftwareRenderer(target.get()));
    renderer = ownedRenderer.get();
    if (!renderer) {
        Log::Error(std::string("Offscreen renderer cannot start: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures go before the renderer that made them.
    texts.clear();
    textures.clear();
}

Int2 SdlRenderBackend::Size() const {
    if (!renderer)
        return {0, 0};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h};
}

void SdlRenderBackend::BeginFrame(Color clear) {
    ++frame;
    if (!renderer)
        return;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_Color c = ToSdl(clear);
    // Alpha is forced to 255, so the background is opaque whatever the clear colour carries.
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer);
}

SDL_Texture* SdlRenderBackend::Upload(const std::shared_ptr<Texture>& texture) {
    // Entries are keyed by the texture's id and hold it weakly, so the cache does not keep a
    // picture alive. Failures are not stored: the next draw tries again.
    auto it = textures.find(texture->Id());
    if (it != textures.end())
        return it->second.texture.get();
    if (!texture->Surface())
        return nullptr;
    Owned<SDL_Texture> t(SDL_CreateTextureFromSurface(renderer, texture->Surface()));
    if (!t) {
        Log::Error(std::string("Texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* raw = t.get();
    textures[texture->Id()] = {texture, std::move(t)};
    return raw;
}

void SdlRenderBackend::Geometry(SDL_Texture* texture, const RenderQuad& quad, Color color,
                                const ClipList& clips) {
    SDL_Vertex v[4];
    SDL_Color c = ToSdl(color);
    // Corners on whole pixels: neighbouring quads (tiles) then share their edges exactly,
    // where fractional corners leave hairline seams between them.
    for (int i = 0; i < 4; ++i)
        v[i] = {{std::round(quad[i].position.x), std::round(quad[i].position.y)},
                c,
                {quad[i].uv.x, quad[i].uv.y}};
    // Two triangles, 0-1-2 and 2-3-0, share the diagonal, so the corners must come in order around
    // the quad.
    static const int INDICES[6] = {0, 1, 2, 2, 3, 0};
    if (!clips.clipped) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderGeometry(renderer, texture, v, 4, INDICES, 6);
        return;
    }
    // The whole quad is drawn again for each rectangle, with SDL cutting it to that area. A
    // clipped list without rectangles therefore draws nothing.
    for (const ScreenRect& r : clips.rects) {
        SDL_Rect rect = ToSdl(r);
        if (rect.w <= 0 || rect.h <= 0)
            continue;
        SDL_RenderSetClipRect(renderer, &rect);
        SDL_RenderGeometry(renderer, texture, v, 4, INDICES, 6);
    }
    // The clip is renderer state; left set, it would also cut the debug lines and overlays drawn
    // later.
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderBackend::DrawQuad(const std::shared_ptr<Texture>& texture, const RenderQuad& quad, Color color,
                                const ClipList& clips) {
    if (!renderer)
        return;
    // No texture means a plain coloured quad. A texture that could not be uploaded draws nothing
    // instead, so it does not show up as a solid block.
    SDL_Texture* t = texture ? Upload(texture) : nullptr;
    if (texture && !t)
        return;
    // A plain copy for opaque pictures: the same pixels, far cheaper on the software renderer.
    if (t)
        SDL_SetTextureBlendMode(
            t, texture->Opaque() && color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Geometry(t, quad, color, clips);
}

void SdlRenderBackend::DrawText(const Font& font, int pixelSize, const std::string& text,
                                TextAlignment alignment, const RenderQuad& quad, Color color,
                                const ClipList& clips) {
    if (!renderer || text.empty())
        return;
    // The colour is not part of the key: the same text in red and in blue uses one entry, while
    // sizes 12 and 14 need two.
    auto key = std::make_tuple(font.Id(), pixelSize, static_cast<int>(alignment), text);
    auto it = texts.find(key);
    if (it == texts.end()) {
        TTF_Font* f = font.AtSize(pixelSize);
        if (!f)
            return;
        // Alignment is a setting of the font object, so it has to be set before each rasterising.
        // It matters for text of several lines; the wrap width of 0 below breaks only at newlines.
        TTF_SetFontWrappedAlign(f, alignment == TextAlignment::left     ? TTF_WRAPPED_ALIGN_LEFT
                                   : alignment == TextAlignment::center ? TTF_WRAPPED_ALIGN_CENTER
                                                                        : TTF_WRAPPED_ALIGN_RIGHT);
        // White, tinted per draw: one texture serves every colour.
        Owned<SDL_Surface> s(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, 0));
        if (!s)
            return;
        Owned<SDL_Texture> t(SDL_CreateTextureFromSurface(renderer, s.get()));
        if (!t)
            return;
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        it = texts.emplace(key, CachedText{std::move(t), frame}).first;
    }
    it->second.lastFrame = frame;
    // The texture holds just this text, so the caller's texture coordinates are replaced by the
    // full 0..1 range, clockwise from the top-left.
    RenderQuad q = quad;
    q[0].uv = {0, 0};
    q[1].uv = {1, 0};
    q[2].uv = {1, 1};
    q[3].uv = {0, 1};
    Geometry(it->second.texture.get(), q, color, clips);
}

void SdlRenderBackend::DrawLine(Vec2 from, Vec2 to, Color color) {
    if (!renderer)
        return;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer, from.x, from.y, to.x, to.y);
}

// Texts get one frame of grace: one last drawn in frame 9 survives the end of frame 10 and is
// dropped at the end of frame 11.
void SdlRenderBackend::DropStale() {
    std::erase_if(textures, [](const auto& e) { return e.second.source.expired(); });
    // A text not drawn this frame is likely gone or changed; it is rasterised again if it comes back.
    std::erase_if(texts, [this](const auto& e) { return e.second.lastFrame + 1 < frame; });
}

void SdlRenderBackend::EndFrame(bool wantCapture) {
    if (!renderer)
        return;
    // Pixels are read before presenting, because the back buffer's content is undefined
    // afterwards. If reading fails, the previous capture is kept.
    if (wantCapture) {
        Int2 size = Size();
        Owned<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
        if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0) {
            capture = std::move(s);
        } else {
            Log::Error(std::string("Screen capture failed: ") + SDL_GetError());
        }
    }
    // Offscreen there is nothing to show; the picture stays in the target surface.
    if (!offscreen)
        SDL_RenderPresent(renderer);
    DropStale();
}

// Works on a converted copy, so the capture stays as it was and can be saved again.
bool SdlRenderBackend::SaveCapture(const std::filesystem::path& file) const {
    if (!capture)
        return false;
    // PNGs are opaque screenshots: alpha left from blending would make them look washed out.
    Owned<SDL_Surface> copy(SDL_ConvertSurfaceFormat(capture.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!copy || IMG_SavePNG(copy.get(), file.string().c_str()) != 0) {
        Log::Error("Screenshot cannot be written to '" + file.string() + "': " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace rv::platform
