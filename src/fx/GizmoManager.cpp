/*
 * Copies the component's flag into the shared debug drawing on each update, overwriting whatever
 * was set there directly.
 */
#include "fx/GizmoManager.h"

#include "platform/core/Engine.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/RenderSystem.h"

namespace rv {

platform::DebugDraw& GizmoManager::Lines() {
    return platform::RenderSystem::Of(platform::Engine::Current()).Debug();
}

void GizmoManager::Update() {
    platform::RenderSystem::Of(GetEngine()).Debug().show = showGizmos;
}

}  // namespace rv
