/*
 * Counts each trigger entry and starts a coroutine that tints the sprite, waits and restores it;
 * the hit count also tells overlapping coroutines which of them is the latest.
 */
#include "app/DemoPad.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace rv::app {

void DemoPad::OnTriggerEnter(platform::Collider&) {
    Flash();
}

void DemoPad::Flash() {
    ++hits;
    platform::Log::Info("Demo: " + Owner().Name() + " flashed");
    StartRoutine(FlashRoutine());
}

platform::Routine DemoPad::FlashRoutine() {
    auto* sprite = Owner().GetComponent<platform::SpriteRenderer>();
    // Without a sprite the hit is still counted and logged.
    if (!sprite)
        co_return;
    sprite->GetMaterial().EnableKeyword(platform::Material::FLICKER_ON);
    sprite->color = {1.0f, 0.55f, 0.3f, 1.0f};
    // With a second hit during the wait, the first run holds 1 while hits is 2, so it leaves the
    // colour alone.
    const int mine = hits;
    co_await platform::WaitSeconds(flashSeconds);
    // A later pass restarted the flash; that one ends it.
    if (mine != hits)
        co_return;
    sprite->GetMaterial().DisableKeyword(platform::Material::FLICKER_ON);
    sprite->color = platform::Color::White();
}

}  // namespace rv::app
