// Draws the scene each frame: every renderer in play, sorted by sorting layer then order
// (stable for equal keys), through the main camera, then the debug lines on top.
// The backend is the null one until a window or an offscreen surface is given.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderView.h"
#include "platform/render/SortingLayers.h"

namespace rv::platform {

class Engine;
class Renderer;

class RenderSystem final : public EngineSystem {
public:
    // The engine's render system, made on first use.
    static RenderSystem& Of(Engine& engine);

    RenderSystem();
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *backend; }
    SortingLayers& Layers() { return layers; }
    DebugDraw& Debug() { return debug; }

    // The main camera's view on the backend's output now (a default view without a camera).
    RenderView CurrentView(Engine& engine) const;
    // Renderers in play in draw order.
    std::vector<Renderer*> SortedRenderers(Engine& engine) const;

    // The next rendered frame keeps its pixels for SaveCapture.
    void CaptureNextFrame() { captureNext = true; }
    bool SaveCapture(const std::filesystem::path& file) const { return backend->SaveCapture(file); }
    uint64_t FramesRendered() const { return framesRendered; }

    void Render(Engine& engine) override;
    // Debug lines belong to the scene that drew them.
    void SceneUnloaded(Engine&) override {
        debug.ClearList();
        debug.ClearTimed();
    }

    // Frames not captured are skipped like those of a backend that does not draw: a headless
    // run that only wants its last picture draws that one alone.
    bool drawOnlyCapturedFrames = false;
    // Used without a camera.
    Color defaultBackground{0.1f, 0.12f, 0.1f, 1.0f};
    // Passes drawn over the world and the debug lines, in subscription order (the UI).
    Event<Engine&, RenderBackend&> overlayPasses;

private:
    std::unique_ptr<RenderBackend> backend;
    SortingLayers layers;
    DebugDraw debug;
    bool captureNext = false;
    uint64_t framesRendered = 0;
};

}  // namespace rv::platform
