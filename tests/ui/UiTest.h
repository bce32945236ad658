// A headless engine with a null output of a known size, a canvas, widgets placed in code,
// and scripted mouse and touch input in output pixels.
#pragma once

#include <SDL_events.h>

#include <utility>

#include "platform/input/Input.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace rv::test {

class UiTest : public EngineTest {
protected:
    explicit UiTest(platform::EngineConfig config = {}) : EngineTest(std::move(config)) {
        SetScreen({1280, 720});
    }

    void SetScreen(platform::Int2 size) {
        auto backend = std::make_unique<platform::NullRenderBackend>(size);
        null = backend.get();
        platform::RenderSystem::Of(E()).SetBackend(std::move(backend));
        platform::Input::Of(E()).SetScreenSize(size.x, size.y);
        screen = size;
    }
    // Reference size equal to the output: canvas points are output pixels with y flipped.
    platform::Canvas& MakeCanvas(platform::Vec2 reference = {1280, 720}, const std::string& name = "canvas") {
        auto& c = S().CreateObject(name).AddComponent<platform::Canvas>();
        c.referenceResolution = reference;
        return c;
    }
    // A child with a fixed-size rectangle whose centre is `center` from the parent's
    // lower-left corner.
    static platform::GameObject& Place(platform::GameObject& parent, const std::string& name,
                                       platform::Vec2 center, platform::Vec2 size) {
        auto& o = parent.CreateChild(name);
        o.AddComponent<platform::RectTransform>().AnchorAt({0, 0}, center - size * 0.5f, size);
        return o;
    }
    // Canvas point to output pixel for a canvas whose reference size is the output's.
    platform::Vec2 Px(platform::Vec2 canvasPoint) const {
        return {canvasPoint.x, static_cast<float>(screen.y) - canvasPoint.y};
    }

    void Mouse(Uint32 type, platform::Vec2 px) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(px.x);
            e.motion.y = static_cast<Sint32>(px.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(px.x);
            e.button.y = static_cast<Sint32>(px.y);
        }
        platform::Input::Of(E()).Push(e);
    }
    void MouseDown(platform::Vec2 px) { Mouse(SDL_MOUSEBUTTONDOWN, px); }
    void MouseUp(platform::Vec2 px) { Mouse(SDL_MOUSEBUTTONUP, px); }
    void MouseMove(platform::Vec2 px) { Mouse(SDL_MOUSEMOTION, px); }
    // Press and release on separate frames.
    void Click(platform::Vec2 px) {
        MouseDown(px);
        Frames(1);
        MouseUp(px);
        Frames(1);
    }
    void Finger(Uint32 type, int64_t id, platform::Vec2 px) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = px.x / static_cast<float>(screen.x);
        e.tfinger.y = px.y / static_cast<float>(screen.y);
        platform::Input::Of(E()).Push(e);
    }

    platform::UiSystem& Ui() { return platform::UiSystem::Of(E()); }

    platform::NullRenderBackend* null = nullptr;
    platform::Int2 screen;
};

}  // namespace rv::test
