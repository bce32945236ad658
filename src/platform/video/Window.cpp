#include "platform/video/Window.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace rv::platform {

void Window::Deleter::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}
void Window::Deleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

Window::Window(const std::string& title, int width, int height, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL video cannot start: ") + SDL_GetError());
        return;
    }
    videoStarted = true;
    window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        Log::Error(std::string("Window cannot open: ") + SDL_GetError());
        return;
    }
    renderer.reset(SDL_CreateRenderer(window.get(), -1,
                                      SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
    // Without an accelerated renderer the software one is tried, and that fallback asks for no
    // vsync.
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer)
        Log::Error(std::string("Renderer cannot start: ") + SDL_GetError());
}

Window::~Window() {
    // Teardown reverses creation: the renderer draws into the window, and both need the video
    // subsystem.
    renderer.reset();
    window.reset();
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents() {
    SDL_Event e;
    // The result is not stored: the queue is drained, and only the call that meets SDL_QUIT
    // reports it.
    bool open = window != nullptr;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT)
            open = false;
    return open;
}

void Window::Clear(unsigned char r, unsigned char g, unsigned char b) {
    if (!renderer)
        return;
    SDL_SetRenderDrawColor(renderer.get(), r, g, b, 255);
    SDL_RenderClear(renderer.get());
}

void Window::Present() {
    if (renderer)
        SDL_RenderPresent(renderer.get());
}

Int2 Window::Size() const {
    int w = 0, h = 0;
    if (renderer)
        SDL_GetRendererOutputSize(renderer.get(), &w, &h);
    return {w, h};
}

}  // namespace rv::platform

namespace rv::platform {

bool Window::ToggleFullscreen() {
    if (!window)
        return false;
    const Uint32 next = IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window.get(), next) != 0) {
        Log::Warning(std::string("Fullscreen refused: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Window::IsFullscreen() const {
    return window && (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace rv::platform
