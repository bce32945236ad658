// The desktop window: SDL2 video with an accelerated (or software) renderer. Resizable; the
// renderer's output follows the window's size.
#pragma once

#include <memory>
#include <string>

#include "platform/math/Int2.h"

struct SDL_Window;
struct SDL_Renderer;

namespace rv::platform {

class Window {
public:
    Window(const std::string& title, int width, int height, bool vsync = true);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsOpen() const { return window && renderer; }
    // Handles window events; false once the user closed the window. (Input does this when it runs.)
    bool PumpEvents();
    void Clear(unsigned char r, unsigned char g, unsigned char b);
    void Present();
    // Drawable size in pixels.
    Int2 Size() const;
    // Between a window and the whole desktop (F11); false when the system refuses.
    bool ToggleFullscreen();
    bool IsFullscreen() const;
    SDL_Renderer* Renderer() const { return renderer.get(); }
    SDL_Window* Handle() const { return window.get(); }

private:
    struct Deleter {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
    };
    bool videoStarted = false;
    std::unique_ptr<SDL_Window, Deleter> window;
    std::unique_ptr<SDL_Renderer, Deleter> renderer;
};

}  // namespace rv::platform
