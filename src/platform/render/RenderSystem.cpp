/*
 * Turns the scene into one finished frame on the backend. Render fixes the view, the time and the
 * mask areas in a single DrawContext that the sorted renderers share, so they agree on camera and
 * clipping. Drawing happens between BeginFrame and EndFrame: renderers first, then debug lines,
 * then overlay passes, each landing over what came before. A capture request lasts until a frame
 * is counted, whether that frame was drawn or skipped.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"

namespace rv::platform {

RenderSystem& RenderSystem::Of(Engine& engine) {
    if (auto* s = engine.GetSystem<RenderSystem>())
        return *s;
    return engine.AddSystem<RenderSystem>();
}

RenderSystem::RenderSystem() : backend(std::make_unique<NullRenderBackend>()) {}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> value) {
    // Null falls back to the null backend, so the pointer always holds one and the other methods
    // use it unchecked.
    backend = value ? std::move(value) : std::make_unique<NullRenderBackend>();
}

RenderView RenderSystem::CurrentView(Engine& engine) const {
    Int2 size = backend->Size();
    if (Camera* cam = Camera::Main(engine))
        return cam->ViewFor(size);
    RenderView v;
    v.screen = size;
    return v;
}

std::vector<Renderer*> RenderSystem::SortedRenderers(Engine& engine) const {
    struct Entry {
        Renderer* renderer;
        int layer;
        int order;
    };
    std::vector<Entry> entries;
    // The layer index is resolved here, once per renderer, so the comparison below works on
    // integers and looks up no names.
    for (Renderer* r : engine.FindObjectsOfType<Renderer>())
        if (r->IsActiveAndEnabled())
            entries.push_back({r, layers.Index(r->sortingLayerName), r->sortingOrder});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    std::vector<Renderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
        out.push_back(e.renderer);
    return out;
}

void RenderSystem::Render(Engine& engine) {
    if (!backend->Draws() || (drawOnlyCapturedFrames && !captureNext)) {
        // Nothing to look up or draw; timed debug lines still run out.
        debug.LinesToDraw(engine.GetTime().Now());
        captureNext = false;
        ++framesRendered;
        return;
    }
    Camera* cam = Camera::Main(engine);
    DrawContext context{*backend, CurrentView(engine), engine.GetTime().Now(), {}, {}};
    // An output without area ends the call before BeginFrame: the frame is not counted and a
    // pending capture stays set for a later one.
    if (context.view.screen.x <= 0 || context.view.screen.y <= 0)
        return;

    // Inside: the mask rectangles; outside: the screen minus all of them.
    context.insideMasks.clipped = context.outsideMasks.clipped = true;
    // Each mask cuts its rectangle out of every piece left so far. On a 100x100 screen a mask at
    // (20, 20) of 10x10 leaves 100x20 above, 100x70 below, 20x10 left and 70x10 right. The pieces
    // never overlap, so a translucent quad drawn once per piece is not blended twice.
    std::vector<ScreenRect> outside{
        {0, 0, static_cast<float>(context.view.screen.x), static_cast<float>(context.view.screen.y)}};
    for (SpriteMask* m : engine.FindObjectsOfType<SpriteMask>()) {
        if (!m->IsActiveAndEnabled())
            continue;
        ScreenRect r = m->ScreenBounds(context.view);
        context.insideMasks.rects.push_back(r);
        std::vector<ScreenRect> next;
        for (const ScreenRect& o : outside)
            for (const ScreenRect& piece : ScreenRect::Subtract(o, r))
                next.push_back(piece);
        outside = std::move(next);
    }
    context.outsideMasks.rects = std::move(outside);

    backend->BeginFrame(cam ? cam->backgroundColor : defaultBackground);
    for (Renderer* r : SortedRenderers(engine))
        r->Draw(context);
    for (const DebugLine& l : debug.LinesToDraw(context.now))
        backend->DrawLine(context.view.WorldToScreen(l.from.XY()), context.view.WorldToScreen(l.to.XY()),
                          l.color);
    overlayPasses.Raise(engine, *backend);
    backend->EndFrame(captureNext);
    captureNext = false;
    ++framesRendered;
}

}  // namespace rv::platform
