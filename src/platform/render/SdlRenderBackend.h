// Draws with an SDL_Renderer: a window's (not owned) or a software renderer on a surface of
// its own (offscreen: needs no video driver, used for headless screenshots).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rv::platform {

class Window;

class SdlRenderBackend final : public RenderBackend {
public:
    // Draws into the window's renderer; the window must outlive the backend.
    explicit SdlRenderBackend(Window& window);
    // Draws into a surface of its own of `size` pixels.
    explicit SdlRenderBackend(Int2 size);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // False when the renderer could not be made (the backend then draws nothing).
    bool Ok() const { return renderer != nullptr; }
    Int2 Size() const override;
    void BeginFrame(Color clear) override;
    void DrawQuad(const std::shared_ptr<Texture>& texture, const RenderQuad& quad, Color color,
                  const ClipList& clips) override;
    void DrawText(const Font& font, int pixelSize, const std::string& text, TextAlignment alignment,
                  const RenderQuad& quad, Color color, const ClipList& clips) override;
    void DrawLine(Vec2 from, Vec2 to, Color color) override;
    void EndFrame(bool capture) override;
    bool SaveCapture(const std::filesystem::path& file) const override;
    bool HasCapture() const override { return capture != nullptr; }
    std::string Kind() const override { return offscreen ? "offscreen" : "window"; }

private:
    struct SdlDeleter {
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Surface* s) const;
        void operator()(SDL_Texture* t) const;
    };
    template <class T>
    using Owned = std::unique_ptr<T, SdlDeleter>;
    struct CachedTexture {
        std::weak_ptr<Texture> source;
        Owned<SDL_Texture> texture;
    };
    struct CachedText {
        Owned<SDL_Texture> texture;
        uint64_t lastFrame = 0;
    };

    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    void Geometry(SDL_Texture* texture, const RenderQuad& quad, Color color, const ClipList& clips);
    void DropStale();

    Owned<SDL_Surface> target;          // offscreen only
    Owned<SDL_Renderer> ownedRenderer;  // offscreen only
    SDL_Renderer* renderer = nullptr;
    bool offscreen = false;
    uint64_t frame = 0;
    std::map<uint64_t, CachedTexture> textures;
    std::map<std::tuple<uint64_t, int, int, std::string>, CachedText> texts;
    Owned<SDL_Surface> capture;
};

}  // namespace rv::platform
