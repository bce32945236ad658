#include "ui/AbilityTimerBar.h"

#include <algorithm>
#include <string>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace rv {

using platform::SpriteRenderer;
using platform::Vec2;
using platform::Vec3;

namespace {

// Over the creatures and the map things of every level.
constexpr int DRAW_ORDER = 100;

}  // namespace

AbilityTimerBar& AbilityTimerBar::Create(platform::Scene& scene, const std::string& sortingLayer) {
    platform::GameObject& root = scene.CreateObject("AbilityTimer");
    auto& track = root.AddComponent<SpriteRenderer>();
    track.size = {WIDTH, HEIGHT};
    track.color = {0.0f, 0.0f, 0.0f, 0.55f};
    track.sortingLayerName = sortingLayer;
    track.sortingOrder = DRAW_ORDER;
    platform::GameObject& fillObject = root.CreateChild("Fill");
    auto& fill = fillObject.AddComponent<SpriteRenderer>();
    fill.color = {0.55f, 0.85f, 1.0f, 1.0f};
    fill.sortingLayerName = sortingLayer;
    fill.sortingOrder = DRAW_ORDER + 1;
    auto& bar = root.AddComponent<AbilityTimerBar>();
    bar.track = track;
    bar.fill = fill;
    bar.SetProgress(0.0f);
    return bar;
}

void AbilityTimerBar::RemapReferences(const platform::CloneMap& map) {
    map.Remap(track);
    map.Remap(fill);
}

void AbilityTimerBar::SetPosition(Vec3 playerPosition, Vec2 playerSize) {
    Owner().SetPosition(Vec3(playerPosition.x, playerPosition.y - playerSize.y - GAP_BELOW, 0.0f));
}

bool AbilityTimerBar::IsShown() const {
    // Empty right after an action and once ready again (the cycle starts over at 0).
    return progress > 0.0f && progress < 1.0f;
}

void AbilityTimerBar::SetProgress(float value) {
    progress = std::clamp(value, 0.0f, 1.0f);
    const bool shown = IsShown();
    if (SpriteRenderer* t = track.Get())
        t->SetEnabled(shown);
    if (SpriteRenderer* f = fill.Get()) {
        f->SetEnabled(shown);
        // Grows from the track's left end.
        f->size = {WIDTH * progress, HEIGHT};
        f->Owner().SetLocalPosition(Vec3(-WIDTH * (1.0f - progress) / 2.0f, 0.0f, 0.0f));
    }
}

}  // namespace rv
