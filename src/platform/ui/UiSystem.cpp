#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawContext.h"

namespace rv::platform {

namespace {

// The search starts at the parent, so a canvas does not count itself. A nested canvas is reached
// through the outer tree; making it a root too would list its objects twice.
bool UnderAnotherCanvas(const GameObject& object) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>())
            return true;
    return false;
}

void Visit(GameObject& object, Canvas* canvas, const RectTransform::Frame& frame, std::optional<UiRect> clip,
           std::vector<UiSystem::Item>& out) {
    if (!object.ActiveSelf() || object.IsTemplate())
        return;
    const UiRect rect = frame.Rect();
    out.push_back({&object, canvas, rect, clip, frame.scale});
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->IsActiveAndEnabled())
        clip = clip ? UiRect::Intersect(*clip, rect) : rect;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        Visit(child, canvas, RectTransform::ChildFrame(frame, child), clip, out);
    }
}

}  // namespace

UiSystem& UiSystem::Of(Engine& engine) {
    if (auto* s = engine.GetSystem<UiSystem>())
        return *s;
    return engine.AddSystem<UiSystem>(engine);
}

// Input and the render system come first among the systems, so the frame's input is read
// before the UI looks at it and the renderer outlives the overlay pass.
UiSystem::UiSystem(Engine& engine_)
    : engine(engine_), render((Input::Of(engine_), RenderSystem::Of(engine_))) {
    // The callback captures `this`, so the destructor must unsubscribe it with the stored id.
    overlayId = render.overlayPasses.Subscribe([this](Engine&, RenderBackend& backend) { Draw(backend); });
}

UiSystem::~UiSystem() {
    render.overlayPasses.Unsubscribe(overlayId);
}

Int2 UiSystem::Screen() const {
    return render.Backend().Size();
}

// Removing first prevents duplicates and moves a canvas added again to the end, which puts it on
// top among equal sorting orders.
void UiSystem::AddCanvas(Canvas& canvas) {
    RemoveCanvas(canvas);
    canvases.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    // Handles whose canvas no longer exists are swept out in the same pass.
    std::erase_if(canvases, [&](const Handle<Canvas>& c) { return !c || c.Is(&canvas); });
}

std::vector<UiSystem::Item> UiSystem::Collect(Int2 screen) const {
    std::vector<Canvas*> roots;
    for (const Handle<Canvas>& h : canvases)
        if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled() && !UnderAnotherCanvas(c->Owner()))
            roots.push_back(c);
    // The sort must be stable, since equal sorting orders keep the order in `canvases`.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Item> out;
    for (Canvas* c : roots)
        Visit(c->Owner(), c, RectTransform::RootFrame(c->SizeFor(screen)), std::nullopt, out);
    return out;
}

// Refresh can move anchors or switch graphics, so rectangles from the first pass may be out of
// date; the second Collect measures the result.
std::vector<UiSystem::Item> UiSystem::RefreshedItems(Int2 screen) const {
    for (const Item& item : Collect(screen))
        for (Selectable* s : item.object->GetComponents<Selectable>())
            s->Refresh();
    return Collect(screen);
}

// A widget counts even when it is not interactable, so it still blocks what lies behind it; Route
// then turns the press away.
bool UiSystem::IsHitTarget(const GameObject& object) {
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->raycastTarget && g->IsActiveAndEnabled())
            return true;
    for (Selectable* s : object.GetComponents<Selectable>())
        if (s->IsActiveAndEnabled())
            return true;
    return false;
}

// Walking backwards finds the last-drawn object first. The point is converted for each item
// because canvases can differ in scale, and a point outside an item's clip misses it.
GameObject* UiSystem::HitIn(const std::vector<Item>& items, Int2 screen, Vec2 screenPoint) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (const Vec2 p = it->canvas->ScreenToCanvas(screenPoint, screen);
            IsHitTarget(*it->object) && it->rect.Contains(p) && (!it->clip || it->clip->Contains(p)))
            return it->object;
    return nullptr;
}

GameObject* UiSystem::HitAt(Vec2 screenPoint) const {
    Int2 screen = Screen();
    return HitIn(Collect(screen), screen, screenPoint);
}

// The nearest enabled widget decides: if it is not interactable the press is lost and does not
// pass to a widget further up. The canvas object's own widgets are tried before the climb stops
// there.
Selectable* UiSystem::Route(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled())
                return s->interactable ? s : nullptr;
        if (o->GetComponent<Canvas>())
            break;
    }
    return nullptr;
}

Selectable* UiSystem::PressTargetAt(Vec2 screenPoint) const {
    return Route(HitAt(screenPoint));
}

// Corners are converted from y-up canvas points to y-down output pixels. Masks are ignored, so
// this is the full rectangle even when part of it is clipped away. Objects not in the current item
// list give nullopt.
std::optional<ScreenRect> UiSystem::ScreenRectOf(const GameObject& object) const {
    Int2 screen = Screen();
    for (const Item& item : Collect(screen)) {
        if (item.object != &object)
            continue;
        Vec2 tl = item.canvas->CanvasToScreen({item.rect.min.x, item.rect.max.y}, screen);
        Vec2 br = item.canvas->CanvasToScreen({item.rect.max.x, item.rect.min.y}, screen);
        return ScreenRect{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    }
    return std::nullopt;
}

void UiSystem::Defer(Handle<Component> owner, std::function<void()> raise) {
    deferred.push_back({std::move(owner), std::move(raise)});
}

void UiSystem::DispatchEvents() {
    // The queue is taken out first, so an event deferred by a listener waits for the next dispatch
    // and does not disturb this loop.
    auto now = std::move(deferred);
    deferred.clear();
    for (Deferred& d : now) {
        // Checked just before each call, because an earlier listener may have destroyed this
        // owner.
        if (!d.owner)
            continue;
        try {
            d.raise();
        } catch (const std::exception& e) {
            // One faulty listener must not stop the canvas that raises the others.
            Log::Error("UI event of '" + d.owner->Owner().Name() + "': " + e.what());
        }
    }
}

// Expects pressPosition in output pixels and returns it in the target's canvas points, so its
// result must not be passed in again. Converting for each target lets one press serve widgets on
// canvases of different scale.
PointerEvent UiSystem::EventFor(const Selectable& target, const PointerEvent& pointer,
                                Vec2 screenPoint) const {
    PointerEvent e = pointer;
    e.screenPosition = screenPoint;
    if (const RectTransform* rt = target.Owner().GetComponent<RectTransform>()) {
        if (Canvas* canvas = rt->GetCanvas()) {
            Int2 screen = Screen();
            e.position = canvas->ScreenToCanvas(screenPoint, screen);
            e.pressPosition = canvas->ScreenToCanvas(pointer.pressPosition, screen);
        }
    }
    return e;
}

UiSystem::Pointer* UiSystem::Find(const PointerEvent& pointer) {
    for (Pointer& p : pointers)
        if (p.state.SamePointer(pointer))
            return &p;
    return nullptr;
}

void UiSystem::Press(PointerEvent pointer, Vec2 screenPoint) {
    // pressPosition is kept in output pixels here and turned into canvas points per event.
    pointer.pressPosition = pointer.screenPosition = screenPoint;
    // Hit testing uses frameItems, so a press works only while BeginFrame has that list filled.
    Selectable* target = Route(HitIn(frameItems, Screen(), screenPoint));
    // A press on nothing is tracked too, so nothing can pick it up on the way.
    pointers.push_back({pointer, Handle<Selectable>(target)});
    if (target)
        target->OnPointerDown(EventFor(*target, pointer, screenPoint));
}

void UiSystem::Drag(Pointer& pointer, Vec2 screenPoint) {
    pointer.state.screenPosition = screenPoint;
    Selectable* target = pointer.target.Get();
    // A press on a button inside a scroll view that moves on becomes a drag of the view: the
    // button lets go without a click and the view takes the press from where it began.
    if (target && !dynamic_cast<ScrollRect*>(target)) {
        const Vec2 moved = screenPoint - pointer.state.pressPosition;
        // The distance is the sum of both axes: a move of 7 across and 6 down is 13, past the
        // threshold of 12. The nearest interactable view above the button takes over.
        if (std::abs(moved.x) + std::abs(moved.y) > DRAG_THRESHOLD)
            for (GameObject* o = target->Owner().Parent(); o; o = o->Parent())
                if (auto* view = o->GetComponent<ScrollRect>(); view && view->IsInteractable()) {
                    target->pressed = false;
                    target->OnPointerUp(EventFor(*target, pointer.state, screenPoint));
                    pointer.target = Handle<Selectable>(view);
                    // The view is pressed at the original point and then gets OnDrag with the
                    // current one below, so it sees the whole movement, including the part before
                    // the threshold.
                    view->OnPointerDown(EventFor(*view, pointer.state, pointer.state.pressPosition));
                    target = view;
                    break;
                }
    }
    if (target && target->IsActiveAndEnabled())
        target->OnDrag(EventFor(*target, pointer.state, screenPoint));
}

void UiSystem::Release(Pointer& pointer, Vec2 screenPoint) {
    // `pointer` refers to an element of `pointers`, which the erase below invalidates, so the
    // state and target are copied out first.
    PointerEvent state = pointer.state;
    Selectable* target = pointer.target.Get();
    std::erase_if(pointers, [&](const Pointer& p) { return p.state.SamePointer(state); });
    // A widget destroyed or disabled during the press gets neither the up nor the click, but its
    // pointer is already forgotten.
    if (!target || !target->IsActiveAndEnabled())
        return;
    target->pressed = false;
    PointerEvent e = EventFor(*target, state, screenPoint);
    target->OnPointerUp(e);
    // A click needs the release to land on the widget that holds the press; sliding off first
    // gives only OnPointerUp.
    if (Route(HitIn(frameItems, Screen(), screenPoint)) == target)
        target->OnPointerClick(e);
}

void UiSystem::BeginFrame(Engine&) {
    const Input& input = Input::Of(engine);
    const Int2 screen = Screen();
    // One layout serves the whole input pass, so a widget that moves in response to one pointer is
    // still hit at its old place by the others this frame.
    frameItems = RefreshedItems(screen);

    // A default PointerEvent is the key under which the mouse is tracked; touches are told apart
    // by their finger id.
    PointerEvent mouse;
    Vec2 at = input.MousePosition();
    bool down = input.GetMouseButtonDown(0), up = input.GetMouseButtonUp(0), held = input.GetMouseButton(0);
    // A release, or a new press after a release that was never seen, ends the last press.
    if (Pointer* m = Find(mouse); m && (up || down))
        Release(*m, at);
    if (down) {
        Press(mouse, at);
        // Pressed and released within one frame: a click all the same.
        if (Pointer* m = Find(mouse); m && !held)
            Release(*m, at);
    } else if (Pointer* m = Find(mouse)) {
        if (held)
            Drag(*m, at);
        else
            Release(*m, at);
    }

    for (const Input::Touch& t : input.Touches()) {
        PointerEvent finger;
        finger.touch = true;
        finger.fingerId = t.fingerId;
        Pointer* p = Find(finger);
        switch (t.phase) {
            case Input::Touch::Phase::began:
                if (p)
                    Release(*p, t.position);
                Press(finger, t.position);
                break;
            case Input::Touch::Phase::moved:
            case Input::Touch::Phase::stationary:
                if (p)
                    Drag(*p, t.position);
                break;
            case Input::Touch::Phase::ended:
                if (!p) {
                    // Down and up within one frame.
                    Press(finger, t.position);
                    // Press adds to `pointers`, so the new entry has to be looked up before it can
                    // be released.
                    p = Find(finger);
                }
                if (p)
                    Release(*p, t.position);
                break;
        }
    }
    // A finger that vanished without its "up" ends its press where it was last seen.
    for (size_t i = 0; i < pointers.size();) {
        const Pointer& p = pointers[i];
        bool seen = !p.state.touch ||
                    std::any_of(input.Touches().begin(), input.Touches().end(),
                                [&](const Input::Touch& t) { return t.fingerId == p.state.fingerId; });
        if (seen) {
            ++i;
            continue;
        }
        // Release erases this entry and the next one slides into its place, so `i` stays where it
        // is.
        Release(pointers[i], p.state.screenPosition);
    }

    // Hover is the mouse's alone; pressed needs the pointer still over the widget.
    for (const Item& item : frameItems)
        for (Selectable* s : item.object->GetComponents<Selectable>())
            s->hovered = s->pressed = false;
    // Route returns null for a widget that is not interactable, so such a widget never shows as
    // hovered.
    if (Selectable* hover = Route(HitIn(frameItems, screen, at)))
        hover->hovered = true;
    // Recomputed each frame: sliding off a widget clears its pressed look but keeps the pointer
    // tracked, and sliding back restores it.
    for (const Pointer& p : pointers)
        if (Selectable* s = p.target.Get();
            s && Route(HitIn(frameItems, screen, p.state.screenPosition)) == s)
            s->pressed = true;
    // Must run before frameItems is cleared, since candidates and their hit tests come from that
    // list.
    Navigate(static_cast<int>(input.NavPressed()), screen);
    // Called for its side effect: widgets take in the new values and the hover, press and focus
    // flags before the frame's updates.
    RefreshedItems(screen);
    // Items hold plain pointers, which could dangle once updates start destroying objects.
    frameItems.clear();
}

// Clearing the old widget's flag first keeps the flag on one widget at a time; null simply drops
// the focus.
void UiSystem::SetFocus(Selectable* selectable) {
    if (Selectable* old = focused.Get())
        old->focused = false;
    focused = selectable;
    if (selectable)
        selectable->focused = true;
}

bool UiSystem::ScrolledAway(const Item& item, Int2 screen) const {
    if (!item.clip || item.clip->Contains(item.rect.Center()))
        return false;
    // Cut off by the mask of a scroll view that is itself in reach: the view can bring it back.
    for (GameObject* o = item.object->Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>())
            return false;
        if (!o->GetComponent<ScrollRect>())
            continue;
        for (const Item& view : frameItems)
            if (view.object == o) {
                GameObject* hit =
                    HitIn(frameItems, screen, view.canvas->CanvasToScreen(view.rect.Center(), screen));
                return hit && (hit == o || hit->IsDescendantOf(*o));
            }
        return false;
    }
    return false;
}

void UiSystem::Navigate(int navValue, Int2 screen) {
    using Nav = Input::Nav;
    const auto nav = static_cast<Nav>(navValue);
    // What a player can reach: navigable widgets in play that a press at their centre would reach.
    struct Candidate {
        Selectable* widget;
        Vec2 centre;
    };
    std::vector<Candidate> candidates;
    for (const Item& item : frameItems)
        for (Selectable* s : item.object->GetComponents<Selectable>()) {
            if (!s->IsInteractable() || !s->Navigable())
                continue;
            const Vec2 c = item.canvas->CanvasToScreen(item.rect.Center(), screen);
            if (Route(HitIn(frameItems, screen, c)) == s || ScrolledAway(item, screen))
                candidates.push_back({s, c});
        }
    Selectable* current = focused.Get();
    const auto here = std::find_if(candidates.begin(), candidates.end(),
                                   [&](const Candidate& c) { return c.widget == current; });
    if (here == candidates.end()) {
        // Gone, hidden or covered: the next move starts again from the first widget.
        if (current)
            SetFocus(nullptr);
        if (nav != Nav::none && nav != Nav::submit && !candidates.empty())
            SetFocus(candidates.front().widget);
        return;
    }
    if (nav == Nav::submit) {
        current->OnSubmit();
        return;
    }
    const Vec2 d = nav == Nav::up      ? Vec2{0, -1}
                   : nav == Nav::down  ? Vec2{0, 1}
                   : nav == Nav::left  ? Vec2{-1, 0}
                   : nav == Nav::right ? Vec2{1, 0}
                                       : Vec2{};
    if (d == Vec2{})
        return;
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (const Candidate& c : candidates) {
        const Vec2 v = c.centre - here->centre;
        const float along = v.x * d.x + v.y * d.y;
        if (c.widget == current || along <= 1.0f)
            continue;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.0f * std::abs(v.x * d.y - v.y * d.x);
        if (!best || score < bestScore) {
            best = c.widget;
            bestScore = score;
        }
    }
    if (best)
        SetFocus(best);
}

void UiSystem::Draw(RenderBackend& backend) {
    Int2 screen = backend.Size();
    for (const Item& item : RefreshedItems(screen)) {
        UiDrawContext context{backend, screen, item.canvas->ScaleFactor(screen)};
        context.objectScale = item.scale;
        if (item.clip) {
            const Vec2 tl = context.ToScreen({item.clip->min.x, item.clip->max.y});
            const Vec2 br = context.ToScreen({item.clip->max.x, item.clip->min.y});
            context.clip = {true, {ScreenRect{tl.x, tl.y, br.x - tl.x, br.y - tl.y}}};
        }
        for (Graphic* g : item.object->GetComponents<Graphic>())
            if (g->IsActiveAndEnabled())
                g->Draw(context, item.rect);
    }
    // The focused widget gets a frame, so keyboard and controller players see where they are.
    if (Selectable* f = focused.Get(); f && f->IsInteractable())
        if (auto rect = ScreenRectOf(f->Owner())) {
            const float t = FOCUS_OUTLINE, l = rect->x - t, r = rect->Right() + t, top = rect->y - t,
                        bottom = rect->Bottom() + t;
            const Color c{1.0f, 0.85f, 0.2f, 1.0f};
            auto bar = [&](float x0, float y0, float x1, float y1) {
                backend.DrawQuad(nullptr, {{{{x0, y0}, {}}, {{x1, y0}, {}}, {{x1, y1}, {}}, {{x0, y1}, {}}}},
                                 c, {});
            };
            bar(l, top, r, top + t);
            bar(l, bottom - t, r, bottom);
            bar(l, top, l + t, bottom);
            bar(r - t, top, r, bottom);
        }
}

}  // namespace rv::platform
