// The desktop window: SDL2 video with an accelerated (or software) renderer.
#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace rv::platform {

class Window {
public:
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsOpen() const { return window != nullptr; }
    // Handles window events; false once the user closed the window.
    bool PumpEvents();
    void Clear(unsigned char r, unsigned char g, unsigned char b);
    void Present();
    SDL_Renderer* Renderer() const { return renderer; }
    SDL_Window* Handle() const { return window; }

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace rv::platform
