#include "levels/Level1.h"

#include <sstream>

#include "level/LevelTable.h"
#include "npc/NPC.h"
#include "npc/species/BossRaven.h"
#include "npc/species/RavenNPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "player/PlayerCamera.h"

namespace rv {

namespace {

constexpr const char* FADE_KEYWORD = "FADE_ON";
constexpr const char* GO_DOWN_TRIGGER = "GoDown";

// Prefers the component on the main camera's object and falls back to a search through the engine.
// The result can be null, which SurviveNewBoss checks before use.
const PlayerCamera* FindPlayerCamera(platform::Engine& engine) {
    if (platform::Camera* main = platform::Camera::Main(engine))
        if (auto* camera = main->Owner().GetComponent<PlayerCamera>())
            return camera;
    return engine.FindObjectOfType<PlayerCamera>();
}

void SetColliderEnabled(platform::GameObject& object, bool value) {
    if (auto* collider = object.GetComponent<platform::Collider>())
        collider->SetEnabled(value);
}

}  // namespace

Level1::Level1() : ComponentOf(LevelTable::Find("Level1"), PRE_CACHE_DIVISOR_MIN, PRE_CACHE_DIVISOR_MAX) {}

void Level1::OnReady() {
    Level::OnReady();
    if (playMode() == PlayMode::Story) {
        if (BossRaven* raven = CreateRavenBoss())
            bossRaven = raven;
    } else {
        StartRoutine(SurviveNewBoss());
    }
}

// A coroutine with no normal end: it stops for good if the template or the camera is missing at
// the start of a pass. Both are looked up again on each pass, because raw pointers may not stay
// valid across the long waits.
platform::Routine Level1::SurviveNewBoss() {
    while (true) {
        const platform::GameObject* proto = Template(RAVEN_TEMPLATE).Get();
        const PlayerCamera* camera = FindPlayerCamera(GetEngine());
        if (!proto || !camera) {
            platform::Log::Error("Level1: no raven template or player camera for the Survive raven");
            co_return;
        }
        const platform::Vec2 at =
            camera->GetVisibleRect(SURVIVE_RAVEN_INSET).RandomPoint(GetEngine().GetRandom());

        platform::GameObject& copy = GetEngine().Instantiate(*proto, at, 0.0f, proto->Parent());
        std::ostringstream line;
        line << "Raven pos x: " << at.x << ", y: " << at.y;
        platform::Log::Info(line.str());
        if (auto* renderer = copy.GetComponent<platform::Renderer>())
            renderer->GetMaterial().DisableKeyword(FADE_KEYWORD);
        // The collider and the raven's updates stay off during the landing and are switched on
        // together after 3.75 seconds.
        SetColliderEnabled(copy, false);
        // After the wait the object may no longer exist, so the code below goes through this
        // handle instead of the reference.
        const platform::Handle<platform::GameObject> raven(copy);
        if (auto* npc = copy.GetComponent<RavenNPC>()) {
            npc->SetDoUpdates(false);
            npc->SetEnabled(true);
            npc->Init({at}, "", 0);
        }
        if (auto* animator = copy.GetComponent<platform::Animator>();
            animator && animator->HasParameter(GO_DOWN_TRIGGER))
            animator->SetTrigger(GO_DOWN_TRIGGER);

        co_await platform::WaitSeconds(SURVIVE_RAVEN_LANDING_SECONDS);
        // Eaten or removed while landing: nothing left to bring into play.
        if (platform::GameObject* landed = raven.Get()) {
            SetColliderEnabled(*landed, true);
            if (auto* npc = landed->GetComponent<RavenNPC>()) {
                npc->SetDoUpdates(true);
                npc->ToggleEatableMarker();
                npc->SetSurviveModeSpeed();
            }
        }
        // This wait also runs when the raven is already gone, so drops come about 3.75 + 61.25 =
        // 65 seconds apart.
        co_await platform::WaitSeconds(SURVIVE_RAVEN_INTERVAL_SECONDS);
    }
}

bool Level1::StoryWon() const {
    // The raven must have been in play before its absence means anything.
    return maxScoreHasBeenReachedOnce && !bossRaven.Get();
}

void Level1::RemapReferences(const platform::CloneMap& map) {
    FreeRoamingLevel::RemapReferences(map);
    map.Remap(bossRaven);
}

}  // namespace rv
