// Draws the canvases over the world and routes the mouse and touches to their widgets.
// Pointer input is read at the start of each frame, after Input, so widget values (the
// joystick's axes, a dragged slider) are current for that frame's updates; the events meant
// for listeners (clicks, value changes) are raised in the frame's update phase by the first
// canvas that updates.
//
// Draw order: canvases by sorting order (equal orders in the order they were enabled), then
// each tree depth-first, a parent before its children and earlier siblings first. Hits go the other way: the
// last-drawn object under the pointer that is a raycast target (or a widget) is hit. Inactive objects,
// templates and disabled components are neither drawn nor hit.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/math/Int2.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiRect.h"

namespace rv::platform {

class Engine;
class GameObject;
class Canvas;
class Component;
class RenderBackend;
class RenderSystem;
class Selectable;

class UiSystem final : public EngineSystem {
public:
    // One object under a canvas in play, in draw order.
    struct Item {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
        UiRect rect;  // on its canvas
        // The masks above it (RectMask2D) on its canvas; none when unmasked.
        std::optional<UiRect> clip;
        // Its own scale and its parents' together.
        Vec2 scale{1.0f, 1.0f};
    };

    // Made on first use, after Input and the render system.
    static UiSystem& Of(Engine& engine);
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Every object under a canvas in play on an output of `screen` pixels, in draw order.
    std::vector<Item> Collect(Int2 screen) const;
    // The topmost object hit at an output point, or null.
    GameObject* HitAt(Vec2 screenPoint) const;
    // The widget that takes a press there: null when nothing is hit, or what is hit has no
    // enabled widget on or above it, or that widget is not interactable.
    Selectable* PressTargetAt(Vec2 screenPoint) const;
    // The object's rectangle on the output now (to press a button by name from a script).
    std::optional<ScreenRect> ScreenRectOf(const GameObject& object) const;

    // Canvases enable and disable themselves here; only their trees are walked.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);

    // Runs `raise` at the next DispatchEvents while `owner` exists.
    void Defer(Handle<Component> owner, std::function<void()> raise);
    void DispatchEvents();
    // Menu moves go from this widget; none until the first move.
    Selectable* Focused() const { return focused.Get(); }
    void SetFocus(Selectable* selectable);
    // The outline drawn around the focused widget.
    static constexpr float FOCUS_OUTLINE = 4.0f;
    // Output pixels a press on a button in a scroll view may move before it drags the view.
    static constexpr float DRAG_THRESHOLD = 12.0f;
    size_t PendingEvents() const { return deferred.size(); }

    void BeginFrame(Engine& engine) override;
    void Draw(RenderBackend& backend);

private:
    struct Pointer {
        PointerEvent state;
        Handle<Selectable> target;
    };
    struct Deferred {
        Handle<Component> owner;
        std::function<void()> raise;
    };

    Int2 Screen() const;
    // Widgets brought up to date, then the items laid out again with what they changed.
    std::vector<Item> RefreshedItems(Int2 screen) const;
    static bool IsHitTarget(const GameObject& object);
    static GameObject* HitIn(const std::vector<Item>& items, Int2 screen, Vec2 screenPoint);
    static Selectable* Route(GameObject* hit);
    PointerEvent EventFor(const Selectable& target, const PointerEvent& pointer, Vec2 screenPoint) const;
    void Press(PointerEvent pointer, Vec2 screenPoint);
    void Drag(Pointer& pointer, Vec2 screenPoint);
    void Release(Pointer& pointer, Vec2 screenPoint);
    Pointer* Find(const PointerEvent& pointer);

    Engine& engine;
    RenderSystem& render;
    int overlayId = 0;
    std::vector<Handle<Canvas>> canvases;
    // This frame's layout while pointers are handled.
    std::vector<Item> frameItems;
    Handle<Selectable> focused;
    // Keyboard and controller moves among the widgets on screen.
    void Navigate(int nav, Int2 screen);
    // Whether the widget of `item` is hidden only by a mask of a scroll view within reach.
    bool ScrolledAway(const Item& item, Int2 screen) const;
    std::vector<Pointer> pointers;
    std::vector<Deferred> deferred;
};

}  // namespace rv::platform
